/*
 * Ties the behaviour names used by the art to the shell's classes. registerShell gives the
 * registry one factory for each name, and most of these capture the shared AppContext, through
 * which the behaviours reach each other. The engine is bound later than it is built: its factory
 * only stores a function that looks up the surrounding GameHost when called.
 */
#include "app/shell/app_context.h"

#include "app/links/links.h"
#include "app/shell/app_root.h"
#include "app/shell/game_end_clip.h"
#include "app/shell/game_host.h"
#include "app/shell/hint_buttons.h"
#include "engine/escape_game.h"

namespace et {
namespace {

// Only the exact texts "1", "2" and "3" count; a missing param or something like "01" gives 0,
// meaning no game.
int gameParam(const Params& p) {
  auto it = p.find("game");
  if (it == p.end()) return 0;
  const std::string& v = it->second;
  return v == "1" ? 1 : v == "2" ? 2 : v == "3" ? 3 : 0;
}

}  // namespace

// The default covers game 3 and also any number outside 1 to 3.
std::string AppContext::storeName(int game) {
  switch (game) {
    case 1:
      return "nimbra143";
    case 2:
      return "nimbra1433";
    default:
      return "nimbra143ddd";
  }
}

// For game 2 this looks for the root's child "gmaemc2". Null when the root is gone, the child is
// missing or no clip, or it carries no GameHost, so callers have to check.
GameHost* AppContext::host(int game) const {
  Clip* root = appRoot.get();
  if (!root) return nullptr;
  DisplayObject* h = root->child("gmaemc" + std::to_string(game));
  Clip* c = h ? h->asClip() : nullptr;
  return c ? c->behaviourAs<GameHost>() : nullptr;
}

// The factories hold `ctx` by reference, so it must outlive every use of the registry; `content`
// is copied into the engine's factory.
void registerShell(BehaviourRegistry& registry, AppContext& ctx, ContentLookup content) {
  registerLinkBehaviours(registry, ctx);
  registry.add("AppRoot",
               [&ctx](Clip& c, const Params&) { return std::make_unique<AppRoot>(c, ctx); });
  registry.add("GameButton",
               [](Clip& c, const Params&) { return std::make_unique<GameButton>(c); });
  registry.add("IntroClip",
               [&ctx](Clip& c, const Params&) { return std::make_unique<IntroClip>(c, ctx); });
  registry.add("MuteButton",
               [&ctx](Clip& c, const Params&) { return std::make_unique<MuteButton>(c, ctx); });
  registry.add("MenuButton",
               [&ctx](Clip& c, const Params&) { return std::make_unique<MenuButton>(c, ctx); });
  registry.add("HintButton",
               [&ctx](Clip& c, const Params&) { return std::make_unique<HintButton>(c, ctx); });
  registry.add("RevealButton",
               [&ctx](Clip& c, const Params&) { return std::make_unique<RevealButton>(c, ctx); });
  registry.add("GameEndClip", [&ctx](Clip& c, const Params& p) {
    return std::make_unique<GameEndClip>(c, ctx, p);
  });
  registry.add("NewGameConfirm",
               [](Clip& c, const Params&) { return std::make_unique<NewGameConfirm>(c); });
  registry.add("GameHost", [&ctx](Clip& c, const Params& p) -> std::unique_ptr<Behaviour> {
    const int game = gameParam(p);
    if (!game) return nullptr;
    return std::make_unique<GameHost>(c, ctx, game);
  });
  // The engine finds its host when its first frame runs: at construction it has no parent yet.
  registry.add("EscapeGame", [content](Clip& c, const Params&) {
    return std::make_unique<EscapeGame>(c, [content](Clip& engine) {
      GameHost* host = hostOf(engine);
      // sharedA is optional and dereferenced just below, so without a host or before it is set the
      // engine gets an empty binding.
      if (!host || !host->sharedA) return EngineBinding{};
      // The binding points into the host's own data, so it is valid only while that host exists.
      // An empty `content` function gives a null content pointer instead of a throwing call.
      return EngineBinding{&host->record(), &*host->sharedA,
                           content ? content(host->game()) : nullptr, host->continued()};
    });
  });
}

}  // namespace et
