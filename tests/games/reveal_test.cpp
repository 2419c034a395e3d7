// "reveal" scrolls a game's inventory column with its own arrows until an item is in view.
#include <gtest/gtest.h>

#include "game_harness.h"

namespace et {
namespace {
using testing::GameHarness;

TEST(RevealTest, ScrollsTheColumnToAnItemOutOfViewAndRefusesWhatIsNoPanelItem) {
  GameHarness h(testing::freshDir("reveal"));
  ASSERT_TRUE(
      h.run("wait 9000\npress-on AppRoot/no3\nwait 200\nclick-on AppRoot/gmaemc3/Playgame1"
            "\nwait 200\nclick-on AppRoot/gmaemc3/Playgame2\nwait 800"))
      << h.error();
  EscapeGame* e = h.engine(3);
  ASSERT_NE(e, nullptr);
  for (int n = 1; n <= 9; ++n) {
    e->clickFunction(n);
    h.rt.clock().runFor(900);
  }
  const std::string panel = "AppRoot/gmaemc3/gameMc/inventary/";
  // Nine items fill more rows than the column shows: the first and the last are not both reachable.
  const bool firstInView = h.driver.reachablePoint(*h.driver.find(panel + "i1")).has_value();
  const std::string hidden = panel + (firstInView ? "i9" : "i1");
  ASSERT_FALSE(h.driver.reachablePoint(*h.driver.find(hidden)).has_value());
  ASSERT_TRUE(h.run("reveal " + hidden)) << h.error();
  EXPECT_TRUE(h.driver.reachablePoint(*h.driver.find(hidden)).has_value());
  EXPECT_TRUE(h.run("reveal " + hidden)) << "already in view: nothing to do";
  EXPECT_FALSE(h.run("reveal AppRoot/gmaemc3/gameMc/inventary"));
  EXPECT_NE(h.error().find("no panel item"), std::string::npos) << h.error();
}

}  // namespace
}  // namespace et
