#pragma once

#include <memory>
#include <string>

#include "app/cli.h"
#include "app/shell/app_context.h"
#include "app/shell/switchable_sound.h"
#include "content/game_manifest.h"
#include "platform/services.h"

namespace et::app {

// One run of the app on a runtime: settings, saves, records, artwork, behaviours, first screen.
class AppSession {
 public:
  // Reports every problem (settings, art, saves) as one line on stderr and goes on.
  // The saves live in `stores`, committed at the end of every event turn.
  AppSession(Runtime& runtime, const Options& options, std::unique_ptr<StoreProvider> stores);
  // Desktop: the SQLite stores in the data directory.
  AppSession(Runtime& runtime, const Options& options);
  ~AppSession();  // commits the saves
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // False when there is nothing to show (the art has no AppRoot): the caller exits with 1.
  bool ok() const { return ok_; }
  AppContext& context() { return *ctx_; }
  static AppContext* current();  // the running session's context, for script commands

 private:
  Runtime& rt_;
  std::unique_ptr<StoreProvider> stores_;
  std::unique_ptr<GameRecords> records_;
  std::unique_ptr<SwitchableSound> sound_;
  std::unique_ptr<AppContext> ctx_;
  std::unique_ptr<content::AppArt> art_;
  bool ok_ = true;
};

// $XDG_DATA_HOME/escape-trio, else ~/.local/share/escape-trio, else ./escape-trio-data.
std::string defaultDataDir();

}  // namespace et::app
