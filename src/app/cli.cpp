/*
 * Turns the program's arguments into an Options, or into one line that says what is wrong.
 * parseCommandLine splits each argument into a name and an optional value, finds the name in the
 * table that specs() holds, and lets that entry's setter check and store the value. The first
 * problem ends the parse, and an option given twice keeps its last value. The help text is written
 * by hand apart from the table, so a new option has to be added in both places.
 */
#include "app/cli.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#ifndef ET_DEFAULT_ASSETS
// Used when the build defines no path: relative, so it then depends on the directory the program
// is started in.
#define ET_DEFAULT_ASSETS "assets"
#endif

namespace et::app {

namespace {

namespace fs = std::filesystem;

// At least five characters are needed, so a bare ".png" with no name before it is refused. Case is
// ignored: "a.PNG" passes.
bool endsWithPng(const std::string& s) {
  if (s.size() < 5) return false;
  std::string ext = s.substr(s.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// Accepts decimal digits alone: a sign, a space or a hex prefix fails. Twenty characters is the
// length of the largest 64-bit value, and leading zeros count towards it. `out` is written on
// success only.
bool parseSeed(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const auto d = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With v =
    // 1844674407370955161, the digit 5 passes and gives exactly UINT64_MAX; for the digit 6 the
    // limit drops to 1844674407370955160 and the number is refused.
    if (v > (UINT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

bool isDir(const std::string& p) {
  // The error_code overload does not throw, so a path that cannot be examined simply counts as no
  // directory.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// Checks and stores one option's value; returns an error or "".
using Setter = std::function<std::string(Options&, const std::string&)>;

// For a flag valueName is empty and `set` receives an empty string; for the others valueName
// completes the message "--script needs FILE".
struct Spec {
  bool takesValue;
  const char* valueName;
  Setter set;
};

// Takes a pointer to member, so one setter body serves every on/off option. It ignores the value
// because the parser has already refused one.
Setter flag(bool Options::*field) {
  return [field](Options& o, const std::string&) {
    o.*field = true;
    return std::string();
  };
}

const std::map<std::string, Spec>& specs() {
  // Built on the first call and kept until the program ends, so references to its entries stay
  // valid.
  static const std::map<std::string, Spec> table = {
      {"--help", {false, "", flag(&Options::help)}},
      {"-h", {false, "", flag(&Options::help)}},
      {"--version", {false, "", flag(&Options::version)}},
      {"--headless", {false, "", flag(&Options::headless)}},
      {"--demo", {false, "", flag(&Options::demo)}},
      {"--screenshot",
       {true, "FILE.png",
        [](Options& o, const std::string& v) -> std::string {
          if (!endsWithPng(v)) return "--screenshot needs a .png file name";
          o.screenshot = v;
          return "";
        }}},
      {"--screenshot-scale",
       {true, "N",
        [](Options& o, const std::string& v) -> std::string {
          std::uint64_t n = 0;
          // The range is checked on the 64-bit number, before the cast to int could cut a huge
          // value down to one that looks valid.
          if (!parseSeed(v, n) || n < 1 || n > 8)
            return "--screenshot-scale needs a whole number from 1 to 8";
          o.screenshotScale = static_cast<int>(n);
          return "";
        }}},
      {"--script",
       {true, "FILE",
        [](Options& o, const std::string& v) -> std::string {
          o.script = v;
          return "";
        }}},
      {"--record",
       {true, "FILE",
        [](Options& o, const std::string& v) -> std::string {
          // The parser lets a lone "-" through as a value because --script reads standard input
          // that way; a recording has no such meaning for it.
          if (v == "-") return "--record needs a file name";
          o.record = v;
          return "";
        }}},
      {"--seed",
       {true, "N",
        [](Options& o, const std::string& v) -> std::string {
          if (!parseSeed(v, o.seed)) {
            return "--seed needs a whole number from 0 to 18446744073709551615";
          }
          return "";
        }}},
      {"--monkey",
       {true, "N",
        [](Options& o, const std::string& v) -> std::string {
          // Zero is refused because main takes a monkey count of 0 to mean that no such run was
          // asked for.
          if (!parseSeed(v, o.monkey) || o.monkey == 0)
            return "--monkey needs a whole number above 0";
          return "";
        }}},
      {"--data-dir",
       {true, "DIR",
        [](Options& o, const std::string& v) -> std::string {
          // A path that does not exist yet is accepted; --assets below is stricter and wants an
          // existing directory.
          if (exists(v) && !isDir(v)) return "--data-dir " + v + " is not a directory";
          o.dataDir = v;
          return "";
        }}},
      {"--settings",
       {true, "FILE",
        [](Options& o, const std::string& v) -> std::string {
          if (isDir(v)) return "--settings " + v + " is a directory";
          o.settings = v;
          return "";
        }}},
      {"--assets",
       {true, "DIR",
        [](Options& o, const std::string& v) -> std::string {
          if (!isDir(v)) return "--assets " + v + " is not a directory";
          o.assets = v;
          return "";
        }}},
  };
  return table;
}

}  // namespace

CliResult parseCommandLine(const std::vector<std::string>& args, const std::string& defaultAssets) {
  CliResult r;
  r.options.assets = defaultAssets;
  auto fail = [&r](std::string msg) {
    r.ok = false;
    r.error = "escape-trio: " + msg + " (see --help)";
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first '=' only, so "--script=a=b" has the value "a=b". Names with a single
    // dash are not split: "-h=1" is looked up whole and reported as unknown.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const auto it = specs().find(name);
    if (it == specs().end()) {
      // The size test comes first so that name[0] is not read from an empty argument; it also puts
      // a lone "-" among the unexpected arguments.
      if (name.size() < 2 || name[0] != '-') return fail("unexpected argument '" + args[i] + "'");
      return fail("unknown option '" + name + "'");
    }
    const Spec& spec = it->second;
    if (!spec.takesValue && value) return fail(name + " takes no value");
    if (spec.takesValue && !value) {
      // A following option is not a value: "--script --headless" lacks its FILE.
      if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1][0] == '-')) {
        return fail(name + " needs " + spec.valueName);
      }
      // Advancing i here keeps the loop from reading the value again as an option. A value that
      // begins with a dash has to be written with '=', as in "--script=-x".
      value = args[++i];
    }
    // Catches "--script=" as well as a separate empty argument.
    if (spec.takesValue && value->empty()) return fail(name + " needs " + spec.valueName);
    if (const std::string problem = spec.set(r.options, value.value_or("")); !problem.empty()) {
      return fail(problem);
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (r.options.headless && !r.options.record.empty()) {
    return fail("--record records a player at the window; it does not go with --headless");
  }
  return r;
}

std::string defaultAssetsDir() {
  const char* env = std::getenv("ET_ASSETS");
  if (env && *env) return env;
  return ET_DEFAULT_ASSETS;
}

std::string usageText() {
  return "usage: escape-trio [options]\n"
         "\n"
         "  --headless          run without a window, on a virtual clock (deterministic)\n"
         "  --screenshot FILE.png\n"
         "                      write a picture of the stage: with --headless after the\n"
         "                      script (or after settling), with a window after the script\n"
         "                      (or after the first second)\n"
         "  --screenshot-scale N\n"
         "                      screenshots at N times 800 x 480 (1 to 8, default 1)\n"
         "  --script FILE       play the commands in FILE (- for standard input)\n"
         "  --record FILE       write the player's input to FILE as a script\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --monkey N          send N random pointer events headless and check the game's\n"
         "                      invariants after each; a failure prints a script to replay it\n"
         "  --data-dir DIR      where saved games live\n"
         "  --settings FILE     settings file\n"
         "  --assets DIR        artwork directory (default: ET_ASSETS, else the built-in path)\n"
         "  --demo              show the art's symbol 'demo' (a runtime check) instead of the app\n"
         "  --version           print the version\n"
         "  --help              print this help\n"
         "\n"
         "Script commands, one a line (# starts a comment), coordinates in stage pixels (800 x "
         "480):\n"
         "  press X Y | release X Y | move X Y | click X Y | leave\n"
         "  press-on PATH | click-on PATH | drag PATH TO-PATH\n"
         "  wait MS | screenshot FILE | dump frame PATH\n";
}

}  // namespace et::app
