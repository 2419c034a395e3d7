/*
 * Drives clips through a full Runtime and checks how the timeline creates, keeps and destroys
 * children, which frame actions run and in what order, and how playback advances with the clock. A
 * test adds symbols to the library, instantiates one with setRoot or createChild, then moves it
 * with goto calls or by running the clock. Symbols whose linkage is "log" get a FrameLogger that
 * writes into the fixture's log, so the order of frame actions can be compared as a list of
 * strings. Symbols must be in the library before the clip that uses them is created.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/debug_check.h"

namespace et {
namespace {
using namespace et::testing;

class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so it has to be replaced before the fixture goes away; TearDown does
    // that. Members are destroyed in reverse order, so debug and log are gone before rt, and a
    // message sent while rt is being destroyed would otherwise land in a dead vector.
    setDebugSink([this](const std::string& m) { debug.push_back(m); });
    rt.behaviours().add(
        "log", [this](Clip& c, const Params&) { return std::make_unique<FrameLogger>(c, log); });
  }
  void TearDown() override { setDebugSink({}); }
  // Takes the symbol by value, so a test that passes an lvalue keeps its own copy and later edits
  // to it do not reach the library.
  void add(Symbol s) { rt.library().add(std::move(s)); }

  Runtime rt;
  std::vector<std::string> log;
  std::vector<std::string> debug;
};

TEST_F(ClipTest, KeptChildKeepsStateAndReenteringChildIsNew) {
  Symbol leaf = symbol("leaf", 5);
  leaf.stops = {1};
  add(leaf);
  Symbol root = symbol("root", 6);
  root.stops = {1};
  // The span 1 to 3 includes both ends: frame 3 still shows the door, frame 5 does not.
  root.placements.push_back(place("door", "leaf", 1, 3));
  add(root);

  Clip* r = rt.setRoot("root");
  Clip* door = r->child("door")->asClip();
  // Moves the door off its starting frame, so a kept instance (frame 4) can be told from a
  // re-created one (frame 1).
  door->gotoAndStop(4);
  Handle<Clip> first(door);

  r->gotoAndStop(3);  // still inside the span: same instance, same state
  ASSERT_TRUE(first);
  EXPECT_EQ(first->currentFrame(), 4);

  r->gotoAndStop(5);  // out of the span: destroyed
  EXPECT_FALSE(first);
  EXPECT_EQ(r->child("door"), nullptr);

  r->gotoAndStop(2);  // back in: a new instance on its frame 1
  Clip* again = r->child("door")->asClip();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->currentFrame(), 1);
}

TEST_F(ClipTest, ChildRemovedByCodeStaysAwayForTheRestOfItsSpan) {
  add(symbol("leaf"));
  Symbol root = symbol("root", 6);
  root.stops = {1};
  root.placements.push_back(place("item", "leaf", 1, 4));
  add(root);
  Clip* r = rt.setRoot("root");
  // Frame 3 lies in the same span 1 to 4, so the timeline must not bring the item back there.
  // Going to frame 6 leaves the span, and only then does the return to frame 1 count as a fresh
  // entry that creates a new item.
  r->destroyChild(r->child("item"));
  r->gotoAndStop(3);
  EXPECT_EQ(r->child("item"), nullptr);
  r->gotoAndStop(6);
  r->gotoAndStop(1);
  EXPECT_NE(r->child("item"), nullptr);
}

TEST_F(ClipTest, FrameActionsRunChildrenFirstThenTheClip) {
  Symbol grand = symbol("grand");
  grand.linkage = "log";
  add(grand);
  Symbol mid = symbol("mid");
  mid.linkage = "log";
  mid.placements.push_back(place("g", "grand", 1, 1));
  add(mid);
  Symbol root = symbol("root", 2);
  root.linkage = "log";
  root.stops = {1, 2};
  // Both instances of mid start on frame 2, with depth 1 for a and 2 for b, so a and its child g
  // come first in the log. The grandchild has the same name in both, which is why "g:1" is
  // expected twice.
  root.placements.push_back(place("a", "mid", 2, 2, 1));
  root.placements.push_back(place("b", "mid", 2, 2, 2));
  add(root);

  Clip* r = rt.setRoot("root");
  // Drops whatever setRoot logged, leaving only the actions caused by the jump to frame 2.
  log.clear();
  r->gotoAndStop(2);
  // Newly created descendants first, children before parents, siblings bottom to top.
  EXPECT_EQ(log, (std::vector<std::string>{"g:1", "a:1", "g:1", "b:1", "root:2"}));
}

TEST_F(ClipTest, ActionOfAClipThatLeftItsFrameIsSkipped) {
  Symbol child = symbol("child", 3);
  child.linkage = "log";
  child.stops = {1};
  add(child);
  Symbol root = symbol("root", 2);
  root.stops = {1, 2};
  root.placements.push_back(place("c", "child", 2, 2));
  add(root);
  Clip* r = rt.setRoot("root");
  // The script runs as part of the root's own frame action, after the child's, so the child has
  // already logged frame 1 when it is sent to frame 3.
  r->addFrameScript(2, [r] { r->child("c")->asClip()->gotoAndStop(3); });
  // The child's frame-1 action runs first, then the parent's script moves it on.
  log.clear();
  r->gotoAndStop(2);
  EXPECT_EQ(log, (std::vector<std::string>{"c:1", "c:3"}));

  // Now a stale one: a sibling below jumps the child above before its frame-1 action runs.
  Symbol root2 = symbol("root2", 2);
  root2.stops = {1, 2};
  // The kicker has the lower depth, so its frame-1 action comes before that of "second". It moves
  // "second" to frame 2 while that clip's frame-1 action is still waiting, and the waiting action
  // must then be dropped. Placements name their symbols, so kicker and its behaviour can be
  // registered after root2 as long as that happens before setRoot.
  root2.placements.push_back(place("first", "kicker", 2, 2, 1));
  root2.placements.push_back(place("second", "child", 2, 2, 2));
  add(root2);
  Symbol kicker = symbol("kicker");
  kicker.linkage = "kicker";
  add(kicker);
  rt.behaviours().add("kicker", [](Clip& c, const Params&) {
    struct Kicker : Behaviour {
      explicit Kicker(Clip& cl) : Behaviour(cl) {
        onFrame(1, [&cl] { cl.parent()->child("second")->asClip()->gotoAndStop(2); });
      }
    };
    return std::make_unique<Kicker>(c);
  });
  Clip* r2 = rt.setRoot("root2");
  log.clear();
  r2->gotoAndStop(2);
  EXPECT_EQ(log, (std::vector<std::string>{"second:2"}));  // "second:1" was stale
}

TEST_F(ClipTest, PlayingClipWrapsAndStopMarkStops) {
  Symbol loop = symbol("loop", 3);
  add(loop);
  Symbol once = symbol("once", 4);
  // A stop on frame 3 of 4 halts the clip there: it steps to 2, then 3, and the remaining two
  // ticks leave it alone. The loop clip has no stops, so it goes from 3 back to 1.
  once.stops = {3};
  add(once);
  Symbol root = symbol("root");
  root.placements.push_back(place("loop", "loop", 1, 1));
  root.placements.push_back(place("once", "once", 1, 1));
  add(root);
  Clip* r = rt.setRoot("root");
  Clip* l = r->child("loop")->asClip();
  Clip* o = r->child("once")->asClip();
  EXPECT_TRUE(l->playing());
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // One frame lasts 1000/24 ms, so each pass of the loop expects exactly one advance.
    rt.clock().runFor(1000.0 / 24);
    seen.push_back(l->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
  EXPECT_EQ(o->currentFrame(), 3);
  EXPECT_FALSE(o->playing());
}

TEST_F(ClipTest, ClipsStartedDuringATickStillMoveOneFramePerTick) {
  // Frame 2 of the outer clip places a playing child: the tick that enters it must not queue a
  // second tick beside the one the new child asked for.
  add(symbol("spinner", 2));
  Symbol outer = symbol("outer", 4);
  // The inner clip lives on frames 2 to 4, so it is destroyed on each wrap to frame 1 and created
  // again on ticks 1, 5 and 9. A doubled tick would show up as a skipped frame in the list.
  outer.placements.push_back(place("inner", "spinner", 2, 4));
  add(outer);
  Clip* o = rt.createChild(rt.stage(), "outer", "outer");
  std::vector<int> frames;
  for (int i = 0; i < 12; ++i) {
    rt.clock().runFor(1000.0 / 24);
    frames.push_back(o->currentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1}));
  // However many clips are playing, at most one entry may be waiting in the clock.
  EXPECT_LE(rt.clock().size(), 1u);
}

TEST_F(ClipTest, NewClipPlaysUnlessSingleFrameOrStoppedOnFrameOne) {
  Symbol one = symbol("one");
  Symbol many = symbol("many", 5);
  Symbol held = symbol("held", 5);
  held.stops = {1};
  add(one);
  add(many);
  add(held);
  EXPECT_FALSE(rt.createChild(rt.stage(), "one")->playing());
  EXPECT_TRUE(rt.createChild(rt.stage(), "many")->playing());
  EXPECT_FALSE(rt.createChild(rt.stage(), "held")->playing());
}

TEST_F(ClipTest, GotoCurrentFrameChangesNothingAndMissingFramesAreReported) {
  Symbol s = symbol("s", 4);
  s.linkage = "log";
  s.stops = {1};
  s.labels = {{"open", 3}};
  add(s);
  Clip* c = rt.createChild(rt.stage(), "s", "s");
  log.clear();
  // The clip is already on frame 1, so its frame action must not run again. The gotoAndPlay that
  // follows only turns playing on.
  c->gotoAndStop(1);
  EXPECT_TRUE(log.empty());
  c->gotoAndPlay(1);
  EXPECT_TRUE(c->playing());
  EXPECT_TRUE(log.empty());

  c->gotoAndStop("open");
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_EQ(c->currentLabel(), "open");
  c->gotoAndStop(4);
  EXPECT_EQ(c->currentLabel(), "open");  // latest label at or before the frame

  debug.clear();
  // Three bad targets: beyond the last frame, an unknown label, and 0, which is below the first
  // frame. Each leaves the clip on frame 4 and sends one debug message.
  c->gotoAndStop(9);
  c->gotoAndStop("nowhere");
  c->gotoAndPlay(0);
  EXPECT_EQ(c->currentFrame(), 4);
  EXPECT_EQ(debug.size(), 3u);
}

TEST_F(ClipTest, KeyframesDriveUntilCodeTakesAPropertyOver) {
  add(symbol("leaf"));
  Symbol root = symbol("root", 5);
  root.stops = {1};
  Placement p = place("m", "leaf", 1, 5);
  p.keys[0].x = 0;
  p.keys[0].y = 10;
  // Tweens from the key on frame 1 to the one on frame 5. Frame 3 is (3 - 1) / (5 - 1) = 0.5 of
  // the way, giving x = 50 and y = 10 + 0.5 * 40 = 30.
  p.keys[0].tween = true;
  Keyframe k;
  k.frame = 5;
  k.x = 100;
  k.y = 50;
  p.keys.push_back(k);
  root.placements.push_back(p);
  add(root);
  Clip* r = rt.setRoot("root");
  DisplayObject* m = r->child("m");
  r->gotoAndStop(3);
  EXPECT_DOUBLE_EQ(m->x(), 50);
  EXPECT_DOUBLE_EQ(m->y(), 30);
  // Takes over y alone. At frame 5 the keyframe still sets x to 100, but its y of 50 is ignored
  // and 7 stays.
  m->setY(7);
  r->gotoAndStop(5);
  EXPECT_DOUBLE_EQ(m->x(), 100);
  EXPECT_DOUBLE_EQ(m->y(), 7);
}

TEST_F(ClipTest, TimelineChildrenStackByDepthUnderCodeChildren) {
  add(symbol("leaf"));
  Symbol root = symbol("root", 2);
  root.stops = {1};
  root.placements.push_back(place("low", "leaf", 1, 2, 1));
  // Listed before "mid" although its depth is greater, so the expected order can only come from
  // sorting by depth.
  root.placements.push_back(place("high", "leaf", 2, 2, 3));
  root.placements.push_back(place("mid", "leaf", 2, 2, 2));
  add(root);
  Clip* r = rt.setRoot("root");
  // Added by code before "mid" and "high" exist; both must still be inserted beneath it when frame
  // 2 creates them.
  r->addChild(std::make_unique<DisplayObject>("flying"));
  r->gotoAndStop(2);
  std::vector<std::string> order;
  for (const auto& c : r->children()) order.push_back(c->name());
  EXPECT_EQ(order, (std::vector<std::string>{"low", "mid", "high", "flying"}));
}

}  // namespace
}  // namespace et
