/*
 * Checks the display tree without input or timelines: weak handles, coordinate conversion, bounds,
 * path lookup, child order and the change counter. Each test builds a small tree under a local
 * root, which owns the objects added to it, so the raw pointers last until destroyChild or the end
 * of the test.
 */
#include <gtest/gtest.h>

#include "fixtures.h"

namespace et {
namespace {
using namespace et::testing;

TEST(DisplayObjectTest, HandleGoesEmptyWhenObjectDiesAndSlotReuseDoesNotRevive) {
  DisplayObject root;
  DisplayObject* a = square(root, "a", 0, 0, 10);
  Handle<DisplayObject> h(a);
  ASSERT_TRUE(h);
  root.destroyChild(a);
  EXPECT_FALSE(h);
  // The old handle must stay empty even if this object occupies the same slot, while a handle made
  // from b is valid.
  DisplayObject* b = square(root, "b", 0, 0, 10);  // likely takes the freed slot
  EXPECT_FALSE(h);
  EXPECT_TRUE(Handle<DisplayObject>(b));
}

TEST(DisplayObjectTest, LocalGlobalRoundTripWithRotationAndScale) {
  DisplayObject root;
  DisplayObject* outer = square(root, "outer", 100, 50, 10);
  outer->setRotation(90);
  outer->setScale(2);
  DisplayObject* inner = square(*outer, "inner", 10, 0, 10);
  const Point g = inner->localToGlobal({0, 0});
  // (10, 0) in outer, scaled by 2 and turned a quarter: (0, 20) from outer's origin.
  EXPECT_NEAR(g.x, 100, 1e-9);
  EXPECT_NEAR(g.y, 70, 1e-9);
  const Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayObjectTest, BoundsIncludeHiddenChildrenAndOverlapUsesThem) {
  DisplayObject root;
  DisplayObject* a = square(root, "a", 0, 0, 10);
  DisplayObject* hidden = square(*a, "h", 50, 50, 10);
  hidden->setVisible(false);
  DisplayObject* b = square(root, "b", 55, 55, 10);
  b->setVisible(false);
  // The hidden child covers 50 to 60, which pushes a's right edge from 10 to 60. Square b starts
  // at 55 and overlaps; moved to 70 it is clear.
  const Bounds bounds = a->globalBounds();
  EXPECT_DOUBLE_EQ(bounds.right, 60);
  EXPECT_TRUE(overlaps(*a, *b));
  b->setX(70);
  EXPECT_FALSE(overlaps(*a, *b));
}

TEST(DisplayObjectTest, PathLookupAndNames) {
  DisplayObject root;
  DisplayObject* host = square(root, "host", 0, 0, 1);
  DisplayObject* game = square(*host, "game", 0, 0, 1);
  DisplayObject* door = square(*game, "door", 0, 0, 1);
  EXPECT_EQ(root.find("host/game/door"), door);
  EXPECT_EQ(root.find("host/nothing/door"), nullptr);
  // The path leaves out the root, so it can be passed back to root.find.
  EXPECT_EQ(door->path(), "host/game/door");
  EXPECT_TRUE(host->isAncestorOf(door));
  EXPECT_FALSE(door->isAncestorOf(host));
}

TEST(DisplayObjectTest, ReorderingAndChangeSerial) {
  DisplayObject root;
  DisplayObject* a = square(root, "a", 0, 0, 1);
  square(root, "b", 0, 0, 1);
  const auto before = DisplayObject::changeSerial();
  root.raiseToTop(a);
  EXPECT_EQ(root.children().back().get(), a);
  EXPECT_NE(DisplayObject::changeSerial(), before);
  const auto settled = DisplayObject::changeSerial();
  // Writing an equal value must leave the counter alone.
  a->setX(a->x());  // no real change
  EXPECT_EQ(DisplayObject::changeSerial(), settled);
}

}  // namespace
}  // namespace et
