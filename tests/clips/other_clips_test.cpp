/*
 * Drives clip behaviours inside the running fixture game: a clue viewer, hotspots and decorations,
 * palette clips, the intro overlay and the inspection window. A test starts the game, goes to the
 * page that holds its clip, then clicks or runs the clock to an exact frame and checks the input
 * lock and the flags there. The record and the store are shared with the clips, so tests write to
 * them directly to set a starting state. Waits for a frame carry a time limit, so a clip that
 * never arrives fails the test instead of hanging it.
 */
#include "clip_fixture.h"

namespace et {
namespace {
using testing::SceneClipTest;

TEST_F(SceneClipTest, ClueViewerSetsItsClueOnFrame20) {
  start();
  go("pg4");
  Clip* viewer = clipAt("viewer");
  DisplayObject* m = obj("viewer/m");
  const Point at = driver.reachablePoint(*m).value();
  // The second round proves that closing returns the viewer to a state from which it can open
  // again.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    // Cleared in both record and store, so the second round cannot pass on values left by the
    // first.
    record.clue[8] = false;
    log.inner.clear();
    driver.click(at);
    EXPECT_EQ(viewer->currentFrame(), 2);
    EXPECT_TRUE(locked());
    ASSERT_TRUE(rt.clock().runUntil([&] { return viewer->currentFrame() == 10; }, 1000));
    // Half way: no listener, so nothing could close it even past the lock.
    EXPECT_FALSE(m->hasListeners(PointerType::Click));
    ASSERT_TRUE(rt.clock().runUntil([&] { return viewer->currentFrame() == 19; }, 1000));
    EXPECT_FALSE(locked());
    // The lock is released on frame 19, one frame before the clue is set; the pair of checks pins
    // each to its own frame.
    EXPECT_FALSE(record.clue[8]);
    ASSERT_TRUE(rt.clock().runUntil([&] { return viewer->currentFrame() == 20; }, 100));
    EXPECT_FALSE(viewer->playing());
    EXPECT_TRUE(record.clue[8]);
    EXPECT_TRUE(stored("Clue8_Saw"));
    frames(10);
    EXPECT_EQ(viewer->currentFrame(), 20) << "rests open";
    driver.click(at);
    EXPECT_TRUE(viewer->playing());
    ASSERT_TRUE(rt.clock().runUntil([&] { return viewer->currentFrame() == 21; }, 100));
    // Closing mirrors opening: locked from frame 21, released on 39, at rest on 1.
    EXPECT_TRUE(locked());
    ASSERT_TRUE(rt.clock().runUntil([&] { return viewer->currentFrame() == 39; }, 1000));
    EXPECT_FALSE(locked());
    ASSERT_TRUE(rt.clock().runUntil([&] { return viewer->currentFrame() == 1; }, 100));
    EXPECT_FALSE(viewer->playing());
    EXPECT_TRUE(m->hasListeners(PointerType::Click)) << "armed again";
  }
}

TEST_F(SceneClipTest, TransparentHotspotIsStillClickableAndRoutesByName) {
  start();
  DisplayObject* hotspot = obj("pg2");
  // Zero alpha hides the hotspot but must not take it out of hit testing.
  EXPECT_EQ(hotspot->alpha(), 0);
  EXPECT_TRUE(hotspot->handCursor());
  ASSERT_TRUE(click("pg2")) << driver.error();
  EXPECT_EQ(clip().currentLabel(), "pg2");
}

TEST_F(SceneClipTest, InertClipsLetThePointerThrough) {
  struct Case {
    const char* what;
    Point at;
    const char* scene;  // where the click leads
  };
  start();
  // Positions are measured before the first click, because each click leads away from this page;
  // the loop goes back to pg1 before every case.
  const Bounds self = obj("decoself")->globalBounds();
  const Bounds inner = obj("decoself/pg4")->globalBounds();
  const std::vector<Case> cases = {
      {"through a decoration to the hotspot below", obj("pg6")->globalBounds().centre(), "pg6"},
      {"a self-only decoration's own area, to the hotspot below",
       {self.left + 5, self.top + 5},
       "pg5"},
      {"a self-only decoration's child", inner.centre(), "pg4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    go("pg1");
    driver.click(c.at);
    EXPECT_EQ(clip().currentLabel(), c.scene);
  }
  go("pg1");
  // Switching off both flags lets clicks through the whole decoration. Switching off just the
  // clip's own flag leaves its children clickable, which is why the inner pg4 still answers.
  EXPECT_FALSE(obj("deco")->mouseEnabled());
  EXPECT_FALSE(obj("deco")->mouseChildren());
  EXPECT_FALSE(obj("decoself")->mouseEnabled());
  EXPECT_TRUE(obj("decoself")->mouseChildren());
}

TEST_F(SceneClipTest, PaletteClipShowsTheRunsLook) {
  for (int palno = 1; palno <= 5; ++palno) {
    SCOPED_TRACE(palno);
    // Set before the restart, so that the clips are built with this look.
    record.palno = palno;
    restart();
    go("pg4");
    EXPECT_EQ(frameOf("pal"), palno);
    EXPECT_FALSE(clipAt("pal")->playing());
    // One built with the engine itself, before the engine has found its record.
    EXPECT_EQ(frameOf("palall"), palno);
  }
  // One past the last look: both clips fall back to frame 1, and each reports the bad number.
  record.palno = 6;
  restart();
  go("pg4");
  EXPECT_EQ(frameOf("pal"), 1);
  EXPECT_EQ(frameOf("palall"), 1);
  ASSERT_EQ(debugLines.size(), 2u) << "one line for each";
  for (const auto& line : debugLines) EXPECT_NE(line.find("palno 6"), std::string::npos) << line;
  debugLines.clear();
}

TEST_F(SceneClipTest, IntroOverlayWaitsForItsButtonThenRemovesItself) {
  start();
  go("pg5");
  Clip* intro = clipAt("conshet");
  // The overlay deletes itself at the end, so the final wait asks this handle and leaves the raw
  // pointer alone.
  Handle<Clip> h(intro);
  EXPECT_TRUE(intro->playing());
  ASSERT_TRUE(rt.clock().runUntil([&] { return intro->currentFrame() == 50; }, 5000));
  // The lock is not counted, so the intro's own release on frame 102 also lifts this one.
  record.enablefalse();  // something else locks meanwhile
  ASSERT_TRUE(rt.clock().runUntil([&] { return intro->currentFrame() == 101; }, 5000));
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return intro->currentFrame() == 102; }, 100));
  EXPECT_FALSE(intro->playing());
  EXPECT_FALSE(locked());
  frames(24);
  EXPECT_EQ(intro->currentFrame(), 102) << "waits";
  ASSERT_TRUE(click("conshet/con")) << driver.error();
  EXPECT_EQ(intro->currentFrame(), 103);
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return intro->currentFrame() == 133; }, 5000));
  EXPECT_TRUE(locked());
  ASSERT_TRUE(rt.clock().runUntil([&] { return intro->currentFrame() == 134; }, 100));
  EXPECT_FALSE(locked());
  // Removal must release the lock as well, or the game would stay blocked with no overlay left to
  // free it.
  record.enablefalse();  // locked again just before the end
  ASSERT_TRUE(rt.clock().runUntil([&] { return !h; }, 100));
  EXPECT_FALSE(locked());
  EXPECT_EQ(obj("conshet"), nullptr);
  EXPECT_EQ(clip().currentLabel(), "pg5");
}

TEST_F(SceneClipTest, ATapOnTheIntroWhileItTypesFinishesTheTypingOnly) {
  start();
  go("pg5");
  Clip* intro = clipAt("conshet");
  ASSERT_TRUE(rt.clock().runUntil([&] { return intro->currentFrame() == 100; }, 5000));
  EXPECT_TRUE(intro->visible());
  // On the button itself, which is already drawn but not yet waiting.
  driver.press({400, 230});
  // Press and release together end the typing. They must not also count as the button's click,
  // which would move the clip on to 103.
  driver.release({400, 230});
  EXPECT_EQ(intro->currentFrame(), 102);
  EXPECT_FALSE(intro->playing());
  EXPECT_FALSE(locked());
  frames(12);
  EXPECT_EQ(intro->currentFrame(), 102) << "the same tap does not put it away";
  ASSERT_TRUE(click("conshet/con")) << driver.error();
  EXPECT_EQ(intro->currentFrame(), 103);
}

TEST_F(SceneClipTest, InspectionWindowStopsOnItsClosedFrameAndRecordsItsClueFrames) {
  start();
  Clip* window = game().window();
  frames(12);
  EXPECT_EQ(window->currentFrame(), 1);
  EXPECT_FALSE(window->playing());
  struct Case {
    int frame;
    int clue;  // 0: none
  };
  for (const Case& c : std::vector<Case>{{2, 0}, {5, 3}, {4, 1}}) {
    SCOPED_TRACE(c.frame);
    // Emptied for each case, so a clue recorded by an earlier frame cannot hide a missing or extra
    // one.
    record.clue = {};
    log.inner.clear();
    window->gotoAndStop(c.frame);
    // Checks all ten clues, not just the expected one. With clue 0 no index matches, so every flag
    // must stay false.
    for (int n = 1; n <= Gamevar::kClues; ++n)
      EXPECT_EQ(record.clue[static_cast<std::size_t>(n)], n == c.clue) << n;
    if (c.clue) {
      EXPECT_TRUE(stored(Gamevar::clueName(c.clue)));
    }
    // Back to the closed frame, so that each case enters its frame from there.
    window->gotoAndStop(1);
  }
}

}  // namespace
}  // namespace et
