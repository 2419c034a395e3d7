#pragma once

#include <functional>
#include <string>

#include "app/shell/settings.h"
#include "engine/game_data.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "state/gamevar.h"

namespace et {

class GameHost;
class SwitchableSound;

// What the shell's behaviours share: one per run of the app.
struct AppContext {
  AppContext(Runtime& runtime, GameRecords& gameRecords, Settings appSettings)
      : rt(runtime), records(gameRecords), settings(std::move(appSettings)) {}

  Runtime& rt;
  GameRecords& records;
  Settings settings;
  Handle<Clip> appRoot;
  // The app's sound switch, when the app runs one (a session does).
  SwitchableSound* sound = nullptr;
  // Called before a game's page is shown, where the app loads a game's art only then.
  std::function<void(int game)> prepareGame;

  static std::string storeName(int game);
  // The host `gmaemc<N>` while its page is shown, else null.
  GameHost* host(int game) const;
};

// The content of a game, or null while a game has none.
using ContentLookup = std::function<const GameData*(int game)>;

// Registers the shell's behaviours by linkage name. A game page whose game has content runs the
// escape-game engine; one without runs the stand-in that only keeps the host's bookkeeping.
void registerShell(BehaviourRegistry& registry, AppContext& ctx, ContentLookup content = {});

}  // namespace et
