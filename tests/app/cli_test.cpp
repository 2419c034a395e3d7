/*
 * Exercises the command-line parser with two tables, one of accepted argument lists and one of
 * rejected ones, then checks the help text and the default assets directory. An accepted row is
 * compared field by field with a default Options that the row's own lambda has edited, so it also
 * proves that its arguments leave the other compared fields alone. A rejected row carries the
 * exact error line. Rows that need a real directory or file take it from paths(), which creates
 * both on first use, because the tables are built before the first test runs.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"

namespace et::app {
namespace {

namespace fs = std::filesystem;

// Handed to the parser as the directory to use when --assets is absent; the expected Options of
// each accepted row start from it.
const std::string kDefaultAssets = "/default/assets";

// A real directory and a real file, for the options that check the file system.
struct Paths {
  // Works again over what an earlier run left behind: create_directories accepts an existing
  // directory and the stream truncates an existing file. The stream is a temporary, so the file is
  // written and closed by the end of its statement.
  Paths() {
    dir = (fs::path(::testing::TempDir()) / "cli_test_dir").string();
    file = (fs::path(::testing::TempDir()) / "cli_test_file.txt").string();
    fs::create_directories(dir);
    std::ofstream(file) << "x";
  }
  std::string dir, file;
};
// Built once, at the first call. The tables call it while they are built and the lambdas call it
// again during the test, and both must see the same strings.
const Paths& paths() {
  static const Paths p;
  return p;
}

// Text for a readable case name. An empty list gets words of its own, since the loop would add
// nothing; {"--seed", "42"} gives "--seed 42 " with a trailing space.
std::string joinedArgs(const std::vector<std::string>& args) {
  std::string s = args.empty() ? "no arguments" : "";
  for (const auto& a : args) s += a + " ";
  return s;
}

struct Good {
  std::vector<std::string> args;
  // A lambda lets a row state just the fields its arguments change.
  std::function<void(Options&)> expect;  // edits the default options into the expected ones
};

class GoodCommandLines : public ::testing::TestWithParam<Good> {};

TEST_P(GoodCommandLines, Parse) {
  const Good& c = GetParam();
  const CliResult r = parseCommandLine(c.args, kDefaultAssets);
  // Stops here on a rejected line, showing the parser's message instead of a run of field
  // mismatches.
  ASSERT_TRUE(r.ok) << r.error;
  Options want;
  // Set before the row's edit, so that the --assets row can replace it.
  want.assets = kDefaultAssets;
  c.expect(want);
  const Options& got = r.options;
  EXPECT_EQ(got.help, want.help);
  EXPECT_EQ(got.version, want.version);
  EXPECT_EQ(got.headless, want.headless);
  EXPECT_EQ(got.screenshot, want.screenshot);
  EXPECT_EQ(got.script, want.script);
  EXPECT_EQ(got.record, want.record);
  EXPECT_EQ(got.seed, want.seed);
  EXPECT_EQ(got.screenshotScale, want.screenshotScale);
  EXPECT_EQ(got.dataDir, want.dataDir);
  EXPECT_EQ(got.settings, want.settings);
  EXPECT_EQ(got.assets, want.assets);
}

// Both value forms, "--seed 42" and "--seed=N", are covered, and a repeated option keeps its last
// value. 18446744073709551615 is the largest 64-bit seed and 8 the largest scale. "a.PNG" shows
// that the extension check ignores case, and "not/there/yet" that a data directory need not exist
// beforehand.
INSTANTIATE_TEST_SUITE_P(
    Cli, GoodCommandLines,
    ::testing::Values(
        Good{{}, [](Options&) {}}, Good{{"--headless"}, [](Options& o) { o.headless = true; }},
        Good{{"--help"}, [](Options& o) { o.help = true; }},
        Good{{"-h"}, [](Options& o) { o.help = true; }},
        Good{{"--version"}, [](Options& o) { o.version = true; }},
        Good{{"--seed", "42"}, [](Options& o) { o.seed = 42; }},
        Good{{"--screenshot-scale", "2"}, [](Options& o) { o.screenshotScale = 2; }},
        Good{{"--screenshot-scale=8"}, [](Options& o) { o.screenshotScale = 8; }},
        Good{{"--seed", "0"}, [](Options& o) { o.seed = 0; }},
        Good{{"--seed=18446744073709551615"}, [](Options& o) { o.seed = UINT64_MAX; }},
        Good{{"--seed", "1", "--seed", "2"}, [](Options& o) { o.seed = 2; }},
        Good{{"--screenshot", "out/a.PNG"}, [](Options& o) { o.screenshot = "out/a.PNG"; }},
        Good{{"--script", "-"}, [](Options& o) { o.script = "-"; }},
        Good{{"--script=play.txt"}, [](Options& o) { o.script = "play.txt"; }},
        Good{{"--record", "rec.txt"}, [](Options& o) { o.record = "rec.txt"; }},
        Good{{"--data-dir", "not/there/yet"}, [](Options& o) { o.dataDir = "not/there/yet"; }},
        Good{{"--data-dir", paths().dir}, [](Options& o) { o.dataDir = paths().dir; }},
        Good{{"--settings", "settings.json"}, [](Options& o) { o.settings = "settings.json"; }},
        Good{{"--settings", paths().file}, [](Options& o) { o.settings = paths().file; }},
        Good{{"--assets", paths().dir}, [](Options& o) { o.assets = paths().dir; }},
        Good{{"--headless", "--script", "s.txt", "--screenshot", "o.png", "--seed", "7"},
             [](Options& o) {
               o.headless = true;
               o.script = "s.txt";
               o.screenshot = "o.png";
               o.seed = 7;
             }}),
    [](const auto& p) { return testing::caseName(p.index, joinedArgs(p.param.args)); });

struct Bad {
  std::vector<std::string> args;
  std::string error;  // the whole line
};

class BadCommandLines : public ::testing::TestWithParam<Bad> {};

TEST_P(BadCommandLines, GiveOneLineAndUsageExit) {
  const Bad& c = GetParam();
  const CliResult r = parseCommandLine(c.args, kDefaultAssets);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, c.error);
  // The comparison above would accept a line break that the row itself expected; this search holds
  // every row to one line.
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// The part after "=" is cut off before the name is looked up, so "--bogus=1" is reported as
// '--bogus'. A following argument such as "--headless" or "-1" is not taken as a value, so "--seed
// -1" reads as a missing value while "--seed abc" gets the range message. 18446744073709551616 is
// one past the largest seed. In the last row the valid options in front do not hide the unknown
// one.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadCommandLines,
    ::testing::Values(
        Bad{{"--bogus"}, "escape-trio: unknown option '--bogus' (see --help)"},
        Bad{{"--bogus=1"}, "escape-trio: unknown option '--bogus' (see --help)"},
        Bad{{"-x"}, "escape-trio: unknown option '-x' (see --help)"},
        Bad{{"play.txt"}, "escape-trio: unexpected argument 'play.txt' (see --help)"},
        Bad{{"-"}, "escape-trio: unexpected argument '-' (see --help)"},
        Bad{{"--script"}, "escape-trio: --script needs FILE (see --help)"},
        Bad{{"--script", "--headless"}, "escape-trio: --script needs FILE (see --help)"},
        Bad{{"--script="}, "escape-trio: --script needs FILE (see --help)"},
        Bad{{"--screenshot"}, "escape-trio: --screenshot needs FILE.png (see --help)"},
        Bad{{"--screenshot", "shot.jpg"},
            "escape-trio: --screenshot needs a .png file name (see --help)"},
        Bad{{"--screenshot", ".png"},
            "escape-trio: --screenshot needs a .png file name (see --help)"},
        Bad{{"--screenshot-scale", "0"},
            "escape-trio: --screenshot-scale needs a whole number from 1 to 8 (see --help)"},
        Bad{{"--screenshot-scale", "9"},
            "escape-trio: --screenshot-scale needs a whole number from 1 to 8 (see --help)"},
        Bad{{"--screenshot-scale", "1.5"},
            "escape-trio: --screenshot-scale needs a whole number from 1 to 8 (see --help)"},
        Bad{{"--seed"}, "escape-trio: --seed needs N (see --help)"},
        Bad{{"--seed", "-1"}, "escape-trio: --seed needs N (see --help)"},
        Bad{{"--seed", "abc"},
            "escape-trio: --seed needs a whole number from 0 to 18446744073709551615 (see "
            "--help)"},
        Bad{{"--seed", "18446744073709551616"},
            "escape-trio: --seed needs a whole number from 0 to 18446744073709551615 (see "
            "--help)"},
        Bad{{"--seed", "1.5"},
            "escape-trio: --seed needs a whole number from 0 to 18446744073709551615 (see "
            "--help)"},
        Bad{{"--headless=yes"}, "escape-trio: --headless takes no value (see --help)"},
        Bad{{"--record", "-"}, "escape-trio: --record needs a file name (see --help)"},
        Bad{{"--headless", "--record", "r.txt"},
            "escape-trio: --record records a player at the window; it does not go with "
            "--headless (see --help)"},
        Bad{{"--data-dir", paths().file},
            "escape-trio: --data-dir " + paths().file + " is not a directory (see --help)"},
        Bad{{"--settings", paths().dir},
            "escape-trio: --settings " + paths().dir + " is a directory (see --help)"},
        Bad{{"--assets", "/nonexistent/assets"},
            "escape-trio: --assets /nonexistent/assets is not a directory (see --help)"},
        Bad{{"--headless", "--seed", "3", "--wat"},
            "escape-trio: unknown option '--wat' (see --help)"}),
    [](const auto& p) { return testing::caseName(p.index, joinedArgs(p.param.args)); });

TEST(Cli, HelpNamesEveryOption) {
  const std::string usage = usageText();
  for (const char* opt : {"--headless", "--screenshot", "--script", "--record", "--seed",
                          "--data-dir", "--settings", "--assets", "--version", "--help"}) {
    EXPECT_NE(usage.find(opt), std::string::npos) << opt;
    // And the parser knows every option the help names.
    const std::string name = opt;
    // An option added to the list is assumed to take a value unless it is named here.
    const bool takesValue = name != "--headless" && name != "--version" && name != "--help";
    std::vector<std::string> args{name};
    // A path under the test directory suits the options that accept any file or directory name;
    // --screenshot must end in .png. The next two lines replace it for --seed, which needs a
    // number, and --assets, which needs an existing directory.
    if (takesValue) args.push_back(name == "--screenshot" ? "a.png" : paths().dir + "/x");
    if (name == "--seed") args.back() = "3";
    if (name == "--assets") args.back() = paths().dir;
    const CliResult r = parseCommandLine(args, kDefaultAssets);
    EXPECT_TRUE(r.ok) << opt << ": " << r.error;
  }
}

TEST(Cli, AssetsComeFromTheEnvironmentWhenSet) {
  setenv("ET_ASSETS", "/from/env", 1);
  EXPECT_EQ(defaultAssetsDir(), "/from/env");
  // An empty variable must count as unset: the result here has to equal the one after unsetenv.
  setenv("ET_ASSETS", "", 1);
  const std::string builtIn = defaultAssetsDir();
  unsetenv("ET_ASSETS");
  EXPECT_EQ(defaultAssetsDir(), builtIn);
  // Needs the built-in assets on the machine that runs the test.
  EXPECT_TRUE(fs::is_directory(fs::path(builtIn) / "demo")) << builtIn;
}

}  // namespace
}  // namespace et::app
