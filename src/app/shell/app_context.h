#pragma once

#include <string>

#include "app/shell/settings.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "state/gamevar.h"

namespace et {

class GameHost;

// What the shell's behaviours share: one per run of the app.
struct AppContext {
  AppContext(Runtime& runtime, GameRecords& gameRecords, Settings appSettings)
      : rt(runtime), records(gameRecords), settings(std::move(appSettings)) {}

  Runtime& rt;
  GameRecords& records;
  Settings settings;
  Handle<Clip> appRoot;

  static std::string storeName(int game);
  // The host `gmaemc<N>` while its page is shown, else null.
  GameHost* host(int game) const;
};

// Registers the shell's behaviours by linkage name.
void registerShell(BehaviourRegistry& registry, AppContext& ctx);

}  // namespace et
