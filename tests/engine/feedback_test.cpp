// Tries that do nothing still answer: a refused drop shakes and says no, a press on what wants
// an item tells so, an item without a close-up says its name; and none of it touches the game.
#include "engine_fixture.h"

namespace et {
namespace {
using testing::EngineTest;

int plays(const RecordingSound& s, const std::string& name) {
  return static_cast<int>(std::count(s.played.begin(), s.played.end(), name));
}

TEST_F(EngineTest, ADropThatFiresNoRuleShakesAndSaysNoOnlyOverSomething) {
  struct Case {
    const char* what;
    Point at;
    bool refused;
  };
  // pg3 holds the star board (300, 200, 100 × 100); item 3 has no rule there.
  const std::vector<Case> cases = {
      {"over the star board", {350, 250}, true},
      {"over a slot of it", {322, 222}, true},
      {"on the bare room", {600, 420}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.stage().destroyChild(rt.stage().child("gameMc"));
    record = Gamevar{};
    raw.clear();
    doubles.sound.played.clear();
    start();
    collect({3});
    go("pg3");
    const Point home{item(3)->x(), item(3)->y()};
    const Gamevar before = record;
    raw.writes.clear();
    rt.pointerPress(driver.reachablePoint(*item(3)).value());
    rt.pointerMove(c.at);
    rt.pointerRelease(c.at);
    wait(60);
    EXPECT_EQ(plays(doubles.sound, "nosnd"), c.refused ? 1 : 0);
    EXPECT_EQ(item(3)->rotation() != 0, c.refused) << "shaking";
    wait(400);
    EXPECT_DOUBLE_EQ(item(3)->rotation(), 0);
    EXPECT_DOUBLE_EQ(item(3)->x(), home.x);
    EXPECT_DOUBLE_EQ(item(3)->y(), home.y);
    EXPECT_TRUE(record.i[3]);
    EXPECT_EQ(record.h, before.h);
    EXPECT_TRUE(raw.writes.empty()) << "the store is untouched";
  }
}

TEST_F(EngineTest, ADropOverTheOpenWindowThatFitsNothingSaysNo) {
  start();
  collect({1, 3});
  ASSERT_TRUE(tap("inventary/i1"));
  ASSERT_TRUE(game().windowOpen());
  doubles.sound.played.clear();
  rt.pointerPress(driver.reachablePoint(*item(3)).value());
  rt.pointerMove({300, 300});
  rt.pointerRelease({300, 300});
  EXPECT_EQ(plays(doubles.sound, "nosnd"), 1);
  EXPECT_TRUE(record.i[3]);
}

TEST_F(EngineTest, APressOnWhatWantsAnItemSaysSoUntilItHasIt) {
  data.text.needsItem[{"pg2", "doors1"}] = "Locked. The keyhole is red.";
  start();
  collect({3});
  go("pg2");
  EXPECT_TRUE(obj("doors1")->handCursor()) << "pressable while it wants its item";
  ASSERT_TRUE(tap("doors1"));
  EXPECT_EQ(game().caption().showing(), "Locked. The keyhole is red.");
  wait(1900);
  EXPECT_EQ(game().caption().showing(), "Locked. The keyhole is red.");
  wait(200);
  EXPECT_EQ(game().caption().showing(), "") << "gone after about two seconds";
  // Behind an open close-up it says nothing.
  game().zoomsvar = true;
  ASSERT_TRUE(tap("doors1"));
  EXPECT_EQ(game().caption().showing(), "");
  game().zoomsvar = false;
  ASSERT_TRUE(drag(3, "doors1"));
  ASSERT_TRUE(record.h[3]);
  ASSERT_TRUE(tap("doors1"));
  EXPECT_EQ(game().caption().showing(), "") << "opened: it wants nothing";
  EXPECT_EQ(raw.read("h3"), StoreValue(true));
}

TEST_F(EngineTest, ACaptionStaysOverTheSceneOffTheItemColumnAndThePageButtons) {
  start();
  const std::string text = "A long line that would run on past the edge of the scene";
  const Bounds buttons{8, 7, 176, 52};  // menu, sound, hint and reveal, top left
  for (const Point at :
       {Point{585, 260}, Point{628, 275}, Point{670, 20}, Point{8, 470}, Point{90, 60}}) {
    game().caption().show(rt, game().clip(), text, {at, Caption::Side::Above});
    const Bounds line = obj(Caption::kName)->globalBounds();
    EXPECT_LE(line.right, 680) << at.x << "," << at.y;
    EXPECT_GE(line.left, 0) << at.x << "," << at.y;
    EXPECT_LE(line.bottom, 480) << at.x << "," << at.y;
    EXPECT_FALSE(line.left < buttons.right && line.top < buttons.bottom) << at.x << "," << at.y;
  }
}

TEST_F(EngineTest, APressOnAnItemWithoutACloseUpShowsItsName) {
  data.text.items = {{1, "Cake"}, {5, "Star"}};
  start();
  collect({5});
  ASSERT_TRUE(tap("inventary/i5"));
  EXPECT_EQ(game().caption().showing(), "Star");
  // Beside the item, over the scene, never over the panel's boxes.
  const Bounds line = obj(Caption::kName)->globalBounds();
  const Bounds box = obj("inventary/box1")->globalBounds();
  EXPECT_LT(line.right, box.left);
  EXPECT_LT(line.top, item(5)->globalBounds().centre().y);
  EXPECT_GT(line.bottom, item(5)->globalBounds().centre().y);
  // Used, the item takes its name away with it.
  go("pg3");
  ASSERT_TRUE(drag(5, "stars/obj5"));
  ASSERT_TRUE(record.h[5]);
  EXPECT_EQ(game().caption().showing(), "");
  collect({1});
  EXPECT_FALSE(game().windowOpen());
  wait(2100);
  ASSERT_TRUE(tap("inventary/i1"));
  EXPECT_TRUE(game().windowOpen());
  EXPECT_EQ(game().caption().showing(), "") << "its close-up answers instead";
}

TEST_F(EngineTest, AnItemIsPressableOverItsWholeBoxAndOnlyThere) {
  start();
  collect({3, 5});
  // Item 5's box is row 1; its 40 × 40 picture is centred in the 56 × 58 box.
  const Bounds box = obj("inventary/box2")->globalBounds();
  const Bounds picture = item(5)->globalBounds();
  const Point corner{box.left + 2, box.top + 2};
  ASSERT_LT(corner.x, picture.left);
  ASSERT_LT(corner.y, picture.top);
  rt.pointerPress(corner);
  EXPECT_EQ(game().globalMc.get(), item(5));
  EXPECT_EQ(rt.stage().dragging(), item(5));
  rt.pointerRelease(corner);
  wait(300);
  // An empty box takes nothing.
  rt.pointerPress(obj("inventary/box3")->globalBounds().centre());
  EXPECT_FALSE(game().clicked);
  rt.pointerRelease(obj("inventary/box3")->globalBounds().centre());
}

}  // namespace
}  // namespace et
