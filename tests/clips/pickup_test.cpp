/*
 * Clicks objects that can be taken and checks three places that must agree: the flags in the
 * record, the panel's list and the order of writes in the log. Other tests follow the holder, the
 * clip around the objects, which stays put or moves on depending on what is left in it. Flags set
 * before start() stand for an earlier visit, and leaving a scene and coming back shows that the
 * result is rebuilt from the record.
 */
#include <algorithm>

#include "clip_fixture.h"

namespace et {
namespace {
using testing::SceneClipTest;

// A string that is not found gives v.size(), which is greater than any real position, so the order
// check means something only together with the counts of 1 tested before it.
std::ptrdiff_t indexOf(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) - v.begin();
}

TEST_F(SceneClipTest, DoubleClickOnAPickupAddsOneItem) {
  start();
  DisplayObject* key = obj("key/obj");
  ASSERT_TRUE(key->visible());
  EXPECT_TRUE(key->handCursor());
  // Taken once, before the first click hides the object, so that both clicks land on the same
  // spot.
  const Point at = driver.reachablePoint(*key).value();
  driver.click(at);
  driver.click(at);
  EXPECT_TRUE(record.t[7]);
  EXPECT_TRUE(record.i[7]);
  EXPECT_EQ(collected("i7"), 1);
  EXPECT_EQ(log.count("i7"), 1);
  EXPECT_EQ(log.count("t7"), 1);
  EXPECT_LT(indexOf(log.writes, "t7"), indexOf(log.writes, "i7")) << "taken flag first";
  EXPECT_FALSE(key->visible());
  EXPECT_FALSE(key->hasListeners(PointerType::Click)) << "gone in the same step";
  // Even a click that gets past the lock and the hiding finds nobody listening.
  PointerEvent e;
  e.type = PointerType::Click;
  e.target = key->handle();
  // Dispatching straight to the object skips hit testing and the lock, leaving the removed
  // listener as the only protection against a second item.
  key->dispatch(e);
  wait(800);
  EXPECT_EQ(collected("i7"), 1);
  EXPECT_TRUE(obj("inventary/i7")->visible());
}

TEST_F(SceneClipTest, TakenPickupNeverShowsAgain) {
  record.t[7] = true;
  start();
  EXPECT_FALSE(obj("key/obj")->visible());
  EXPECT_FALSE(obj("key/obj")->hasListeners(PointerType::Click));
  EXPECT_FALSE(driver.clickOn("gameMc/key/obj"));
}

TEST_F(SceneClipTest, TakingOneOfTwoObjectsLeavesTheOtherAsItWas) {
  record.h[2] = true;
  start();
  ASSERT_EQ(frameOf("box1d"), 2);
  ASSERT_TRUE(click("box1d/obj1"));
  wait(800);
  EXPECT_TRUE(record.t[4]);
  EXPECT_TRUE(record.i[4]);
  EXPECT_FALSE(record.t[3]);
  EXPECT_FALSE(obj("box1d/obj1")->visible());
  EXPECT_TRUE(obj("box1d/obj")->visible());
  EXPECT_TRUE(obj("box1d/obj")->hasListeners(PointerType::Click));
  EXPECT_EQ(frameOf("box1d"), 2);
  // The restarted game must hide obj1 from the record alone and still offer the other object.
  restart();
  EXPECT_FALSE(obj("box1d/obj1")->visible()) << "a later visit";
  ASSERT_TRUE(click("box1d/obj"));
  EXPECT_TRUE(record.t[3]);
}

TEST_F(SceneClipTest, HolderMovesToItsEmptiedFrameOnceBothAreTaken) {
  struct Case {
    const char* what;
    std::vector<int> takenBefore;
    std::vector<const char*> clicks;
    int frame;
  };
  const std::vector<Case> cases = {
      {"nothing taken", {}, {}, 4},
      {"first of two", {}, {"obj"}, 4},
      {"second of two", {}, {"obj", "obj1"}, 5},
      {"other order", {}, {"obj1", "obj"}, 5},
      {"one taken before", {11}, {"obj1"}, 5},
      {"both taken before", {11, 12}, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record = Gamevar{};
    // These two fill the holder's slots, which puts it on frame 4 with both objects on show. In
    // the fifth case 11 counts obj as taken, so clicking obj1 alone empties the holder and gives
    // frame 5.
    record.h[9] = record.h[10] = true;
    for (int n : c.takenBefore) record.t[static_cast<std::size_t>(n)] = true;
    restart();
    go("pg2");
    for (const char* child : c.clicks) {
      ASSERT_TRUE(click(std::string("boxs2/") + child)) << driver.error();
      wait(800);
    }
    EXPECT_EQ(frameOf("boxs2"), c.frame);
    EXPECT_FALSE(clipAt("boxs2")->playing());
    go("pg1");
    go("pg2");
    EXPECT_EQ(frameOf("boxs2"), c.frame) << "a later visit";
  }
}

TEST_F(SceneClipTest, TakePlaysTheHolderOnToItsLastFrame) {
  record.win[4] = true;
  start();
  go("pg3");
  Clip* holder = clipAt("flapstop");
  ASSERT_EQ(holder->currentFrame(), 4) << "its gate sends it to the frame labelled stop";
  int backToOne = 0;
  // Six steps from frame 4 could run 5, 1, 2, 3, 4, 5 and end on the expected number, so a script
  // on frame 1 counts any trip round.
  holder->addFrameScript(1, [&backToOne] { ++backToOne; });
  ASSERT_TRUE(click("flapstop/obj"));
  EXPECT_TRUE(record.t[9]);
  EXPECT_TRUE(holder->playing());
  frames(6);
  EXPECT_EQ(holder->currentFrame(), 5);
  EXPECT_FALSE(holder->playing());
  EXPECT_EQ(backToOne, 0) << "it stops on its last frame instead of going round";
  go("pg1");
  go("pg3");
  EXPECT_EQ(frameOf("flapstop"), 5) << "taken before: straight to the last frame";
}

}  // namespace
}  // namespace et
