/*
 * Starts the app headless on a virtual clock and drives it with script text. The constructor puts
 * the test doubles into the runtime before building the session on it. Scripts all end in the
 * string form of run(), which shares one command table and output stream between calls but
 * replaces the error text each time. engine() and store() look through the game's current host and
 * give null when there is none.
 */
#include "game_harness.h"

#include <filesystem>
#include <fstream>

#include "app/shell/dump_commands.h"
#include "app/shell/reveal_command.h"

namespace et::testing {

GameHarness::GameHarness(const std::string& dataDir, std::uint64_t seed) : rt(seed) {
  rt.services() = doubles.services();
  app::Options o;
  o.headless = true;
  o.seed = seed;
  o.assets = ET_ASSETS_DIR;
  o.dataDir = dataDir;
  session_ = std::make_unique<app::AppSession>(rt, o);
  table_ = script::CommandTable::standard();
  addDumpCommands(table_, session_->context());
  addRevealCommand(table_);
}

GameHarness::~GameHarness() {
  // Members are destroyed in reverse order, so without this the command table, whose dump commands
  // were handed the session's context, would go before the session.
  session_.reset();
}

bool GameHarness::run(const std::string& text) {
  script::VirtualHost host(rt, [](const std::string&, std::string&) { return true; });
  script::ScriptContext sc{rt, driver, host, out_};
  std::ostringstream err;
  const bool ok = script::runScript(text, table_, sc, err);
  error_ = err.str();
  return ok;
}

bool GameHarness::run(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return run(text);
}

bool GameHarness::runScrolling(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (run(std::vector<std::string>{line})) continue;
    // A drag or press of a panel item that the column hides: scroll, then try again.
    const auto firstSpace = line.find(' ');
    const std::string verb = line.substr(0, firstSpace);
    // Without a space, firstSpace + 1 would wrap to 0 and the whole line would pass as its own
    // path.
    if ((verb != "drag" && verb != "press-on") || firstSpace == std::string::npos) return false;
    const std::string rest = line.substr(firstSpace + 1);
    const std::string path = rest.substr(0, rest.find(' '));
    if (path.find("/inventary/i") == std::string::npos) return false;
    if (!run("reveal " + path) || !run(std::vector<std::string>{line})) return false;
  }
  return true;
}

EscapeGame* GameHarness::engine(int game) {
  GameHost* host = ctx().host(game);
  DisplayObject* g = host ? host->clip().child("gameMc") : nullptr;
  return g && g->asClip() ? g->asClip()->behaviourAs<EscapeGame>() : nullptr;
}

SaveStore* GameHarness::store(int game) {
  GameHost* host = ctx().host(game);
  return host && host->sharedA ? &*host->sharedA : nullptr;
}

std::vector<std::string> walkthrough(const std::string& name) {
  std::ifstream in(std::string(ET_WALKTHROUGHS_DIR) + "/" + name);
  std::vector<std::string> lines;
  // A file that cannot be opened yields an empty list, not an error.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string freshDir(const std::string& name) {
  // The process id keeps test processes running side by side apart; reusing a name within one
  // process wipes the earlier saves.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("et-games-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  return dir.string();
}

}  // namespace et::testing
