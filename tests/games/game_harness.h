#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/shell/game_host.h"
#include "engine/escape_game.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/headless/script/script.h"

namespace et::testing {

// One run of the real app (art, content, behaviours) on the virtual clock, with its saves in
// `dataDir`; a second harness on the same directory is a restart of the process.
class GameHarness {
 public:
  explicit GameHarness(const std::string& dataDir, std::uint64_t seed = 7);
  ~GameHarness();

  // Runs script lines; false with the runner's message in `error()`.
  bool run(const std::vector<std::string>& lines);
  // Like run(), but as a player who scrolls the panel to find an item that is out of view.
  bool runScrolling(const std::vector<std::string>& lines);
  bool run(const std::string& text);
  const std::string& error() const { return error_; }
  std::string output() const { return out_.str(); }

  AppContext& ctx() { return session_->context(); }
  Clip* appRoot() { return ctx().appRoot.get(); }
  EscapeGame* engine(int game);
  SaveStore* store(int game);

  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  HeadlessDriver driver{rt};

 private:
  std::unique_ptr<app::AppSession> session_;
  script::CommandTable table_;
  std::ostringstream out_;
  std::string error_;
};

// The lines of a walkthrough in tools/walkthroughs/.
std::vector<std::string> walkthrough(const std::string& name);

// A fresh, empty directory for a test's saves.
std::string freshDir(const std::string& name);

}  // namespace et::testing
