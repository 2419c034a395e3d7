/*
 * Drags items from the panel onto places in the scene and checks what each drop leaves behind. The
 * usual order is start, collect, go, then press, move and release, either step by step or through
 * drag. Results are read from record.i (item held), record.h (rule fired), the raw store and the
 * frame of the target clip. Follow-ups run on a timer, so tests of them step the time with wait.
 */
#include "engine_fixture.h"

namespace et {
namespace {
using testing::EngineTest;

TEST_F(EngineTest, SingleRuleFiresOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    std::function<void(EngineTest&)> spoil;
    bool fires;
  };
  const std::vector<Case> cases = {
      {"all conditions hold", [](EngineTest&) {}, true},
      {"wrong scene", [](EngineTest& t) { t.go("pg3"); }, false},
      {"target already played", [](EngineTest& t) { t.obj("doors1")->asClip()->gotoAndStop(3); },
       false},
      {"a close-up is open", [](EngineTest& t) { t.game().zoomsvar = true; }, false},
      {"the window is open",
       [](EngineTest& t) {
         t.game().window()->setScaleX(1.01);
         t.game().window()->setScaleY(1.01);
       },
       false},
      {"stale flag", [](EngineTest& t) { t.record.h[3] = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the game anew for each case. The first case fires and leaves h[3] and a stored h3
    // behind, which would fail the cases after it.
    rt.stage().destroyChild(rt.stage().child("gameMc"));
    record = Gamevar{};
    raw.clear();
    start();
    collect({3});
    go("pg2");
    // Runs after the scene change and before the press, so a case breaks one condition of an
    // otherwise complete setup.
    c.spoil(*this);
    const double homeY = item(3)->y();
    // Dragged onto the door's place, whatever scene shows.
    rt.pointerPress(driver.reachablePoint(*item(3)).value());
    rt.pointerMove({350, 250});
    rt.pointerRelease({350, 250});
    // The store is asked, not record.h: the stale flag case sets h[3] in memory itself, so only
    // the store shows whether the rule ran.
    EXPECT_EQ(raw.read("h3") == StoreValue(true), c.fires);
    EXPECT_EQ(record.i[3], !c.fires);
    if (c.fires) {
      EXPECT_FALSE(item(3)->visible());
      EXPECT_TRUE(obj("doors1")->asClip()->playing());
      EXPECT_EQ(obj("doors1")->asClip()->currentFrame(), 2);
    } else {
      EXPECT_TRUE(item(3)->visible());
      EXPECT_DOUBLE_EQ(item(3)->y(), homeY) << "returns home";
    }
  }
}

TEST_F(EngineTest, DropThatMissesTheTargetChangesNothing) {
  start();
  collect({3});
  go("pg2");
  // A true result means the drag was carried out, not that a rule fired, so the flags are checked
  // separately.
  ASSERT_TRUE(drag(3, "pg4"));
  EXPECT_TRUE(record.i[3]);
  EXPECT_FALSE(record.h[3]);
}

TEST_F(EngineTest, SlotGroupFillsTheFirstListedFreeSlotAndFollowsUpAfter250ms) {
  start();
  collect({6, 5});
  go("pg3");
  // obj5 and obj6 are hidden; a drop over both fills obj5 first, whichever item it is.
  DisplayObject* stars = obj("stars");
  EXPECT_TRUE(stars->child("ghost5")->visible()) << "the faint picture of what goes there";
  rt.pointerPress(driver.reachablePoint(*item(6)).value());
  const Bounds both = stars->globalBounds();
  rt.pointerMove({both.left + 40, both.top + 20});
  rt.pointerRelease({both.left + 40, both.top + 20});
  EXPECT_TRUE(stars->child("obj5")->visible());
  EXPECT_FALSE(stars->child("ghost5")->visible()) << "filled, its slot hides its ghost";
  // The flag follows the slot, not the item: item 6 was dropped, yet slot 5 was filled and h[5]
  // set. Item 5 then fills slot 6 and sets h[6].
  EXPECT_TRUE(record.h[5]);
  EXPECT_FALSE(record.h[6]);
  ASSERT_TRUE(drag(5, "stars/obj6"));
  EXPECT_TRUE(record.h[6]);
  // 240 ms is just short of the 250 ms delay and the next 20 ms make 260, just past it. The clip
  // plays on from there, so its frame is only bounded from below.
  wait(240);
  EXPECT_EQ(stars->asClip()->currentFrame(), 1) << "not at once";
  wait(20);
  EXPECT_GE(stars->asClip()->currentFrame(), 2);
  EXPECT_TRUE(stars->asClip()->playing());
}

TEST_F(EngineTest, FollowUpNeverTouchesASameNamedClipOfAnotherScene) {
  start();
  collect({5, 6});
  go("pg3");
  ASSERT_TRUE(drag(5, "stars/obj5"));
  ASSERT_TRUE(drag(6, "stars/obj6"));
  // Leaves before the 250 ms are up, so the follow-up is still pending when a clip of the same
  // name comes into reach. The 300 ms wait then carries the time past its due moment.
  go("pg6");  // another "stars" stands here
  wait(300);
  EXPECT_EQ(obj("stars")->asClip()->currentFrame(), 1);
}

TEST_F(EngineTest, KeyedGroupTakesAnyOrderAndEachItemFillsOnlyItsOwnSlot) {
  start();
  collect({10, 7});
  go("pg4");
  ASSERT_TRUE(drag(10, "boxs1/obj7"));  // over the other slot, but the whole target counts
  EXPECT_TRUE(obj("boxs1/obj10")->visible());
  EXPECT_FALSE(obj("boxs1/obj7")->visible());
  // Here the item number picks both slot and flag: item 10 shows obj10 and sets h[10] although it
  // was dropped over obj7.
  EXPECT_TRUE(record.h[10]);
  ASSERT_TRUE(drag(7, "boxs1"));
  wait(260);
  EXPECT_EQ(obj("boxs1")->asClip()->currentFrame(), 2);
  EXPECT_FALSE(obj("boxs1")->asClip()->playing()) << "this follow-up stops on frame 2";
}

TEST_F(EngineTest, PointerLeavingLeavesTheItemWhereItIsUntilPressedAgain) {
  start();
  collect({3});
  rt.pointerPress(driver.reachablePoint(*item(3)).value());
  rt.pointerMove({300, 300});
  const Point left{item(3)->x(), item(3)->y()};
  rt.pointerLeave();
  EXPECT_FALSE(game().clicked);
  rt.pointerMove({100, 100});
  EXPECT_DOUBLE_EQ(item(3)->x(), left.x) << "no longer follows";
  rt.pointerRelease({100, 100});
  EXPECT_DOUBLE_EQ(item(3)->y(), left.y) << "a release without a held item does nothing";
  go("pg2");
  ASSERT_TRUE(drag(3, "doors1"));
  EXPECT_TRUE(record.h[3]);
}

TEST_F(EngineTest, SecondPressWhileHoldingIsIgnored) {
  start();
  collect({3, 5});
  rt.pointerPress(driver.reachablePoint(*item(3)).value());
  // Calls the press handler directly with item 5 as the target while item 3 is still held. The
  // event is static so that the pointer the lambda returns stays valid during the call.
  game().downFun(*[&] {
    static PointerEvent e;
    e.currentTarget = Handle<DisplayObject>(item(5));
    return &e;
  }());
  EXPECT_EQ(game().globalMc.get(), item(3));
}

}  // namespace
}  // namespace et

namespace et {
namespace {
using testing::EngineTest;

TEST_F(EngineTest, AnItemLetGoGoesBackUnderThePanelsCoversButStaysAboveTheOtherItems) {
  // Let go by a release (it goes home) or by the pointer leaving the stage (it stays put).
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "pointer left" : "released");
    rt.stage().destroyChild(rt.stage().child("gameMc"));
    record = Gamevar{};
    start();
    collect({3, 5});
    DisplayObject* panel = obj("inventary");
    rt.pointerPress(driver.reachablePoint(*item(3)).value());
    // The last child is drawn on top, so a higher child index below means nearer to the viewer.
    EXPECT_EQ(panel->children().back().get(), item(3)) << "raised over everything while dragged";
    rt.pointerMove({300, 300});
    if (leave)
      rt.pointerLeave();
    else
      rt.pointerRelease({300, 300});
    const std::size_t at = panel->childIndex(item(3));
    EXPECT_LT(at, panel->childIndex(obj("inventary/cover_top")));
    // Item 12 is not collected here but is still a child of the panel, so it can stand for the
    // other items in the stacking order.
    EXPECT_GT(at, panel->childIndex(item(12)));
    EXPECT_GT(at, panel->childIndex(obj("inventary/box48")));
  }
}

}  // namespace
}  // namespace et
