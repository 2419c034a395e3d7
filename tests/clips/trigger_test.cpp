/*
 * Taps the hotspots of clips that open once and stay open, and checks that the opened flag is
 * stored once and survives a new visit. The tap sets the flag, drops the listener and starts the
 * clip in the same step, so a second tap has nothing to act on. An item inside becomes available
 * at the end frame and depends on its own taken flag from then on.
 */
#include "clip_fixture.h"

namespace et {
namespace {
using testing::SceneClipTest;

TEST_F(SceneClipTest, OpenedTriggerIgnoresASecondTap) {
  struct Case {
    const char* clip;
    int flag;
    int framesBetween;  // display frames between the taps
    int end;
  };
  const std::vector<Case> cases = {
      {"lid", 3, 0, 2},      // two-frame: the hotspot is still there on the end frame
      {"curtain", 2, 2, 5},  // frame-1-only: a second start would send it back to frame 2
      {"flap", 1, 1, 5},     // animated: the lock covers it as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    record = Gamevar{};
    log.writes.clear();
    restart();
    go("pg3");
    const std::string path = c.clip;
    const std::string flag = Gamevar::openedName(c.flag);
    Clip* trigger = clipAt(path);
    DisplayObject* m = obj(path + "/m");
    EXPECT_TRUE(m->handCursor());
    // Computed before the first tap so that the second hits the same place, whatever the clip
    // shows by then.
    const Point at = driver.reachablePoint(*m).value();
    driver.click(at);
    EXPECT_TRUE(record.win[static_cast<std::size_t>(c.flag)]);
    EXPECT_TRUE(stored(flag));
    EXPECT_EQ(trigger->currentFrame(), 2);
    EXPECT_FALSE(m->hasListeners(PointerType::Click));
    frames(c.framesBetween);
    const int before = trigger->currentFrame();
    const bool playing = trigger->playing();
    // Frees the input by hand, so that a second tap is refused for want of a listener and not
    // because of the lock.
    record.enabletrue();  // even with input free
    driver.click(at);
    // Compares with the state just before the tap, as a restart would jump the curtain back to
    // frame 2.
    EXPECT_EQ(trigger->currentFrame(), before);
    EXPECT_EQ(trigger->playing(), playing);
    frames(12);
    EXPECT_EQ(trigger->currentFrame(), c.end);
    EXPECT_FALSE(trigger->playing());
    EXPECT_EQ(log.count(flag), 1);
    // A new game built from the same record has to show the opened state with no tap at all.
    restart();
    go("pg3");
    EXPECT_EQ(frameOf(path), c.end) << "a later visit";
    EXPECT_FALSE(obj(path + "/m")->hasListeners(PointerType::Click));
  }
}

// The opening runs locked on 2 and 3, is free on 4 and rests on 5, where the item can be clicked.
TEST_F(SceneClipTest, AnimatedTriggerLocksWhileItOpensAndArmsItsItem) {
  start();
  go("pg3");
  Clip* flap = clipAt("flap");
  ASSERT_TRUE(click("flap/m"));
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return flap->currentFrame() == 3; }, 100));
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return flap->currentFrame() == 4; }, 100));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return flap->currentFrame() == 5; }, 100));
  EXPECT_FALSE(flap->playing());
  ASSERT_TRUE(click("flap/obj"));
  EXPECT_TRUE(record.t[6]);
  EXPECT_TRUE(record.i[6]);
}

TEST_F(SceneClipTest, ContinuedTriggerOffersItsItemUntilTaken) {
  record.win[1] = true;
  start();
  go("pg3");
  EXPECT_EQ(frameOf("flap"), 5);
  EXPECT_TRUE(obj("flap/obj")->visible());
  EXPECT_TRUE(obj("flap/obj")->hasListeners(PointerType::Click));
  record.t[6] = true;
  go("pg1");
  go("pg3");
  EXPECT_FALSE(obj("flap/obj")->visible());
}

}  // namespace
}  // namespace et
