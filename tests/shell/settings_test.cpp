/*
 * Checks that settings text becomes a Settings value and that faults are reported as single lines
 * instead of stopping the program. The parser appends to the caller's problems vector, prefixing
 * the given file name, and leaves defaults where a field or a whole text cannot be used.
 */
#include "app/shell/settings.h"

#include <gtest/gtest.h>

namespace et {
namespace {

TEST(SettingsTest, ReadsEveryGroupAndReportsBadFieldsByName) {
  std::vector<std::string> problems;
  const Settings s = parseSettings(R"({
    // comments are allowed
    "push": {"oneSignalAppId": "id", "gcmProjectNumber": 123456789012},
    "links": {"video2": "https://v.example/2", "typo": "x"},
    "walkthrough": {"game3": "https://w.example/3"},
    "promotionServer": "https://promo.example"
  })",
                                   "my.json", problems);
  EXPECT_EQ(s.oneSignalAppId, "id");
  // A number is not converted to text: the field stays at its empty default while its neighbours
  // are still read.
  EXPECT_EQ(s.gcmProjectNumber, "");
  EXPECT_EQ(s.video2, "https://v.example/2");
  EXPECT_EQ(s.walkthrough(3), "https://w.example/3");
  EXPECT_EQ(s.promotionServer, "https://promo.example");
  // The whole vector is compared, so order matters too: links is reported before push although
  // push stands first in the text.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "my.json: links.typo: unknown field, ignored",
                "my.json: push.gcmProjectNumber: must be text (number given); using the default"}));
}

TEST(SettingsTest, AFieldNameWithALineBreakStillGivesOneLine) {
  std::vector<std::string> problems;
  // The doubled backslash reaches the parser as a JSON escape, so the decoded name holds a real
  // line break, which is reported as a question mark.
  parseSettings("{\"links\": {\"a\\nb\": \"x\"}}", "f.json", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "f.json: links.a?b: unknown field, ignored");
}

TEST(SettingsTest, BrokenOrMissingFilesGiveOneLineAndDefaults) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"push\": ", "f.json: not valid JSON; using the default settings"},
      {"[1, 2]", "f.json: must hold a JSON object; using the default settings"},
  };
  for (auto [text, line] : cases) {
    std::vector<std::string> problems;
    const Settings s = parseSettings(text, "f.json", problems);
    EXPECT_EQ(problems, std::vector<std::string>{line});
    EXPECT_TRUE(s.promotionServer.empty());
  }
  std::vector<std::string> problems;
  loadSettings("/nonexistent/dir/settings.json", problems);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace et
