#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace et::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string screenshot;   // empty: none
  int screenshotScale = 1;  // the picture is 800 x 480 times this
  std::string script;       // "-": standard input
  std::string record;
  std::uint64_t seed = 1;
  std::string dataDir;   // kept for the save store
  std::string settings;  // kept for the settings file
  std::string assets;
  std::uint64_t monkey = 0;  // > 0: that many random events, headless
  bool demo = false;         // the runtime's demo page instead of the app
};

struct CliResult {
  Options options;
  bool ok = true;
  std::string error;  // one line when !ok
};

constexpr int kUsageExit = 2;
constexpr const char* kVersionLine = "escape-trio 0.1.0";

// `args` without the program name. `defaultAssets` is used unless --assets is given.
CliResult parseCommandLine(const std::vector<std::string>& args, const std::string& defaultAssets);
// ET_ASSETS when set and not empty, else the source tree's assets/ baked in at build time.
std::string defaultAssetsDir();
std::string usageText();

}  // namespace et::app
