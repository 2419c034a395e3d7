#include <gtest/gtest.h>

#include "fixtures.h"

namespace et {
namespace {
using namespace et::testing;

class InputTest : public ::testing::Test {
 protected:
  Stage& stage() { return rt.stage(); }
  Runtime rt;
};

TEST_F(InputTest, HitTestingObeysVisibilityScaleAndMouseFlags) {
  DisplayObject* below = square(stage(), "below", 0, 0, 100);
  DisplayObject* top = square(stage(), "top", 0, 0, 100);
  DisplayObject* child = square(*top, "child", 0, 0, 50);
  // Lies inside child, top and below at once, so each case shows which of the three wins.
  const Point p{25, 25};
  struct Case {
    const char* what;
    std::function<void()> setup;
    DisplayObject* expected;
  };
  const std::vector<Case> cases = {
      {"innermost wins", [] {}, child},
      {"alpha 0 is still hit", [&] { top->setAlpha(0); }, child},
      {"invisible is not hit", [&] { top->setVisible(false); }, below},
      {"zero scale is not hit", [&] { top->setScaleX(0); }, below},
      {"mouseEnabled off: own graphics fall through, child still hit",
       [&] { top->setMouseEnabled(false); }, child},
      {"mouseChildren off: child hit counts as the parent", [&] { top->setMouseChildren(false); },
       top},
      {"both off: transparent",
       [&] {
         top->setMouseEnabled(false);
         top->setMouseChildren(false);
       },
       below},
  };
  for (const Case& c : cases) {
    // The cases share one set of objects, so every property that a setup may change is put back
    // first; otherwise one case would leak into the next.
    top->setAlpha(1);
    top->setVisible(true);
    top->setScaleX(1);
    top->setMouseEnabled(true);
    top->setMouseChildren(true);
    c.setup();
    EXPECT_EQ(stage().hitTest(p), c.expected) << c.what;
  }
  top->setMouseEnabled(false);
  // The child ends at 50, so only top's own graphics cover this point, and with those disabled the
  // hit falls through to below.
  EXPECT_EQ(stage().hitTest({75, 75}), below) << "outside the child, own graphics disabled";
  EXPECT_EQ(stage().hitTest({500, 400}), &stage());
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
  DisplayObject* a = square(stage(), "a", 0, 0, 50);
  square(stage(), "b", 100, 0, 50);
  int clicks = 0;
  a->on(PointerType::Click, [&](PointerEvent&) { ++clicks; });
  rt.pointerPress({10, 10});
  // Released over b, so no click. The second pair moves within a and counts once; the third starts
  // on b and ends on a, and again gives none.
  rt.pointerRelease({110, 10});
  EXPECT_EQ(clicks, 0);
  rt.pointerPress({10, 10});
  rt.pointerRelease({20, 20});
  EXPECT_EQ(clicks, 1);
  rt.pointerPress({110, 10});
  rt.pointerRelease({10, 10});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EventsBubbleToStageAndStageHearsEveryPress) {
  DisplayObject* parent = square(stage(), "parent", 0, 0, 100);
  // The event's target is this unnamed square, as "stage<-" with nothing after it shows, while
  // namedTarget() climbs to the nearest ancestor with a name, here the parent.
  square(*parent, "", 10, 10, 20);  // unnamed art inside a named button
  std::vector<std::string> heard;
  parent->on(PointerType::Press,
             [&](PointerEvent& e) { heard.push_back("parent<-" + e.namedTarget()->name()); });
  stage().on(PointerType::Press,
             [&](PointerEvent& e) { heard.push_back("stage<-" + e.target->name()); });
  stage().on(PointerType::Release, [&](PointerEvent&) { heard.push_back("stage release"); });
  stage().on(PointerType::Click, [&](PointerEvent&) { heard.push_back("stage click"); });
  rt.pointerPress({15, 15});
  rt.pointerRelease({15, 15});
  rt.pointerPress({500, 400});  // nothing there: the stage itself is the target
  EXPECT_EQ(heard, (std::vector<std::string>{"parent<-parent", "stage<-", "stage release",
                                             "stage click", "stage<-stage"}));
}

TEST_F(InputTest, OverOutAndLeave) {
  DisplayObject* a = square(stage(), "a", 0, 0, 50);
  std::vector<std::string> seen;
  a->on(PointerType::Over, [&](PointerEvent&) { seen.push_back("over"); });
  a->on(PointerType::Out, [&](PointerEvent&) { seen.push_back("out"); });
  stage().on(PointerType::Leave, [&](PointerEvent&) { seen.push_back("leave"); });
  a->setHandCursor(true);
  rt.pointerMove({10, 10});
  EXPECT_TRUE(stage().wantsHandCursor());
  // Still inside a, so no second "over" is expected. Leaving then sends "out" to a before "leave"
  // goes to the stage, and the hand cursor is dropped.
  rt.pointerMove({20, 20});
  rt.pointerLeave();
  EXPECT_FALSE(stage().wantsHandCursor());
  EXPECT_EQ(seen, (std::vector<std::string>{"over", "out", "leave"}));
}

TEST_F(InputTest, DragKeepsThePressOffsetInTheParentsCoordinates) {
  DisplayObject* panel = square(stage(), "panel", 100, 100, 10);
  panel->setScale(2);
  DisplayObject* item = square(*panel, "item", 10, 10, 10);
  item->on(PointerType::Press, [&](PointerEvent&) { stage().startDrag(*item); });
  stage().on(PointerType::Release, [&](PointerEvent&) { stage().stopDrag(); });
  rt.pointerPress({125, 125});  // item local (2.5, 2.5): offset (-2.5, -2.5) in panel space
  rt.pointerMove({225, 165});
  // The pointer is at ((225 - 100) / 2, (165 - 100) / 2) = (62.5, 32.5) in panel space; adding the
  // offset of -2.5 gives (60, 30).
  EXPECT_DOUBLE_EQ(item->x(), 60);
  EXPECT_DOUBLE_EQ(item->y(), 30);
  rt.pointerRelease({225, 165});
  // The drag ended with the release, so this move must leave the item where it is.
  rt.pointerMove({300, 300});
  EXPECT_DOUBLE_EQ(item->x(), 60);
}

TEST_F(InputTest, ListenerThatDestroysItsObjectStopsTheBubbleSafely) {
  DisplayObject* a = square(stage(), "a", 0, 0, 50);
  DisplayObject* inner = square(*a, "inner", 0, 0, 10);
  int stageHeard = 0;
  // Destroying a also destroys inner, the object whose listeners are being called. The second
  // listener on inner must then be skipped, yet the stage, which is still alive, has to hear the
  // press exactly once.
  inner->on(PointerType::Press, [&](PointerEvent&) { stage().destroyChild(a); });
  inner->on(PointerType::Press, [&](PointerEvent&) { ADD_FAILURE() << "ran on a dead object"; });
  stage().on(PointerType::Press, [&](PointerEvent&) { ++stageHeard; });
  rt.pointerPress({5, 5});
  EXPECT_EQ(stage().find("a"), nullptr);
  EXPECT_EQ(stageHeard, 1);
}

}  // namespace
}  // namespace et

namespace et {
namespace {
using namespace et::testing;

// A small pressable "item" (20 × 20 at 100, 100), a painted pressable neighbour touching it on
// the right, and a plain decoration below; a press that catches nothing pressable takes the
// nearest pressable object within reach.
TEST(FingerReachTest, APressBesideSomethingPressableTakesTheNearestOne) {
  Runtime rt;
  DisplayObject* item = square(rt.stage(), "item", 100, 100, 20);
  DisplayObject* neighbour = square(rt.stage(), "neighbour", 126, 100, 30);
  DisplayObject* decor = square(rt.stage(), "decor", 100, 200, 20);
  item->setHandCursor(true);
  neighbour->setHandCursor(true);
  std::vector<std::string> pressed, clicked;
  rt.stage().on(PointerType::Press,
                [&](PointerEvent& e) { pressed.push_back(e.target.get()->name()); });
  rt.stage().on(PointerType::Click,
                [&](PointerEvent& e) { clicked.push_back(e.target.get()->name()); });
  struct Case {
    Point at;
    std::string takes;
  };
  const std::vector<Case> cases = {
      {{92, 110}, "item"},        // 8 px left of it, over nothing
      {{110, 128}, "item"},       // 8 px below it
      {{121, 110}, "item"},       // in the gap, 1 px from the item, 5 from the neighbour
      {{128, 110}, "neighbour"},  // painted neighbour, 8 px from the item: it stays the winner
      {{70, 110}, "stage"},       // 30 px away: out of reach
      {{110, 210}, "decor"},      // on something not pressable, nothing within reach
      {{110, 183}, "stage"},      // 17 px above the decoration, 63 below the item
  };
  for (const Case& c : cases) {
    pressed.clear();
    clicked.clear();
    rt.pointerPress(c.at);
    rt.pointerRelease(c.at);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], c.takes) << c.at.x << "," << c.at.y;
    ASSERT_EQ(clicked.size(), 1u) << "the release reaches the same object";
    EXPECT_EQ(clicked[0], c.takes);
  }
  (void)decor;
}

}  // namespace
}  // namespace et

namespace et {
namespace {
using namespace et::testing;

// A takeable "item" painted only at two corners of its 20 × 20 box (one outlined 3 px past it),
// lying on a pressable holder's painted basin, under a plain painted "cover" that overlaps its
// box's right edge.
TEST(FingerReachTest, AnObjectThatCatchesItsBoxTakesPressesInItsUnpaintedMiddle) {
  Runtime rt;
  DisplayObject* holder = square(rt.stage(), "holder", 0, 0, 300);
  holder->setHandCursor(true);
  auto owned = std::make_unique<DisplayObject>("item");
  Shape ring = box(16, 16, 4, 4);
  ring.stroke = {Color{0, 0, 0, 255}, 6};
  owned->setGraphics({box(0, 0, 4, 4), ring});
  owned->setPosition(100, 100);
  DisplayObject* item = holder->addChild(std::move(owned));
  item->setHandCursor(true);
  item->setCatchesBox(true);
  square(*holder, "cover", 115, 100, 20);
  struct Case {
    Point at;
    std::string takes;
  };
  const std::vector<Case> cases = {
      {{110, 110}, "item"},   // the unpainted middle of its box, over the holder's paint
      {{101, 101}, "item"},   // its own paint
      {{117, 110}, "cover"},  // inside its box, but painted above it: the cover stays the winner
      {{122, 122}, "item"},   // the outline drawn past its shapes' box
      {{90, 110}, "holder"},  // outside its box, on the holder's paint
  };
  for (const Case& c : cases) {
    DisplayObject* got = rt.stage().pressTarget(c.at);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), c.takes) << c.at.x << "," << c.at.y;
  }
  item->setVisible(false);
  EXPECT_EQ(rt.stage().pressTarget({110, 110})->name(), "holder")
      << "a hidden item catches nothing";
}

}  // namespace
}  // namespace et
