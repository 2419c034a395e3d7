/*
 * Follows one pickup along its timeline, from the click to the item appearing in its slot, and
 * checks the rows after a pickup in a scrolled panel.
 */
#include "engine_fixture.h"

namespace et {
namespace {
using testing::EngineTest;

TEST_F(EngineTest, PickupFliesToTheCentreSpinsIntoItsSlotAndLocksForSevenTenths) {
  start();
  rt.pointerMove({100, 300});
  game().clickFunction(3);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(record.i[3]);
  EXPECT_EQ(raw.read("i3"), StoreValue(true));
  EXPECT_FALSE(item(3)->visible()) << "waits hidden in row 0";
  EXPECT_DOUBLE_EQ(rowOf(3), 0);
  Clip* flight = clip().children().back()->asClip();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->currentFrame(), 3);
  EXPECT_FALSE(flight->mouseEnabled());
  EXPECT_DOUBLE_EQ(flight->x(), 100);
  // The handle can be tested after the clip is destroyed, when the raw pointer may no longer be
  // used.
  Handle<Clip> h(flight);

  // The waits of 499, 2 and 200 ms add up to 701, stepping just past the marks at 500 and 700.
  wait(499);
  EXPECT_TRUE(doubles.sound.played.empty());
  wait(2);
  EXPECT_DOUBLE_EQ(flight->x(), 400);
  EXPECT_DOUBLE_EQ(flight->scaleX(), 2);
  EXPECT_EQ(doubles.sound.played, std::vector<std::string>{"itemcollect"});
  wait(200);
  EXPECT_FALSE(h) << "the flight clip is gone at 0.7 s";
  EXPECT_FALSE(locked());
  EXPECT_TRUE(item(3)->visible());
}

TEST_F(EngineTest, PickupWhileScrolledUpReLaysSoTheNewItemIsInView) {
  start();
  collect({1, 2, 3, 4, 5});
  ASSERT_TRUE(click("inventary/upclip/indown"));
  wait(300);
  collect({6});
  EXPECT_DOUBLE_EQ(rowOf(6), 3);
  EXPECT_DOUBLE_EQ(rowOf(1), -2);
}

}  // namespace
}  // namespace et
