/*
 * Tests how tweens move the properties of a display object over the runtime's virtual clock. Each
 * test starts a tween on a square, runs the clock forward and checks values, visibility and
 * completion callbacks. Several tests start a second tween or remove the target to see which tween
 * still owns a property and whether its callback runs.
 */
#include <gtest/gtest.h>

#include "fixtures.h"

namespace et {
namespace {
using namespace et::testing;

TEST(TweenTest, FollowsQuadOutAndEndsExactlyAtDuration) {
  Runtime rt;
  DisplayObject* o = square(rt.stage(), "o", 0, 0, 10);
  double completedAt = -1;
  rt.tweens().to(*o, 0.5, {.x = 400, .scaleX = 2}, [&] { completedAt = rt.clock().now(); });
  rt.clock().runFor(250);
  rt.tweens().update();
  EXPECT_NEAR(o->x(), 400 * (1 - 0.25), 1e-6);  // t = 0.5: 1 - (1 - t)^2 = 0.75
  // The clock reaches 550 ms, past the end at 500, but the callback must still see 500 and not the
  // later time.
  rt.clock().runFor(300);
  EXPECT_DOUBLE_EQ(o->x(), 400);
  EXPECT_DOUBLE_EQ(o->scaleX(), 2);
  EXPECT_DOUBLE_EQ(completedAt, 500);
}

TEST(TweenTest, NewerTweenTakesOverOnlyThePropertiesItNames) {
  Runtime rt;
  DisplayObject* o = square(rt.stage(), "o", 0, 0, 10);
  int firstDone = 0, secondDone = 0;
  rt.tweens().to(*o, 1.0, {.x = 100, .y = 100}, [&] { ++firstDone; });
  rt.clock().runFor(200);
  rt.tweens().to(*o, 0.5, {.x = -50}, [&] { ++secondDone; });
  rt.clock().runFor(2000);
  EXPECT_DOUBLE_EQ(o->x(), -50);
  EXPECT_DOUBLE_EQ(o->y(), 100);  // still the first tween's
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);

  // Fully overwritten: the older tween dies without completing.
  int oldDone = 0;
  rt.tweens().to(*o, 1.0, {.x = 10}, [&] { ++oldDone; });
  rt.tweens().to(*o, 1.0, {.x = 20});
  rt.clock().runFor(2000);
  EXPECT_EQ(oldDone, 0);
  EXPECT_DOUBLE_EQ(o->x(), 20);
}

// 300 ms into a 1000 ms tween the answer is already its end value, 100. After 800 more the tween
// is over, so a value set by hand counts again.
TEST(TweenTest, SettledGivesWhereARunningTweenEndsElseTheValueNow) {
  Runtime rt;
  DisplayObject* o = square(rt.stage(), "o", 5, 7, 10);
  EXPECT_DOUBLE_EQ(rt.tweens().settled(*o, kPropX), 5);
  rt.tweens().to(*o, 1.0, {.x = 100});
  rt.clock().runFor(300);
  EXPECT_DOUBLE_EQ(rt.tweens().settled(*o, kPropX), 100);
  EXPECT_DOUBLE_EQ(rt.tweens().settled(*o, kPropY), 7) << "a property no tween names";
  rt.clock().runFor(800);
  o->setX(3);
  EXPECT_DOUBLE_EQ(rt.tweens().settled(*o, kPropX), 3) << "the finished tween no longer counts";
}

// Completion is dropped in two ways: o is destroyed with its tween running, while p lives on and
// only the owner goes, at the end of the inner block.
TEST(TweenTest, DestroyingTheTargetOrOwnerCancelsCompletion) {
  Runtime rt;
  DisplayObject* o = square(rt.stage(), "o", 0, 0, 10);
  int done = 0;
  rt.tweens().to(*o, 0.2, {.alpha = 0}, [&] { ++done; });
  rt.stage().destroyChild(o);
  DisplayObject* p = square(rt.stage(), "p", 0, 0, 10);
  {
    Lifetime owner;
    rt.tweens().to(
        *p, 0.2, {.alpha = 0}, [&] { ++done; }, Ease::QuadOut, &owner);
  }
  rt.clock().runFor(1000);
  EXPECT_EQ(done, 0);
}

TEST(TweenTest, VisibleShowsAtStartAndHidesAtEnd) {
  Runtime rt;
  DisplayObject* o = square(rt.stage(), "o", 0, 0, 10);
  rt.tweens().to(*o, 0.3, {.alpha = 0, .visible = false});
  rt.clock().runFor(100);
  EXPECT_TRUE(o->visible());
  rt.clock().runFor(300);
  EXPECT_FALSE(o->visible());
  // Showing takes effect in the call itself, so no clock step comes before the check, while hiding
  // had to wait for the end of its tween.
  rt.tweens().to(*o, 0.3, {.alpha = 1, .visible = true});
  EXPECT_TRUE(o->visible());
}

TEST(TweenTest, TweenedPropertyIsNoLongerDrivenByArt) {
  Runtime rt;
  DisplayObject* o = square(rt.stage(), "o", 0, 0, 10);
  rt.tweens().to(*o, 0.1, {.rotation = 1440});
  rt.clock().runFor(200);
  // The tween ended at 100 ms and the clock is at 200, so its claim on the property outlasts the
  // tween.
  o->setPropFromArt(kPropRotation, 0);
  EXPECT_DOUBLE_EQ(o->rotation(), 1440);  // not normalised, and the tween owns it
}

}  // namespace
}  // namespace et
