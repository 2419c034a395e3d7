// Each game's manifest against the game's folder and its data, and the manifest reader's faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/shell/app_context.h"
#include "case_name.h"
#include "content/game_manifest.h"
#include "content/games.h"
#include "game_harness.h"

namespace et {
namespace {
namespace fs = std::filesystem;
using content::GameManifest;

// Puts each reported problem on a line of its own, so a failed check prints the whole list instead
// of a bare count.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The manifest's file paths carry its folder in front, so that part is cut off by comparing path
// text, without touching the disk. With folder "x/game2", "x/game2/pg1.json" becomes "pg1.json",
// and a file in a subfolder keeps the subfolder's name.
std::set<std::string> names(const GameManifest& m) {
  std::set<std::string> out;
  for (const auto& f : m.files) out.insert(fs::path(f).lexically_relative(m.folder).string());
  return out;
}

class RealManifest : public ::testing::TestWithParam<int> {};

TEST_P(RealManifest, AgreesWithTheGamesDataAndHasTheSharedShape) {
  const int game = GetParam();
  std::vector<std::string> problems;
  const auto m = content::readGameManifest(ET_ASSETS_DIR "/game" + std::to_string(game), problems);
  ASSERT_TRUE(m) << joined(problems);
  EXPECT_TRUE(problems.empty()) << joined(problems);
  EXPECT_EQ(m->game, game);
  EXPECT_EQ(m->items, content::gameData(game)->itemCount);
  EXPECT_EQ(m->store, AppContext::storeName(game));
  // The shape every game shares (docs/art-format.md); a game may add files of its own.
  const std::set<std::string> have = names(*m);
  // The check runs one way: a name absent from the manifest fails, while extra files in it pass.
  for (const char* f : {"engine.json", "common.json", "panel.json", "items.json", "window.json",
                        "puzzles.json", "pg1.json", "pg2.json", "pg3.json", "pg4.json", "pg5.json",
                        "pg6.json", "pg7.json", "ending.json"})
    EXPECT_TRUE(have.count(f)) << f;
}

INSTANTIATE_TEST_SUITE_P(Games, RealManifest, ::testing::Values(1, 2, 3), testing::gameName);

TEST(Manifests, TheAppLoadsEveryGameThroughItsManifestAndTheShellAsFound) {
  std::vector<std::string> problems;
  const auto games = content::findGames(ET_ASSETS_DIR, problems);
  EXPECT_TRUE(problems.empty()) << joined(problems);
  ASSERT_EQ(games.size(), 3u);
  std::set<std::string> fromGames;
  for (const auto& g : games) fromGames.insert(g.files.begin(), g.files.end());
  const auto files = content::appArtFiles(ET_ASSETS_DIR, problems);
  EXPECT_TRUE(problems.empty()) << joined(problems);
  std::size_t shell = 0;
  for (const auto& f : files) {
    EXPECT_NE(fs::path(f).filename(), content::kManifestName);
    if (!fromGames.count(f)) ++shell;
  }
  // Every loaded file outside the games' set was counted as shell, so the sum holds when each game
  // file was loaded once. With 40 game files and 5 shell files, one game file left out gives 44
  // against 45, and one loaded twice gives 46.
  EXPECT_EQ(files.size(), fromGames.size() + shell);
  EXPECT_GT(shell, 0u);
}

struct BadCase {
  const char* name;
  const char* manifest;
  std::vector<std::string> present;  // files made in the folder beside the manifest
  const char* problem;               // a part of the line reported
};

class BadManifest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadManifest, IsReportedOnOneLine) {
  const BadCase& c = GetParam();
  const fs::path dir = testing::freshDir(std::string("manifest-") + c.name);
  // Made for every case because an output stream creates no directories: without it "sub/b.json"
  // would silently not be written. The empty folder must not be reported itself, since each case
  // allows one problem only.
  fs::create_directories(dir / "sub");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the manifest is read.
  for (const auto& f : c.present) std::ofstream(dir / f) << "{}";
  std::ofstream(dir / content::kManifestName) << c.manifest;
  std::vector<std::string> problems;
  content::readGameManifest(dir.string(), problems);
  // Stops here on any other count, which also keeps the indexing below in range. The folder then
  // stays on disk, as the removal at the end is not reached.
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  // A match at position 0 means the line starts with the manifest's full path.
  EXPECT_EQ(problems[0].rfind((dir / content::kManifestName).string(), 0), 0u) << problems[0];
  fs::remove_all(dir);
}

// Ends in a comma, so a case adds its "files" entry and the closing brace by literal
// concatenation.
#define GOOD_HEAD R"("game": 2, "title": "T", "store": "s", "items": 3, )"
// Each row breaks one rule and keeps the others, or a second problem would fail the count. That is
// why the files a manifest rightly lists are created too.
const BadCase kBad[] = {
    {"NotJson", "{\"game\": ", {}, "invalid JSON"},
    {"NoTitle",
     R"({"game": 2, "store": "s", "items": 3, "files": ["a.json"]})",
     {"a.json"},
     "\"title\""},
    {"GameOutOfRange",
     R"({"game": 4, "title": "T", "store": "s", "items": 3, "files": ["a.json"]})",
     {"a.json"},
     "\"game\" must be a whole number from 1 to 3"},
    {"UnknownKey",
     "{" GOOD_HEAD R"("files": ["a.json"], "tittle": 1})",
     {"a.json"},
     "unknown key \"tittle\""},
    {"ListedFileMissing",
     "{" GOOD_HEAD R"("files": ["a.json", "b.json"]})",
     {"a.json"},
     "b.json does not exist"},
    {"FileLeftOut",
     "{" GOOD_HEAD R"("files": ["a.json"]})",
     {"a.json", "sub/b.json"},
     "sub/b.json is in the folder but not in \"files\""},
    {"PathLeavesTheFolder",
     "{" GOOD_HEAD R"("files": ["a.json", "../a.json"]})",
     {"a.json"},
     "is not a path within the folder"},
    {"ListedTwice",
     "{" GOOD_HEAD R"("files": ["a.json", "./a.json"]})",
     {"a.json"},
     "listed twice"},
};
#undef GOOD_HEAD

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Table, BadManifest, ::testing::ValuesIn(kBad),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace et
