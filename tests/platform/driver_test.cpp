/*
 * Exercises the headless driver, which finds objects by path and sends pointer input at a point
 * where they can actually be hit. Failures come back as false with a text in error(), and no press
 * reaches the object.
 */
#include "platform/headless/driver.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace et {
namespace {
using namespace et::testing;

TEST(DriverTest, PressesLandWhereTheObjectIsDrawnAndCoveredObjectsCannotBePressed) {
  Runtime rt;
  HeadlessDriver driver(rt);
  DisplayObject* host = square(rt.stage(), "host", 0, 0, 1);
  DisplayObject* button = square(*host, "button", 100, 100, 40);
  int presses = 0;
  button->on(PointerType::Press, [&](PointerEvent&) { ++presses; });

  EXPECT_TRUE(driver.pressOn("host/button"));
  EXPECT_EQ(presses, 1);

  // Half covered: the driver finds the uncovered half.
  DisplayObject* cover = square(rt.stage(), "cover", 100, 100, 20);
  // Covers y 100 to 120 of a button that spans 100 to 140, so only the lower half can be hit.
  cover->setGraphics({box(0, 0, 40, 20)});
  EXPECT_TRUE(driver.clickOn("host/button"));
  EXPECT_EQ(presses, 2);

  cover->setGraphics({box(0, 0, 40, 40)});
  EXPECT_FALSE(driver.pressOn("host/button"));
  EXPECT_NE(driver.error().find("not reachable"), std::string::npos);
  EXPECT_EQ(presses, 2);

  EXPECT_FALSE(driver.pressOn("host/missing"));
  EXPECT_EQ(driver.error(), "no object at 'host/missing'");
}

TEST(DriverTest, DragMovesFromOneObjectToAnotherAndFrameInfoReadsBack) {
  Runtime rt;
  HeadlessDriver driver(rt);
  DisplayObject* item = square(rt.stage(), "item", 0, 0, 20);
  square(rt.stage(), "target", 300, 200, 40);
  // The driver only sends pointer events; the item moves because these two listeners start and
  // stop the drag.
  item->on(PointerType::Press, [&](PointerEvent&) { rt.stage().startDrag(*item); });
  rt.stage().on(PointerType::Release, [&](PointerEvent&) { rt.stage().stopDrag(); });
  ASSERT_TRUE(driver.dragTo("item", "target"));
  EXPECT_TRUE(overlaps(*item, *rt.stage().find("target")));
  auto info = driver.frameInfo("item");
  ASSERT_TRUE(info);
  // The item's centre (10, 10) ends on the target's centre (320, 220), so its position is (310,
  // 210). A plain object reports frame 0 and an empty label.
  EXPECT_EQ(HeadlessDriver::toJson(*info),
            "{\"path\":\"item\",\"frame\":0,\"label\":\"\",\"visible\":true,\"x\":310,\"y\":210}");
}

}  // namespace
}  // namespace et
