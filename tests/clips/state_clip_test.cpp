/*
 * Follows clips whose resting frame is derived from flags in the record, both when a player causes
 * the change and when a saved state is restored. A drag or a direct gotoAndPlay(2) starts a clip,
 * and the clock then steps it while frames and the input lock are compared. Setting the record
 * before restart() or go() imitates a continued game, in which the clip must stand at its end at
 * once. Cases that share a test begin with a fresh Gamevar, so no flag leaks from one to the next.
 */
#include <functional>

#include "clip_fixture.h"

namespace et {
namespace {
using testing::SceneClipTest;

// One finished state: set writes the flags that complete the clip, and end is the frame it must
// rest on when its scene is entered.
struct Finished {
  const char* what;
  std::function<void(Gamevar&)> set;
  const char* scene;
  const char* clip;
  int end;
};

TEST_F(SceneClipTest, ContinuedGameShowsFinishedClipsAtTheirEndWithoutTouchingTheLock) {
  const std::vector<Finished> cases = {
      {"animated", [](Gamevar& r) { r.h[1] = true; }, "pg1", "doors1", 8},
      {"two-frame", [](Gamevar& r) { r.h[2] = true; }, "pg1", "box1d", 2},
      {"frame-1-only", [](Gamevar& r) { r.h[5] = true; }, "pg1", "torts", 6},
      {"complete slots", [](Gamevar& r) { r.h[1] = r.h[2] = r.h[3] = true; }, "pg2", "stars", 2},
      {"slots to a label", [](Gamevar& r) { r.h[9] = r.h[10] = true; }, "pg2", "boxs2", 4},
      {"animated trigger", [](Gamevar& r) { r.win[1] = true; }, "pg3", "flap", 5},
      {"frame-1-only trigger", [](Gamevar& r) { r.win[2] = true; }, "pg3", "curtain", 5},
      {"two-frame trigger", [](Gamevar& r) { r.win[3] = true; }, "pg3", "lid", 2},
  };
  for (const Finished& c : cases) {
    // Tried with the lock both ways, because a clip that ran its normal unlock while being
    // restored would pass with input free and fail only here.
    for (bool lockedBefore : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (lockedBefore ? ", input locked" : ", input free"));
      record = Gamevar{};
      c.set(record);
      restart();
      // The detour makes sure the clip's scene is entered after the lock is set, also for pg1.
      go("pg7");
      if (lockedBefore) record.enablefalse();
      go(c.scene);
      EXPECT_EQ(frameOf(c.clip), c.end);
      EXPECT_FALSE(clipAt(c.clip)->playing());
      EXPECT_EQ(locked(), lockedBefore);
      // Longer than the longest of these clips, eight frames, so any renewed play would show.
      frames(30);
      EXPECT_EQ(frameOf(c.clip), c.end) << "rests there";
      EXPECT_EQ(locked(), lockedBefore);
    }
  }
}

TEST_F(SceneClipTest, FinishedDoorShowsItsHotspotAndItLeadsOn) {
  record.h[1] = true;
  start();
  ASSERT_EQ(frameOf("doors1"), 8);
  ASSERT_TRUE(click("doors1/pg3"));
  EXPECT_EQ(clip().currentLabel(), "pg3");
}

TEST_F(SceneClipTest, AnimatedClipLocksOnFrameTwoAndUnlocksOneFrameBeforeItsEnd) {
  start();
  game().clickFunction(1);
  wait(800);
  ASSERT_FALSE(locked());
  // Found while input is still free; the key could be taken here, so the later click tests the
  // lock and not a bad position.
  const Point keyAt = driver.reachablePoint(*obj("key/obj")).value();
  ASSERT_TRUE(drag(1, "doors1"));
  Clip* door = clipAt("doors1");
  ASSERT_TRUE(record.h[1]) << "the rule fired";
  EXPECT_EQ(door->currentFrame(), 2);
  EXPECT_TRUE(locked());
  // Sized 9 so that the index is the frame number; entries 0 and 1 are never written and stay
  // false.
  std::vector<bool> lockedOn(9);
  for (int f = 2; f <= 8; ++f) {
    // Frame 2 is already showing in the first round, so the wait ends at once there.
    ASSERT_TRUE(rt.clock().runUntil([&] { return door->currentFrame() == f; }, 100)) << f;
    lockedOn[static_cast<std::size_t>(f)] = locked();
    if (f == 4) {
      // A press while it plays reaches nothing.
      driver.click(keyAt);
      EXPECT_FALSE(record.t[7]);
    }
  }
  // Read by index: locked on 2 to 6, free on 7 and 8. The unlock comes one frame before the end.
  EXPECT_EQ(lockedOn,
            std::vector<bool>({false, false, true, true, true, true, true, false, false}));
  EXPECT_FALSE(door->playing());
  frames(20);
  EXPECT_EQ(door->currentFrame(), 8);
  EXPECT_NE(obj("doors1/pg3"), nullptr);
}

TEST_F(SceneClipTest, PartialSlotClipShowsExactlyThePlacedPieces) {
  // The full set 1, 2, 3 is not listed, as it would send the clip to its end frame, where these
  // pieces are no longer the question.
  const std::vector<std::vector<int>> placements = {{}, {1}, {2}, {3}, {1, 3}, {2, 3}};
  for (const auto& placed : placements) {
    SCOPED_TRACE(::testing::PrintToString(placed));
    record = Gamevar{};
    for (int n : placed) record.h[static_cast<std::size_t>(n)] = true;
    restart();
    go("pg2");
    EXPECT_EQ(frameOf("stars"), 1);
    EXPECT_FALSE(clipAt("stars")->playing());
    for (int n = 1; n <= 3; ++n) {
      const bool shown = std::find(placed.begin(), placed.end(), n) != placed.end();
      EXPECT_EQ(obj("stars/obj" + std::to_string(n))->visible(), shown) << n;
    }
    EXPECT_EQ(obj("stars/obj"), nullptr) << "its pickup lies on the end frame";
  }
}

TEST_F(SceneClipTest, FrameOneOnlyClipEndsOnItsLastFrameAfterOnePass) {
  start();
  game().clickFunction(5);
  wait(800);
  ASSERT_TRUE(drag(5, "torts"));
  Clip* torts = clipAt("torts");
  ASSERT_TRUE(record.h[5]);
  ASSERT_EQ(torts->currentFrame(), 2);
  std::vector<int> seen;
  // The limit of 20 keeps a clip that never stops from hanging the test.
  while (torts->playing() && seen.size() < 20) {
    const int before = torts->currentFrame();
    // Waits for a new frame or for play to stop. After 6 the clip wraps to 1 and its gate sends it
    // back to 6 within one step, so only the stop ends the wait and 6 is recorded twice.
    rt.clock().runUntil([&] { return torts->currentFrame() != before || !torts->playing(); }, 100);
    seen.push_back(torts->currentFrame());
    // This protocol leaves input free the whole way, unlike the animated one.
    EXPECT_FALSE(locked());
  }
  // Round once: through its frames, back to frame 1, where the gate sends it to the last.
  EXPECT_EQ(seen, std::vector<int>({3, 4, 5, 6, 6}));
  frames(30);
  EXPECT_EQ(torts->currentFrame(), 6);
  go("pg2");
  go("pg1");
  EXPECT_EQ(frameOf("torts"), 6) << "and on a later visit";
}

TEST_F(SceneClipTest, CompleteSlotClipSendsItsPartnerToEnds) {
  struct Case {
    const char* what;
    std::vector<int> placed;
    int partnerFrame;
  };
  // The slots clip needs both 4 and 6. With 6 alone it is incomplete, so the partner is left on
  // frame 1.
  const std::vector<Case> cases = {
      {"complete", {4, 6}, 6},
      {"one missing", {6}, 1},
      {"none", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record = Gamevar{};
    for (int n : c.placed) record.h[static_cast<std::size_t>(n)] = true;
    restart();
    go("pg2");
    EXPECT_EQ(frameOf("doors2"), c.partnerFrame);
    EXPECT_FALSE(clipAt("doors2")->playing());
    EXPECT_FALSE(locked());
    // The hotspot exists on the end frame only, so its presence confirms what the player can do
    // there.
    EXPECT_EQ(obj("doors2/pg7") != nullptr, c.partnerFrame == 6);
    frames(20);
    EXPECT_EQ(frameOf("doors2"), c.partnerFrame);
  }
}

TEST_F(SceneClipTest, UngatedClipPlaysWithItsLockWhenStartedAndNeverFinishesByItself) {
  record.h[4] = true;  // half its partner's slots: no one restores it
  start();
  go("pg2");
  Clip* door = clipAt("doors2");
  ASSERT_EQ(door->currentFrame(), 1);
  // Stands in for the start that a partner would give. From here 2 to 4 are locked, 5 unlocks and
  // 6 stops.
  door->gotoAndPlay(2);
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return door->currentFrame() == 4; }, 200));
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return door->currentFrame() == 5; }, 100));
  EXPECT_FALSE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return door->currentFrame() == 6; }, 100));
  EXPECT_FALSE(door->playing());
  // Playing to the end wrote nothing that could restore the door, and its partner's slots are
  // still half filled, so a new visit begins at frame 1.
  go("pg1");
  go("pg2");
  EXPECT_EQ(frameOf("doors2"), 1);
}

TEST_F(SceneClipTest, PlacedChildShowsOnlyOnceTheClipIsDone) {
  start();
  go("pg2");
  ASSERT_EQ(frameOf("gate2"), 1);
  EXPECT_FALSE(obj("gate2/objP")->visible()) << "drawn, but not placed yet";
  record.h[11] = true;  // what its rule does before starting it
  // The flag is set before this call because entering frame 2 is when the clip counts as done and
  // shows the child.
  clipAt("gate2")->gotoAndPlay(2);
  EXPECT_EQ(frameOf("gate2"), 2);
  EXPECT_FALSE(clipAt("gate2")->playing());
  EXPECT_TRUE(obj("gate2/objP")->visible());
  go("pg1");
  go("pg2");
  EXPECT_EQ(frameOf("gate2"), 2);
  EXPECT_TRUE(obj("gate2/objP")->visible()) << "a later visit";
}

TEST_F(SceneClipTest, SlotClipInTheWindowSetsItsClueOnFrameTwo) {
  struct Case {
    std::vector<int> placed;
    int frame;
    bool clue;
  };
  // Either piece alone leaves the clip on frame 1 without a clue; only both together reach frame
  // 2, which sets it.
  const std::vector<Case> cases = {{{2}, 1, false}, {{10}, 1, false}, {{2, 10}, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.placed));
    record = Gamevar{};
    // Otherwise a clue stored by an earlier case could be mistaken for this one's.
    log.inner.clear();
    for (int n : c.placed) record.h[static_cast<std::size_t>(n)] = true;
    restart();
    // The slot clip sits on frame 3 of the window, so the window has to be there before it can be
    // looked up.
    game().window()->gotoAndStop(3);
    EXPECT_EQ(frameOf("iner/pencil"), c.frame);
    EXPECT_EQ(record.clue[10], c.clue);
    EXPECT_EQ(stored("Clue10_Saw"), c.clue);
    if (c.frame == 1) {
      // On frame 1 exactly one piece is placed, so front() names the one that must show.
      EXPECT_EQ(obj("iner/pencil/obj2")->visible(), c.placed.front() == 2);
      EXPECT_EQ(obj("iner/pencil/obj10")->visible(), c.placed.front() == 10);
    }
  }
}

}  // namespace
}  // namespace et
