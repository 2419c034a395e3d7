#include "app/session.h"

#include <cstdio>
#include <cstdlib>

#include "app/demo.h"
#include "app/shell/app_prefs.h"
#include "clips/register_clips.h"
#include "content/game_manifest.h"
#include "content/games.h"
#include "platform/art/art_loader.h"
#include "puzzles/register_puzzles.h"

namespace et::app {
namespace {
AppContext* g_current = nullptr;

void say(const std::string& line) {
  std::fprintf(stderr, "escape-trio: %s\n", line.c_str());
}
}  // namespace

AppSession::AppSession(Runtime& runtime, const Options& o, std::unique_ptr<StoreProvider> stores)
    : rt_(runtime), stores_(std::move(stores)) {
  std::vector<std::string> problems;
  Settings settings = loadSettings(o.settings, problems);
  for (const auto& p : problems) say(p);

  rt_.services().stores = stores_.get();
  // Everything an event turn wrote reaches the disk in one transaction when the turn ends.
  rt_.clock().onTurnEnd([stores = stores_.get()] { stores->commit(); });

  // Every sound goes through the app's switch, set as the player left it last time.
  sound_ = std::make_unique<SwitchableSound>(rt_.services().sound);
  sound_->setMuted(AppPrefs(*stores_).muted());
  rt_.services().sound = sound_.get();

  records_ = std::make_unique<GameRecords>(rt_.random());
  ctx_ = std::make_unique<AppContext>(rt_, *records_, std::move(settings));
  ctx_->sound = sound_.get();
  g_current = ctx_.get();
  registerShell(rt_.behaviours(), *ctx_, &content::gameData);
  registerClipBehaviours(rt_.behaviours());
  registerPuzzleBehaviours(rt_.behaviours());

  // A game's art is parsed when its door is first chosen: a start reads only the shell's.
  art_ = std::make_unique<content::AppArt>(o.assets);
  std::vector<std::string> errors;
  art_->loadShell(rt_.library(), errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  ctx_->prepareGame = [this](int game) {
    std::vector<std::string> artErrors;
    art_->loadGame(game, rt_.library(), artErrors);
    for (const auto& e : artErrors) std::fprintf(stderr, "%s\n", e.c_str());
  };

  if (o.demo) {
    std::string error;
    ok_ = showDemo(rt_, error);
    if (!ok_) say(error);
    return;
  }
  ok_ = rt_.library().contains("AppRoot") && rt_.setRoot("AppRoot");
  if (!ok_) say("the art in " + o.assets + " has no symbol 'AppRoot' to start the app from");
}

AppSession::~AppSession() {
  // The tree goes before the stores it may still write to.
  while (rt_.stage().numChildren() > 0)
    rt_.stage().destroyChild(rt_.stage().children().back().get());
  if (g_current == ctx_.get()) g_current = nullptr;
  stores_->commit();
  rt_.services().stores = nullptr;
  rt_.services().sound = sound_->inner();
}

AppContext* AppSession::current() {
  return g_current;
}

}  // namespace et::app
