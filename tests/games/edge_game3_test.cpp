// Game 3's edge cases on the real art and content, reached as a player reaches them: the hatch
// to the moon gallery, the lotus lamp's five crystals, the power box and its switch panel, the
// gem box behind them, and the moon chest's press-count dials.
#include <gtest/gtest.h>

#include "played_game.h"

namespace et::edge_game3 {
namespace {

// A fresh game 3 on its hub.
class Game3 : public testing::PlayedGame {
 public:
  explicit Game3(const std::string& name) : PlayedGame(3, testing::freshDir(name)) {}
  // Drops settle before the next look.
  bool drag(int n, const std::string& onto) { return PlayedGame::drag(n, onto, 300); }
  // Looks at item n in the inspection window and closes it again.
  bool inspect(int n) { return look(n, "400 240") && closeWindow(); }
};

TEST(Game3Edges, TheHatchOpensOnlyOnceTheTortoiseIsWoundAndLeadsToTheMoonGallery) {
  Game3 g("g3hatch");
  ASSERT_TRUE(g.ok()) << g.error();
  ASSERT_TRUE(g.click("pg5")) << g.error();
  ASSERT_EQ(g.scene(), "pg5");
  ASSERT_NE(g.at("pg6"), nullptr);
  EXPECT_FALSE(g.shown("pg6"));
  EXPECT_FALSE(g.click("pg6")) << "the closed hatch can be used";
  // Tapping the tortoise, which sits where the hatch will be, goes nowhere either.
  ASSERT_TRUE(g.click("torts")) << g.error();
  EXPECT_EQ(g.scene(), "pg5");

  g.give({39});
  ASSERT_TRUE(g.drag(39, "torts")) << g.error();
  EXPECT_TRUE(g.record().h[39]);
  EXPECT_TRUE(g.shown("pg6")) << "the hatch shows at once, not on the next visit";

  g.wait(1500);  // the tortoise walks off
  ASSERT_TRUE(g.click("pg6")) << g.error();
  EXPECT_EQ(g.scene(), "pg6");
  EXPECT_TRUE(g.record().clue[8]) << "the moon gallery's paintings were seen";
  ASSERT_TRUE(g.click("downbtn")) << g.error();
  EXPECT_EQ(g.scene(), "pg1") << "the gallery's back button leads to the dome";

  ASSERT_TRUE(g.click("pg5")) << g.error();
  EXPECT_TRUE(g.shown("pg6")) << "the hatch stays open on a later visit";
  ASSERT_TRUE(g.click("pg6")) << g.error();
  EXPECT_EQ(g.scene(), "pg6");
}

TEST(Game3Edges, TheLotusLampLightsOnlyWithAllFiveCrystalsInAnyOrderAndSocket) {
  struct Order {
    std::vector<int> items;
    bool aimHighest;  // each crystal aimed at the highest free socket, else the lowest
  };
  // Any crystal fills any free socket and sets that socket's flag: i19 goes into obj15.
  const Order orders[] = {
      {{15, 16, 17, 18, 19}, false},
      {{19, 17, 15, 18, 16}, false},
      {{18, 16, 19, 15, 17}, true},
  };
  for (const Order& o : orders) {
    const std::string what = "first i" + std::to_string(o.items[0]);
    Game3 g("g3lotus");
    ASSERT_TRUE(g.ok()) << g.error();
    g.give({15, 16, 17, 18, 19});
    g.goTo("pg7");
    for (std::size_t k = 0; k < o.items.size(); ++k) {
      std::vector<int> free;
      for (int n = 15; n <= 19; ++n)
        if (!g.shown("lotus/obj" + std::to_string(n))) free.push_back(n);
      ASSERT_EQ(free.size(), 5 - k) << what;
      const int aim = o.aimHighest ? free.back() : free.front();
      const int item = o.items[k];
      ASSERT_TRUE(g.drag(item, "lotus/obj" + std::to_string(aim))) << what << ": " << g.error();
      EXPECT_FALSE(g.record().i[static_cast<std::size_t>(item)])
          << what << ": i" << item << " kept";
      // The lowest free socket is the first the rule tries, so it is the one filled.
      if (!o.aimHighest) {
        EXPECT_TRUE(g.record().h[static_cast<std::size_t>(aim)]) << what;
      }
      int filled = 0;
      for (int n = 15; n <= 19; ++n) {
        const bool shown = g.shown("lotus/obj" + std::to_string(n));
        EXPECT_EQ(shown, g.record().h[static_cast<std::size_t>(n)]) << what << ", obj" << n;
        filled += shown ? 1 : 0;
      }
      EXPECT_EQ(filled, static_cast<int>(k) + 1) << what;
      if (k + 1 < o.items.size()) {
        g.wait(500);
        EXPECT_EQ(g.frame("lotus"), 1) << what << ": lit with " << k + 1 << " crystals";
      }
    }
    g.wait(300);
    EXPECT_GT(g.frame("lotus"), 1) << what << ": five crystals and the lamp stays dark";
    g.wait(3000);
    EXPECT_TRUE(g.shown("lotus/obj") && g.shown("lotus/obj1")) << what << ": no reward offered";
  }
}

// A dial never wraps: pressed on its last symbol it stays and says how to start again; a press
// that turns it says nothing.
TEST(Game3Edges, ADialOnItsLastSymbolSaysItTurnsNoFurther) {
  Game3 g("g3dial");
  ASSERT_TRUE(g.ok()) << g.error();
  g.goTo("pg3");
  ASSERT_TRUE(g.press("pz1/hits") && g.press("pz10/dd1")) << g.error();
  EXPECT_EQ(g.engine().caption().showing(), "");
  const int last = g.at("pz10/dd1")->asClip()->totalFrames();
  ASSERT_TRUE(g.press("pz10/dd1", last - 2)) << g.error();
  ASSERT_EQ(g.frame("pz10/dd1"), last);
  EXPECT_EQ(g.engine().caption().showing(), "");
  ASSERT_TRUE(g.press("pz10/dd1")) << g.error();
  EXPECT_EQ(g.frame("pz10/dd1"), last);
  EXPECT_EQ(g.engine().caption().showing(), g.engine().data().text.dialAtEnd);
}

// The power box wants its three lenses before its panel opens; the panel is the gem box's gate.
TEST(Game3Edges, PowerBoxTakesItsLensesThenItsPanelThenTheGemBoxCodeCounts) {
  Game3 g("g3power");
  ASSERT_TRUE(g.ok()) << g.error();
  auto enterGemCode = [&g] {
    g.goTo("pg3");
    return g.press("pz1/hits") && g.press("pz10/dd1", 2) && g.press("pz10/dd2", 4) &&
           g.press("pz10/dd3");
  };
  ASSERT_TRUE(enterGemCode()) << g.error();
  // Set right too early, the lock says it waits for something; the moment it is refused.
  EXPECT_EQ(g.engine().caption().showing(), g.engine().data().text.lockWaits);
  g.wait(500);
  EXPECT_FALSE(g.record().clickNum[1]) << "the gem box opened before the power panel";
  ASSERT_TRUE(g.press("pz10/exitbtn")) << g.error();

  g.give({26, 27, 28});
  g.goTo("pg4");
  ASSERT_EQ(g.frame("pz11"), 1);
  g.press("pz11/hits");
  EXPECT_EQ(g.frame("pz110"), 1) << "the empty power box opened";
  EXPECT_FALSE(g.engine().zoomsvar);
  for (int n : {27, 26}) {
    ASSERT_TRUE(g.drag(n, "pz11")) << g.error();
    EXPECT_TRUE(g.shown("pz11/obj" + std::to_string(n)));
    EXPECT_TRUE(g.record().h[static_cast<std::size_t>(n)]);
  }
  g.wait(500);
  EXPECT_EQ(g.frame("pz11"), 1) << "two lenses opened the box";
  ASSERT_TRUE(g.drag(28, "pz11")) << g.error();
  g.wait(2000);
  EXPECT_EQ(g.frame("pz11"), 2) << "the full box stands ready and stays so";

  ASSERT_TRUE(g.press("pz11/hits")) << g.error();
  EXPECT_EQ(g.frame("pz110"), 2);
  ASSERT_TRUE(g.press("pz110/m3") && g.press("pz110/m1") && g.press("pz110/m2")) << g.error();
  EXPECT_TRUE(g.record().win[12]);
  g.wait(300);
  EXPECT_EQ(g.frame("pz110"), 3);
  ASSERT_TRUE(g.press("pz110/exitbtn")) << g.error();

  g.goTo("pg2");
  g.goTo("pg4");
  EXPECT_EQ(g.frame("pz11"), 3) << "the solved power box on a later visit";
  g.press("pz11/hits");
  EXPECT_EQ(g.frame("pz110"), 1) << "the solved power box opened its panel again";

  ASSERT_TRUE(enterGemCode()) << g.error();
  g.wait(500);
  EXPECT_TRUE(g.record().clickNum[1]) << "the gem box stays shut after the power panel";
}

TEST(Game3Edges, SwitchPanelShowsItsSolvedPictureAndRefusesDropsUntilExit) {
  Game3 g("g3switch");
  ASSERT_TRUE(g.ok()) << g.error();
  g.give({26, 27, 28, 41});
  g.goTo("pg4");
  for (int n : {26, 27, 28}) ASSERT_TRUE(g.drag(n, "pz11")) << g.error();
  g.wait(500);
  ASSERT_EQ(g.frame("pz11"), 2);

  // Lamps lit and left behind are not kept.
  ASSERT_TRUE(g.press("pz11/hits") && g.press("pz110/m2")) << g.error();
  EXPECT_EQ(g.frame("pz110/n2"), 2);
  ASSERT_TRUE(g.press("pz110/exitbtn") && g.press("pz11/hits")) << g.error();
  EXPECT_EQ(g.frame("pz110/n2"), 1);
  EXPECT_FALSE(g.record().win[12]);

  ASSERT_TRUE(g.press("pz110/m2") && g.press("pz110/m2") && g.press("pz110/m1")) << g.error();
  EXPECT_FALSE(g.record().win[12]) << "two lamps solved the panel";
  ASSERT_TRUE(g.press("pz110/m3")) << g.error();
  EXPECT_TRUE(g.record().win[12]);
  EXPECT_EQ(g.frame("pz110"), 2) << "the solved picture came without its delay";
  g.wait(300);
  EXPECT_EQ(g.frame("pz110"), 3);
  EXPECT_TRUE(g.engine().zoomsvar) << "the panel closed itself";

  ASSERT_TRUE(g.drag(41, "boxs4")) << g.error();
  EXPECT_FALSE(g.record().h[41]) << "an item was used while the solved panel is shown";
  EXPECT_TRUE(g.record().i[41]);

  ASSERT_TRUE(g.press("pz110/exitbtn")) << g.error();
  EXPECT_EQ(g.frame("pz110"), 1);
  EXPECT_FALSE(g.engine().zoomsvar);
  ASSERT_TRUE(g.drag(41, "boxs4")) << g.error();
  EXPECT_TRUE(g.record().h[41]) << "drops stay refused after the panel was closed";
}

// The moon chest's dials: each turned its number of times in one run; any slip starts over.
TEST(Game3Edges, MoonDialsOpenOnlyOnUnbrokenRunsOfTheNotebooksCounts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> runs;  // dial, presses
    bool clueSeen;
    bool opens;
  };
  const Case cases[] = {
      {"the notebook's runs", {{1, 4}, {2, 6}, {3, 2}, {4, 5}}, true, true},
      {"in another order", {{3, 2}, {1, 4}, {4, 5}, {2, 6}}, true, true},
      {"one run short", {{1, 4}, {2, 6}, {3, 2}, {4, 4}}, true, false},
      {"a run past its count", {{4, 6}, {1, 4}, {2, 6}, {3, 2}}, true, false},
      {"a run broken by another dial", {{1, 3}, {2, 6}, {1, 1}, {3, 2}, {4, 5}}, true, false},
      {"a fixed dial pressed again", {{3, 2}, {1, 4}, {2, 6}, {3, 1}, {4, 5}}, true, false},
      {"without the notebook", {{1, 4}, {2, 6}, {3, 2}, {4, 5}}, false, false},
  };
  for (const Case& c : cases) {
    Game3 g("g3dials");
    ASSERT_TRUE(g.ok()) << g.error();
    g.give({6});
    if (c.clueSeen) {
      ASSERT_TRUE(g.inspect(6)) << c.what << ": " << g.error();
    }
    ASSERT_EQ(g.record().clue[3], c.clueSeen) << c.what;
    g.goTo("pg6");
    ASSERT_TRUE(g.press("pz15/hits")) << c.what << ": " << g.error();
    ASSERT_EQ(g.frame("pz150"), 2) << c.what;
    for (const auto& [dial, times] : c.runs)
      ASSERT_TRUE(g.press("pz150/board/mc" + std::to_string(dial), times))
          << c.what << ": " << g.error();
    g.wait(400);
    EXPECT_EQ(g.record().win[13], c.opens) << c.what;
    EXPECT_EQ(g.frame("pz150"), c.opens ? 1 : 2) << c.what;
    EXPECT_EQ(g.record().i[6], !c.opens) << c.what << ": the notebook";
    EXPECT_EQ(g.engine().zoomsvar, !c.opens) << c.what;
    if (!c.opens) {
      EXPECT_EQ(g.frame("pz15"), 1) << c.what;
      continue;
    }
    g.wait(1000);
    const int end = g.at("pz15")->asClip()->totalFrames();
    EXPECT_EQ(g.frame("pz15"), end) << c.what;
    EXPECT_TRUE(g.shown("pz15/obj")) << c.what;

    // A later visit finds the chest open, its reward still there, and the dials gone for good.
    g.goTo("pg5");
    g.goTo("pg6");
    EXPECT_EQ(g.frame("pz15"), end) << c.what;
    EXPECT_TRUE(g.shown("pz15/obj")) << c.what;
    g.press("pz15/hits");
    EXPECT_EQ(g.frame("pz150"), 1) << c.what << ": the open chest called its dials up";
    ASSERT_TRUE(g.click("pz15/obj")) << c.what << ": " << g.error();
    EXPECT_TRUE(g.record().i[31]) << c.what;
    g.goTo("pg5");
    g.goTo("pg6");
    EXPECT_FALSE(g.shown("pz15/obj")) << c.what << ": the chocolate came back";
  }
}

// After a wrong entry the dials start over on the next opening and the right runs still work.
TEST(Game3Edges, MoonDialsAcceptTheRightRunsAfterAWrongOpening) {
  Game3 g("g3dials2");
  ASSERT_TRUE(g.ok()) << g.error();
  g.give({6});
  ASSERT_TRUE(g.inspect(6)) << g.error();
  g.goTo("pg6");
  ASSERT_TRUE(g.press("pz15/hits") && g.press("pz150/board/mc1", 4) &&
              g.press("pz150/board/mc2", 6) && g.press("pz150/board/mc3", 2))
      << g.error();
  ASSERT_TRUE(g.press("pz150/exitbtn")) << g.error();
  EXPECT_EQ(g.frame("pz150"), 1);
  EXPECT_FALSE(g.engine().zoomsvar);
  // Had the three fixed dials been kept, this last run alone would open the chest.
  ASSERT_TRUE(g.press("pz15/hits") && g.press("pz150/board/mc4", 5)) << g.error();
  g.wait(400);
  EXPECT_FALSE(g.record().win[13]);
  // The fixed mc4 of this opening stays fixed while the other three are entered.
  ASSERT_TRUE(g.press("pz150/board/mc1", 4) && g.press("pz150/board/mc2", 6) &&
              g.press("pz150/board/mc3", 2))
      << g.error();
  g.wait(400);
  EXPECT_TRUE(g.record().win[13]);
}

}  // namespace
}  // namespace et::edge_game3
