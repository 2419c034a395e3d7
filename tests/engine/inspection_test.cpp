/*
 * Drives the close-up window from the item panel and checks the window's frame, the record and the
 * store against each other. A press followed by a release opens an item's view, while a drag puts
 * an item into a view that is already open. The frames expected here come from the fixture's data,
 * so a change there must be carried over to these numbers.
 */
#include "engine_fixture.h"

namespace et {
namespace {
using testing::EngineTest;

TEST_F(EngineTest, InspectionItemOpensItsCloseUpRecordsItsClueAndComesBackOnClose) {
  start();
  collect({1, 12});
  ASSERT_TRUE(driver.pressOn("gameMc/inventary/i1"));
  rt.pointerRelease({10, 470});
  EXPECT_TRUE(game().windowOpen());
  EXPECT_EQ(game().window()->currentFrame(), 2);
  EXPECT_FALSE(item(1)->visible());
  EXPECT_TRUE(record.clue[1]);
  EXPECT_EQ(raw.read("Clue1_Saw"), StoreValue(true));
  ASSERT_TRUE(driver.pressOn("gameMc/inventary/i12"));  // another while open: nothing
  rt.pointerRelease({10, 470});
  // Item 12's own view is frame 5, so a window still on frame 2 shows that the second press was
  // refused.
  EXPECT_EQ(game().window()->currentFrame(), 2);
  EXPECT_TRUE(item(12)->visible());
  ASSERT_TRUE(click("iner/closeBtn"));
  EXPECT_TRUE(game().windowClosed());
  EXPECT_EQ(game().window()->currentFrame(), 1);
  EXPECT_TRUE(item(1)->visible());
}

TEST_F(EngineTest, ClosingOnAUsedUpRowUsesTheItemUpOnceItsPartnerIsTaken) {
  start();
  collect({2});
  // The order of the two passes matters: with t[11] false item 2 comes back and can be pressed
  // again, while the true pass uses it up and would leave nothing to press.
  for (bool taken : {false, true}) {
    record.t[11] = taken;
    ASSERT_TRUE(driver.pressOn("gameMc/inventary/i2"));
    rt.pointerRelease({10, 470});
    ASSERT_TRUE(click("iner/closeBtn"));
    wait(300);
    EXPECT_EQ(item(2)->visible(), !taken);
    EXPECT_EQ(record.i[2], !taken);
  }
}

TEST_F(EngineTest, CreditsOpenOnlyWhenClosedAndGiveNothingBack) {
  start();
  collect({1});
  ASSERT_TRUE(click("credits"));
  EXPECT_EQ(game().window()->currentLabel(), "end");
  EXPECT_EQ(game().lastobj, "credits");
  ASSERT_TRUE(click("iner/closeBtn"));
  EXPECT_TRUE(item(1)->visible());
  EXPECT_TRUE(game().windowClosed());
}

TEST_F(EngineTest, CombiningPlacesTheFirstPieceItselfAndTheOtherIsDroppedIn) {
  start();
  collect({8, 9});
  ASSERT_TRUE(driver.pressOn("gameMc/inventary/i8"));
  rt.pointerRelease({10, 470});
  EXPECT_EQ(game().window()->currentFrame(), 4);
  wait(5);
  DisplayObject* papers = obj("iner/papers");
  EXPECT_TRUE(papers->child("obj8")->visible());
  EXPECT_TRUE(record.h[8]);
  EXPECT_TRUE(record.i[55]);
  EXPECT_TRUE(record.i[8]) << "placed, not used up";
  EXPECT_FALSE(item(8)->visible());
  EXPECT_TRUE(record.innerwindow && record.innerwindow1);
  EXPECT_EQ(raw.read("innerwindow1"), StoreValue(true));

  ASSERT_TRUE(drag(9, "iner/papers"));
  EXPECT_TRUE(papers->child("obj9")->visible());
  // Unlike piece 8, which keeps its i flag while it lies in the view, the piece dropped in last is
  // used up.
  EXPECT_FALSE(record.i[9]);
  wait(260);
  EXPECT_EQ(papers->asClip()->currentFrame(), 2);
  ASSERT_TRUE(click("iner/closeBtn"));
  EXPECT_TRUE(item(8)->visible()) << "the placed piece shows again";
  EXPECT_FALSE(record.innerwindow);
}

TEST_F(EngineTest, LaterOpeningsHideThePlacedPieceAndLeaveThePressedOneToDrag) {
  // The flags go in before start() so that the game begins as a continued one, with piece 8
  // already placed. With innerwindow1 set this is not the first opening, so the pressed piece 9 is
  // not put in by itself.
  record.innerwindow1 = true;
  record.i[55] = true;
  record.h[8] = true;
  record.i[8] = record.i[9] = true;
  start();
  ASSERT_TRUE(driver.pressOn("gameMc/inventary/i9"));
  rt.pointerRelease({10, 470});
  EXPECT_EQ(game().window()->currentFrame(), 4);
  EXPECT_FALSE(item(8)->visible());
  EXPECT_TRUE(item(9)->visible());
  EXPECT_TRUE(record.innerwindow);
  // Now a combining view is open: the piece is dragged like any item.
  ASSERT_TRUE(drag(9, "iner/papers"));
  EXPECT_TRUE(record.h[9]);
}

// The opening and the piece going in are one turn: a crash can never keep one without the other.
TEST_F(EngineTest, FirstPieceIsSavedInTheTurnOfItsOpening) {
  start();
  collect({8, 9});
  ASSERT_TRUE(driver.pressOn("gameMc/inventary/i8"));
  rt.pointerRelease({10, 470});
  // No wait comes before these reads. Letting the clock run would also accept a save made in a
  // later turn.
  EXPECT_EQ(raw.read("innerwindow1"), StoreValue(true));
  EXPECT_EQ(raw.read("h8"), StoreValue(true));
  EXPECT_EQ(raw.read("i55"), StoreValue(true));
}

TEST_F(EngineTest, WindowRuleNeedsItsFrameAndNoOpenCloseUp) {
  start();
  collect({12, 11});
  ASSERT_TRUE(driver.pressOn("gameMc/inventary/i12"));
  rt.pointerRelease({10, 470});
  // The same drag is made twice with only zoomsvar changed, so nothing else can explain the
  // refusal. It also shows that a refused item stays available for another try.
  game().zoomsvar = true;
  ASSERT_TRUE(drag(11, "iner/cakes"));
  EXPECT_FALSE(record.h[11]);
  game().zoomsvar = false;
  ASSERT_TRUE(drag(11, "iner/cakes"));
  EXPECT_TRUE(record.h[11]);
  EXPECT_EQ(obj("iner/cakes")->asClip()->currentFrame(), 2);
}

}  // namespace
}  // namespace et
