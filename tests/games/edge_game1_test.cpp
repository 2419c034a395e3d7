// Game 1's edge cases on the real art and content, reached as a player reaches them: the ant
// hill that stops once its ants are in, the candle that only the cake's own close-up takes, and
// the torn note whose halves are mended in the inspection window.
#include <gtest/gtest.h>

#include "played_game.h"

namespace et::edge_game1 {
namespace {

// Game 1 on its hub with the clockmaker's letter put away: a fresh one, or the one saved in
// `dir` continued after a restart.
class Game1 : public testing::PlayedGame {
 public:
  explicit Game1(const std::string& dir, bool continued = false) : PlayedGame(1, dir, continued) {}
};

// --- The ant hill: three alike ants, any in any place; once all are in it stops on frame 2.

// Fills the ant hill, each ant in another ant's place; no time passes after the last drop.
void fillAntHill(Game1& g) {
  g.give({25, 26, 27});
  ASSERT_EQ(g.scene(), "pg1");
  const std::pair<int, const char*> drops[] = {{26, "obj25"}, {27, "obj26"}, {25, "obj27"}};
  for (const auto& [item, slot] : drops) {
    ASSERT_TRUE(g.drag(item, std::string("ants/") + slot)) << g.error();
    EXPECT_TRUE(g.shown(std::string("ants/") + slot)) << "i" << item << " on " << slot;
    EXPECT_FALSE(g.held(item));
    if (item != 25) g.wait(300);
  }
  for (int n : {25, 26, 27}) EXPECT_TRUE(g.record().h[n]) << "h" << n;
}

TEST(Game1Edges, TheAntHillStopsOnFrameTwoOnceItsAntsAreInAndStaysThereLater) {
  const std::string dir = testing::freshDir("g1ants");
  {
    Game1 g(dir);
    ASSERT_TRUE(g.ok()) << g.error();
    fillAntHill(g);
    EXPECT_EQ(g.frame("ants"), 1) << "the follow-up comes a quarter second after the drop";
    g.wait(300);
    EXPECT_EQ(g.frame("ants"), 2);
    g.wait(3000);
    EXPECT_EQ(g.frame("ants"), 2) << "the ant hill plays on past frame 2";
    EXPECT_TRUE(g.shown("ants/obj") && g.shown("ants/obj1")) << "the gear and the can";

    ASSERT_TRUE(g.click("ants/obj", 900)) << g.error();
    EXPECT_TRUE(g.held(10));
    ASSERT_TRUE(g.click("pg5")) << g.error();
    ASSERT_EQ(g.scene(), "pg5");
    ASSERT_TRUE(g.click("downbtn")) << g.error();
    ASSERT_EQ(g.scene(), "pg1");
    EXPECT_EQ(g.frame("ants"), 2) << "on a later visit";
    EXPECT_FALSE(g.shown("ants/obj")) << "the gear taken stays taken";
    EXPECT_TRUE(g.shown("ants/obj1"));
  }
  Game1 again(dir, true);
  ASSERT_TRUE(again.ok()) << again.error();
  ASSERT_EQ(again.scene(), "pg1");
  EXPECT_EQ(again.frame("ants"), 2) << "after a restart";
  EXPECT_TRUE(again.shown("ants/obj1"));
}

TEST(Game1Edges, TheAntHillLeftBeforeItsFollowUpShowsItsEndOnTheNextVisit) {
  Game1 g(testing::freshDir("g1antsleft"));
  ASSERT_TRUE(g.ok()) << g.error();
  fillAntHill(g);
  ASSERT_TRUE(g.click("pg5", 0)) << g.error();
  g.wait(600);
  ASSERT_EQ(g.scene(), "pg5");
  ASSERT_TRUE(g.click("downbtn")) << g.error();
  ASSERT_EQ(g.scene(), "pg1");
  EXPECT_EQ(g.frame("ants"), 2);
  EXPECT_TRUE(g.shown("ants/obj") && g.shown("ants/obj1"));
}

// --- The candle: only on the cake, in the cake's open close-up, with no puzzle open.

TEST(Game1Edges, TheCandleIsRefusedAnywhereButOnTheCakeInItsOwnCloseUp) {
  struct Case {
    const char* what;
    std::vector<std::string> before;  // clicks under the engine first
    int look;                         // item looked at first, 0: none
    std::string onto;
  };
  const Case cases[] = {
      {"window closed, over the study", {}, 0, "pz5"},
      {"window on the animal card, where the cake stands on its own frame", {}, 7, "iner"},
      {"the cake's close-up, off the cake", {}, 1, "iner/closeBtn"},
      {"the cake's close-up over the open puzzle box", {"pz5/hits"}, 1, "iner/cakes"},
  };
  for (const Case& c : cases) {
    Game1 g(testing::freshDir("g1candle"));
    ASSERT_TRUE(g.ok()) << g.error();
    g.give({1, 7, 36});
    for (const std::string& path : c.before) ASSERT_TRUE(g.click(path)) << c.what << g.error();
    if (c.look) {
      ASSERT_TRUE(g.look(c.look)) << c.what << ": " << g.error();
    }
    ASSERT_TRUE(g.drag(36, c.onto)) << c.what << ": " << g.error();
    g.wait(600);
    EXPECT_FALSE(g.record().h[36]) << c.what;
    EXPECT_TRUE(g.inPanel(36)) << c.what << ": the candle goes back to the panel";
    if (c.look == 1) {
      EXPECT_EQ(g.frame("iner/cakes"), 1) << c.what;
    }
  }
}

TEST(Game1Edges, TheCandleLightsTheCakeOnceThePuzzleOverItIsClosed) {
  Game1 g(testing::freshDir("g1cake"));
  ASSERT_TRUE(g.ok()) << g.error();
  g.give({1, 36});
  ASSERT_TRUE(g.click("pz5/hits")) << g.error();
  ASSERT_TRUE(g.engine().zoomsvar);
  ASSERT_TRUE(g.look(1)) << g.error();
  ASSERT_TRUE(g.windowOn(2)) << "the cake's close-up opens over the puzzle";
  ASSERT_TRUE(g.drag(36, "iner/cakes")) << g.error();
  g.wait(300);
  ASSERT_FALSE(g.record().h[36]);
  ASSERT_TRUE(g.closeWindow()) << g.error();
  ASSERT_TRUE(g.click("pz50/exitbtn")) << g.error();
  ASSERT_FALSE(g.engine().zoomsvar);

  ASSERT_TRUE(g.look(1)) << g.error();
  ASSERT_TRUE(g.windowOn(2));
  ASSERT_TRUE(g.drag(36, "iner/cakes")) << g.error();
  EXPECT_TRUE(g.record().h[36]);
  EXPECT_FALSE(g.held(36)) << "the candle is used up";
  g.wait(300);
  EXPECT_GT(g.frame("iner/cakes"), 1) << "the cake plays";
  g.wait(3000);
  EXPECT_EQ(g.frame("iner/cakes"), 45) << "the bells' order shows";
  ASSERT_TRUE(g.closeWindow()) << g.error();
  EXPECT_TRUE(g.inPanel(1)) << "the cake stays held until the bells are rung";
  ASSERT_TRUE(g.look(1)) << g.error();
  EXPECT_EQ(g.frame("iner/cakes"), 45) << "the lit cake on a later look";
}

// --- The torn note: the first half pressed goes in by itself and stays held; the other is
// dragged in and used up; with both in, the note is mended.

TEST(Game1Edges, EitherHalfPressedFirstGoesInByItselfAndTheOtherIsDraggedIn) {
  const std::pair<int, int> orders[] = {{8, 9}, {9, 8}};
  for (const auto& [first, second] : orders) {
    const std::string what = "i" + std::to_string(first) + " first";
    const std::string firstSlot = "iner/papers/obj" + std::to_string(first);
    const std::string secondSlot = "iner/papers/obj" + std::to_string(second);
    Game1 g(testing::freshDir("g1note"));
    ASSERT_TRUE(g.ok()) << g.error();
    g.give({8, 9});
    ASSERT_TRUE(g.look(first)) << what << ": " << g.error();
    ASSERT_TRUE(g.windowOn(8)) << what;
    EXPECT_TRUE(g.shown(firstSlot)) << what;
    EXPECT_FALSE(g.shown(secondSlot)) << what;
    EXPECT_TRUE(g.record().h[first]) << what;
    EXPECT_TRUE(g.record().i[first == 8 ? 55 : 56]) << what << ": its marker";
    EXPECT_FALSE(g.record().i[first == 8 ? 56 : 55]) << what;
    EXPECT_TRUE(g.held(first)) << what << ": placed, not used up";
    EXPECT_FALSE(g.shown("inventary/i" + std::to_string(first))) << what;
    EXPECT_TRUE(g.inPanel(second)) << what;

    ASSERT_TRUE(g.drag(second, "iner/papers")) << what << ": " << g.error();
    EXPECT_TRUE(g.shown(secondSlot)) << what;
    EXPECT_TRUE(g.record().h[second]) << what;
    EXPECT_FALSE(g.held(second)) << what << ": the dragged half is used up";
    EXPECT_EQ(g.frame("iner/papers"), 1) << what << ": mended a quarter second later";
    g.wait(300);
    EXPECT_EQ(g.frame("iner/papers"), 2) << what;
    g.wait(1000);
    EXPECT_EQ(g.frame("iner/papers"), 2) << what << ": the mended note stays";

    ASSERT_TRUE(g.closeWindow()) << g.error();
    EXPECT_TRUE(g.inPanel(first)) << what << ": the placed half shows in the panel again";
    EXPECT_FALSE(g.shown("inventary/i" + std::to_string(second))) << what;
  }
}

TEST(Game1Edges, OneHalfAloneStaysPlacedAcrossLooksAndARestartUntilTheOtherComes) {
  const std::string dir = testing::freshDir("g1half");
  {
    Game1 g(dir);
    ASSERT_TRUE(g.ok()) << g.error();
    g.give({8});
    ASSERT_TRUE(g.look(8)) << g.error();
    ASSERT_TRUE(g.windowOn(8));
    EXPECT_TRUE(g.shown("iner/papers/obj8"));
    g.wait(1000);
    EXPECT_EQ(g.frame("iner/papers"), 1) << "one half mends nothing";
    EXPECT_FALSE(g.record().h[9]);
    ASSERT_TRUE(g.closeWindow()) << g.error();
    EXPECT_TRUE(g.inPanel(8));

    ASSERT_TRUE(g.look(8)) << g.error();
    ASSERT_TRUE(g.windowOn(8)) << "a later look opens the note again";
    EXPECT_TRUE(g.shown("iner/papers/obj8"));
    EXPECT_FALSE(g.shown("inventary/i8"));
    ASSERT_TRUE(g.closeWindow()) << g.error();
    EXPECT_TRUE(g.inPanel(8));
  }
  Game1 g(dir, true);
  ASSERT_TRUE(g.ok()) << g.error();
  EXPECT_TRUE(g.record().i[55] && g.record().h[8] && g.record().innerwindow1);
  g.give({9});
  // The second half opens the note, with the first already in, and is not placed by itself.
  ASSERT_TRUE(g.look(9)) << g.error();
  ASSERT_TRUE(g.windowOn(8));
  EXPECT_TRUE(g.shown("iner/papers/obj8"));
  EXPECT_FALSE(g.shown("iner/papers/obj9"));
  EXPECT_FALSE(g.record().h[9]);
  EXPECT_FALSE(g.shown("inventary/i8"));
  EXPECT_TRUE(g.inPanel(9)) << "left to drag";
  ASSERT_TRUE(g.drag(9, "iner/papers")) << g.error();
  EXPECT_TRUE(g.record().h[9]);
  EXPECT_FALSE(g.held(9));
  // Closed before the quarter second is out: the note shows mended the next time.
  ASSERT_TRUE(g.closeWindow()) << g.error();
  EXPECT_TRUE(g.inPanel(8));
  ASSERT_TRUE(g.look(8)) << g.error();
  ASSERT_TRUE(g.windowOn(8));
  EXPECT_EQ(g.frame("iner/papers"), 2);
}

TEST(Game1Edges, AHalfFirstPressedOverAnotherCloseUpGoesInByNeitherLook) {
  Game1 g(testing::freshDir("g1halfover"));
  ASSERT_TRUE(g.ok()) << g.error();
  g.give({1, 8, 9});
  ASSERT_TRUE(g.look(1)) << g.error();
  ASSERT_TRUE(g.look(8)) << g.error();
  ASSERT_TRUE(g.windowOn(2)) << "the cake's close-up stays";
  EXPECT_TRUE(g.record().innerwindow1) << "the first opening is spent";
  EXPECT_FALSE(g.record().h[8] || g.record().i[55]);
  EXPECT_TRUE(g.inPanel(8));
  ASSERT_TRUE(g.closeWindow()) << g.error();

  // A later opening places nothing: both halves are dragged in.
  ASSERT_TRUE(g.look(8)) << g.error();
  ASSERT_TRUE(g.windowOn(8));
  EXPECT_FALSE(g.record().h[8]);
  EXPECT_FALSE(g.shown("iner/papers/obj8"));
  EXPECT_TRUE(g.inPanel(8));
  ASSERT_TRUE(g.drag(8, "iner/papers")) << g.error();
  ASSERT_TRUE(g.drag(9, "iner/papers")) << g.error();
  EXPECT_FALSE(g.held(8) || g.held(9)) << "both dragged halves are used up";
  g.wait(300);
  EXPECT_EQ(g.frame("iner/papers"), 2);
}

}  // namespace
}  // namespace et::edge_game1

namespace et::edge_game1 {
namespace {

// The clockmaker's letter greets a new game only; Continue goes straight to the study, unlocked.
TEST(Game1Edges, TheLetterShowsOnANewGameOnlyAndContinueSkipsIt) {
  const std::string dir = testing::freshDir("g1letter");
  const std::string base = "AppRoot/gmaemc1/gameMc/";
  {
    testing::GameHarness h(dir);
    ASSERT_TRUE(
        h.run("wait 9000\npress-on AppRoot/no1\nwait 200\nclick-on "
              "AppRoot/gmaemc1/Playgame1\nwait 200\nclick-on AppRoot/gmaemc1/Playgame2\n"
              "wait 800"))
        << h.error();
    ASSERT_NE(h.driver.find(base + "conshet"), nullptr) << "a new game shows the letter";
    ASSERT_TRUE(h.run("wait 3800\nclick-on " + base + "conshet/con\nwait 1600")) << h.error();
    ASSERT_TRUE(h.run("press-on AppRoot/menubtn\nwait 200")) << h.error();
  }
  testing::GameHarness h(dir);
  ASSERT_TRUE(
      h.run("wait 9000\npress-on AppRoot/no1\nwait 200\nclick-on "
            "AppRoot/gmaemc1/continuebtn\nwait 200\nclick-on AppRoot/gmaemc1/Playgame2\n"
            "wait 200"))
      << h.error();
  EXPECT_EQ(h.driver.find(base + "conshet"), nullptr);
  ASSERT_NE(h.engine(1), nullptr);
  EXPECT_TRUE(h.engine(1)->clip().mouseChildren()) << "input is not left locked";
  EXPECT_TRUE(h.run("click-on " + base + "pg5\nwait 200")) << h.error();
  EXPECT_EQ(h.engine(1)->clip().currentLabel(), "pg5");
}

}  // namespace
}  // namespace et::edge_game1
