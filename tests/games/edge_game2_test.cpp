// Game 2's edge cases on the real art and content, in game states reached as a player would
// reach them (items handed over by the engine's own pickup, scenes entered through the engine).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "game_harness.h"

namespace et::edge_game2 {
namespace {
using testing::GameHarness;

const std::string kGame = "AppRoot/gmaemc2/gameMc/";

class Game2 {
 public:
  explicit Game2(const std::string& dir) : h(dir) {}

  bool newGame() {
    return h.run(
               "wait 9000\npress-on AppRoot/no2\nwait 200\nclick-on AppRoot/gmaemc2/Playgame1\n"
               "wait 200\nclick-on AppRoot/gmaemc2/Playgame2\nwait 800") &&
           e();
  }
  // From wherever the app stands after the menu button or a restart.
  bool continueGame() {
    return h.run(
               "wait 9000\npress-on AppRoot/no2\nwait 200\nclick-on AppRoot/gmaemc2/continuebtn\n"
               "wait 200\nclick-on AppRoot/gmaemc2/Playgame2\nwait 800") &&
           e();
  }
  EscapeGame* e() { return h.engine(2); }
  Gamevar& rec() { return h.ctx().records[2]; }
  void give(int n) {
    e()->clickFunction(n);
    h.rt.clock().runFor(800);
  }
  void scene(const std::string& label) {
    e()->clip().gotoAndStop(label);
    h.rt.clock().runFor(100);
  }
  // Script lines with "@" standing for the engine's path.
  bool run(std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, kGame);
    return h.run(text);
  }
  // A press on a lock's cell or button, released away from everything.
  bool press(const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i)
      if (!run("press-on @" + path + "\nrelease 1 479\nwait 60")) return false;
    return true;
  }
  // Sets a code lock's cells dd1... from their first frames to `answer`.
  bool enterCode(const std::string& view, const std::vector<int>& answer) {
    for (std::size_t k = 0; k < answer.size(); ++k)
      if (!press(view + "/dd" + std::to_string(k + 1), answer[k] - 1)) return false;
    return true;
  }
  bool pressAll(const std::string& board, const std::string& prefix,
                const std::vector<int>& order) {
    for (int n : order)
      if (!press(board + "/" + prefix + std::to_string(n))) return false;
    return true;
  }
  // Opens item n's close-up and closes it again, as a player reads a clue.
  bool read(int n) {
    return run("click-on @inventary/i" + std::to_string(n) +
               "\nwait 200\nclick-on @iner/closeBtn\nwait 200");
  }
  bool held(int n) {
    const std::string name = "i" + std::to_string(n);
    const auto& c = e()->panel().collectArr;
    return rec().i[static_cast<std::size_t>(n)] && std::find(c.begin(), c.end(), name) != c.end();
  }
  bool stored(const std::string& key) {
    // The store itself: its host is gone once the game page is left.
    return h.rt.services().stores->open(AppContext::storeName(2)).read(key) == StoreValue(true);
  }
  Clip* clip(const std::string& path) {
    DisplayObject* o = h.driver.find(kGame + path);
    return o ? o->asClip() : nullptr;
  }
  DisplayObject* object(const std::string& path) { return h.driver.find(kGame + path); }

  GameHarness h;
};

// The bird feeder takes the seed ball (14) and the sunflower head (16) in either order, each
// anywhere on it; it feeds the robin only once both hang there, a quarter second after the
// second.
TEST(Game2EdgeTest, TheFeederFillsEitherHookFirstAndPlaysOnlyAfterBoth) {
  for (const std::vector<int>& order : {std::vector<int>{16, 14}, std::vector<int>{14, 16}}) {
    const int first = order[0], second = order[1];
    const std::string what = "i" + std::to_string(first) + " first";
    Game2 g(testing::freshDir("feeder" + std::to_string(first)));
    ASSERT_TRUE(g.newGame()) << g.h.error();
    g.give(14);
    g.give(16);
    g.scene("pg1");
    Clip* feeder = g.clip("boxs1");
    ASSERT_NE(feeder, nullptr);
    // Dropped on the feeder's corner farthest from the hook that shows the item.
    auto dropOnFarCorner = [&](int n) {
      DisplayObject* hook = g.object("boxs1/obj" + std::to_string(n));
      DisplayObject* item = g.object("inventary/i" + std::to_string(n));
      ASSERT_TRUE(hook && item);
      const Bounds b = feeder->globalBounds();
      const Point c = hook->globalBounds().centre();
      const Point at{c.x < b.centre().x ? b.right - 3 : b.left + 3,
                     c.y < b.centre().y ? b.bottom - 3 : b.top + 3};
      g.h.driver.press(g.h.driver.reachablePoint(*item).value());
      g.h.driver.move(at);
      g.h.driver.release(at);
    };
    dropOnFarCorner(first);
    g.h.rt.clock().runFor(400);
    EXPECT_TRUE(g.rec().h[static_cast<std::size_t>(first)]) << what;
    EXPECT_FALSE(g.rec().h[static_cast<std::size_t>(second)]) << what;
    EXPECT_TRUE(g.object("boxs1/obj" + std::to_string(first))->visible()) << what;
    EXPECT_FALSE(g.object("boxs1/obj" + std::to_string(second))->visible()) << what;
    EXPECT_FALSE(g.held(first)) << what;
    EXPECT_EQ(feeder->currentFrame(), 1) << what << ": one item does not feed the robin";

    // A later visit shows the one hook filled and the feeder still waiting.
    g.scene("pg2");
    g.scene("pg1");
    feeder = g.clip("boxs1");
    EXPECT_TRUE(g.object("boxs1/obj" + std::to_string(first))->visible()) << what;
    EXPECT_FALSE(g.object("boxs1/obj" + std::to_string(second))->visible()) << what;
    EXPECT_EQ(feeder->currentFrame(), 1) << what;

    dropOnFarCorner(second);
    g.h.rt.clock().runFor(200);
    EXPECT_EQ(feeder->currentFrame(), 1) << what << ": the robin comes a quarter second later";
    g.h.rt.clock().runFor(600);
    EXPECT_TRUE(g.rec().h[static_cast<std::size_t>(second)]) << what;
    EXPECT_EQ(feeder->currentFrame(), feeder->totalFrames()) << what;
    ASSERT_TRUE(g.run("click-on @boxs1/obj\nwait 800")) << what << ": " << g.h.error();
    EXPECT_TRUE(g.held(11)) << what << ": the robin's silver key";
  }
}

const std::vector<int> kIcicles = {2, 3, 4, 5, 6, 7, 2};
const std::vector<int> kSongs = {1, 2, 3, 3, 1, 2};

// The bird postcard (item 4) is the clue of the birdcage, and the icicle lock uses it up too:
// it stays while only one of the two is solved and goes when the second is, in either order.
TEST(Game2EdgeTest, ThePostcardGoesOnlyWhenBothTheIciclesAndTheBirdsAreSolved) {
  struct Lock {
    const char* name;
    int solved;  // clickNum<N>_Corrected
    std::function<bool(Game2&)> solve;
  };
  const Lock icicles{"icicles", 5, [](Game2& g) {
                       g.scene("pg6");
                       return g.run("press-on @pz5/hits\nrelease 1 479\nwait 160") &&
                              g.enterCode("pz50", kIcicles) && g.run("wait 800");
                     }};
  const Lock birds{"birds", 10, [](Game2& g) {
                     g.scene("pg3");
                     return g.run("press-on @pz7/hits\nrelease 1 479\nwait 160") &&
                            g.pressAll("pz70/birds", "mc", kSongs) && g.run("wait 800");
                   }};
  for (const auto& [first, second] : {std::pair{icicles, birds}, std::pair{birds, icicles}}) {
    const std::string what = std::string(first.name) + " first";
    Game2 g(testing::freshDir(std::string("postcard-") + first.name));
    ASSERT_TRUE(g.newGame()) << g.h.error();
    g.give(4);
    // The window's icicles and the postcard's song order, seen as a player sees them.
    g.scene("pg7");
    ASSERT_TRUE(g.run("click-on @frostwindow/m\nwait 1000\nclick-on @frostwindow/m\nwait 1000"))
        << g.h.error();
    ASSERT_TRUE(g.read(4)) << g.h.error();
    ASSERT_TRUE(g.rec().flag("Clue8_Saw") && g.rec().flag("Clue3_Saw")) << what;

    ASSERT_TRUE(first.solve(g)) << what << ": " << g.h.error();
    ASSERT_TRUE(g.rec().clickNum[first.solved]) << what;
    EXPECT_TRUE(g.held(4)) << what << ": one of the two solved keeps the postcard";
    EXPECT_TRUE(g.stored("i4")) << what;

    ASSERT_TRUE(second.solve(g)) << what << ": " << g.h.error();
    ASSERT_TRUE(g.rec().clickNum[second.solved]) << what;
    EXPECT_FALSE(g.held(4)) << what << ": the second solved uses the postcard up";
    EXPECT_FALSE(g.stored("i4")) << what;
  }
}

const std::vector<int> kPanes = {3, 5, 7, 2, 4, 8, 9, 6, 1};

// The hatch's frost lock counts nothing until the planting plan (item 5) has been read: the
// panes only clear. Once it has been read, the plan's whole order, entered afresh, opens the
// hatch to the boiler room.
TEST(Game2EdgeTest, TheHatchLockCountsNoPressBeforeThePlanIsRead) {
  Game2 g(testing::freshDir("hatch"));
  ASSERT_TRUE(g.newGame()) << g.h.error();
  g.give(5);
  g.scene("pg1");
  ASSERT_TRUE(g.run("press-on @pz3/hits\nrelease 1 479\nwait 160")) << g.h.error();
  Clip* pane = g.clip("pz30/m3");
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(g.press("pz30/m3"));
  EXPECT_EQ(pane->currentFrame(), 2) << "a press still clears its pane";
  EXPECT_EQ(g.e()->caption().showing(), g.e()->data().text.lockWaits) << "and says it waits";
  ASSERT_TRUE(g.pressAll("pz30", "m", {5, 7, 2, 4, 8, 9, 6, 1}));
  g.h.rt.clock().runFor(800);
  EXPECT_FALSE(g.rec().win[11]) << "the plan's order before the plan was read";
  EXPECT_TRUE(g.held(5));
  EXPECT_EQ(g.clip("pz3")->currentFrame(), 1);
  ASSERT_TRUE(g.run("click-on @pz30/exitbtn\nwait 200")) << g.h.error();

  // Half the order before the plan is read, the plan read with the lock still open, then the
  // other half: the first half was never counted.
  ASSERT_TRUE(g.run("press-on @pz3/hits\nrelease 1 479\nwait 160")) << g.h.error();
  ASSERT_TRUE(g.pressAll("pz30", "m", {3, 5, 7, 2}));
  ASSERT_TRUE(g.read(5)) << g.h.error();
  ASSERT_TRUE(g.rec().flag("Clue4_Saw"));
  ASSERT_TRUE(g.pressAll("pz30", "m", {4, 8, 9, 6, 1}));
  g.h.rt.clock().runFor(800);
  EXPECT_FALSE(g.rec().win[11]) << "presses before the plan was read counted";
  EXPECT_TRUE(g.held(5));

  ASSERT_TRUE(g.pressAll("pz30", "m", kPanes));
  g.h.rt.clock().runFor(800);
  EXPECT_TRUE(g.rec().win[11]);
  EXPECT_TRUE(g.stored("win11click"));
  EXPECT_FALSE(g.held(5)) << "the plan is used up";
  ASSERT_TRUE(g.run("click-on @pz3/pg6\nwait 200")) << g.h.error();
  EXPECT_EQ(g.e()->clip().currentLabel(), "pg6");
}

// The four seals start the ending; a player who leaves the game by the menu button before the
// ending has wiped the run can continue it, in the same run of the app or after a restart, and
// finish the game.
TEST(Game2EdgeTest, AnEndingLeftBeforeItsResetFrameCanStillBeFinished) {
  for (bool restart : {false, true}) {
    const std::string what = restart ? "after a restart" : "in the same run";
    const std::string dir = testing::freshDir(restart ? "end-restart" : "end-same");
    auto first = std::make_unique<Game2>(dir);
    Game2* g = first.get();
    ASSERT_TRUE(g->newGame()) << g->h.error();
    for (int n = 19; n <= 22; ++n) g->give(n);
    g->scene("pg7");
    for (int n = 19; n <= 22; ++n)
      ASSERT_TRUE(g->run("drag @inventary/i" + std::to_string(n) + " @mainboards/obj" +
                         std::to_string(n) + "\nwait 100"))
          << what << ": " << g->h.error();
    Clip* doors = g->clip("maindoors");
    ASSERT_NE(doors, nullptr);
    for (int ms = 0; ms < 1000 && doors->currentFrame() < 2; ms += 10) g->h.rt.clock().runFor(10);
    ASSERT_GE(doors->currentFrame(), 2) << what << ": the seals start the ending";
    ASSERT_LT(doors->currentFrame(), 6) << what << ": left before the reset frame";
    // Over the ending the column keeps its backing, with no items, boxes or scroll buttons on it.
    DisplayObject* panel = g->e()->panel().object();
    EXPECT_TRUE(panel->visible()) << what;
    for (const auto& c : panel->children()) {
      const bool part = itemNumber(c->name()) > 0 || c->name().rfind("box", 0) == 0;
      EXPECT_FALSE(part && c->visible()) << what << ": " << c->name();
    }
    for (const char* holder : {"panelframe/upclip", "panelframe/downclip"})
      EXPECT_FALSE(g->e()->clip().find(holder)->visible()) << what << ": " << holder;
    ASSERT_TRUE(g->h.run("press-on AppRoot/menubtn\nwait 200")) << what << ": " << g->h.error();
    EXPECT_FALSE(g->rec().gameover) << what;
    EXPECT_TRUE(g->stored("h22")) << what << ": the run is not wiped yet";

    std::unique_ptr<Game2> second;
    if (restart) {
      first.reset();
      second = std::make_unique<Game2>(dir);
      g = second.get();
    }
    ASSERT_TRUE(g->continueGame()) << what << ": " << g->h.error();
    ASSERT_TRUE(g->run("click-on @pg7\nwait 200")) << what << ": " << g->h.error();
    ASSERT_TRUE(g->h.run("wait 10000")) << g->h.error();
    EXPECT_TRUE(g->rec().gameover) << what;
    EXPECT_EQ(g->h.appRoot()->currentLabel(), "selectionpage") << what;
    EXPECT_TRUE(g->h.appRoot()->child("cup2")->visible()) << what;
    EXPECT_FALSE(g->stored("h22")) << what << ": the finished run is wiped";
  }
}

}  // namespace
}  // namespace et::edge_game2

namespace et::edge_game2 {
namespace {

// The tin's lock sits in the item's close-up, which no scene popup knows of: solving it while the
// seed drawer's popup is open leaves that popup's refusal of every item rule in force.
TEST(Game2EdgeTest, SolvingTheTinOverAnOpenPopupKeepsItemRulesRefused) {
  Game2 g(testing::freshDir("tin-over-popup"));
  ASSERT_TRUE(g.newGame()) << g.h.error();
  g.give(1);
  g.give(18);
  g.rec().setFlag("Clue7_Saw", true);
  g.scene("pg2");
  ASSERT_TRUE(g.run("press-on @pz1/hits\nrelease 1 479\nwait 160")) << g.h.error();
  ASSERT_TRUE(g.e()->zoomsvar);
  ASSERT_TRUE(g.run("click-on @inventary/i1\nwait 200")) << g.h.error();
  ASSERT_TRUE(g.enterCode("iner/tinlock", {7})) << g.h.error();
  ASSERT_TRUE(g.run("wait 800")) << g.h.error();
  ASSERT_TRUE(g.rec().clickNum[7]);
  ASSERT_TRUE(g.run("click-on @iner/closeBtn\nwait 300")) << g.h.error();
  EXPECT_TRUE(g.e()->zoomsvar) << "the drawer's popup is still open";
  ASSERT_TRUE(g.run("drag @inventary/i18 @doors1/obj18\nwait 100")) << g.h.error();
  EXPECT_FALSE(g.rec().h[18]);
  EXPECT_TRUE(g.held(18));
}

}  // namespace
}  // namespace et::edge_game2
