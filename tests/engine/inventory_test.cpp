/*
 * Checks how the item column lays out, scrolls and closes up. collectArr lists the held items and
 * boxArray the boxes of the column, matched by index, while temboxArr keeps the spare boxes. Items
 * enter by collect after start, or through record.i set before it as in a continued game, and the
 * two ways align a long column differently. Moves take time, so tests wait 300 ms before they read
 * rows, where row 0 is the top one in view and row 3 the last.
 */
#include <cmath>

#include "engine_fixture.h"

namespace et {
namespace {
using testing::EngineTest;

TEST_F(EngineTest, PanelGeometryComesFromTheFirstBox) {
  start();
  const InventoryPanel& p = game().panel();
  EXPECT_DOUBLE_EQ(p.basex, 0);
  EXPECT_DOUBLE_EQ(p.basey, 10);
  EXPECT_DOUBLE_EQ(p.basew, 56);
  EXPECT_DOUBLE_EQ(p.baseh, 60);
  EXPECT_EQ(p.boxArray, (std::vector<std::string>{"box1", "box2", "box3", "box4"}));
  // Four boxes stand in the column and 44 are spare, 48 together, so the first spare is box5.
  EXPECT_EQ(p.temboxArr.size(), 44u);
  EXPECT_EQ(p.temboxArr.front(), "box5");
}

TEST_F(EngineTest, ScrollingAtTheEndsMovesNothingButLocksForAQuarterSecond) {
  start();
  collect({1, 2, 3, 4});
  for (const char* button : {"inup", "indown"}) {
    // An arrow may be under upclip or downclip. The second click is tried only if the first
    // returns false, so one press is made.
    ASSERT_TRUE(click(std::string("inventary/upclip/") + button) ||
                click(std::string("inventary/downclip/") + button));
    EXPECT_TRUE(locked()) << button;
    wait(240);
    EXPECT_TRUE(locked()) << button;
    wait(20);
    EXPECT_FALSE(locked()) << button;
    // Four items fill rows 0 to 3 exactly, so both directions are already at their end and no row
    // may change.
    for (int n = 1; n <= 4; ++n) EXPECT_DOUBLE_EQ(rowOf(n), n - 1) << button;
  }
}

TEST_F(EngineTest, FifthPickupBottomAlignsAndScrollsOneRowAtATime) {
  start();
  collect({1, 2, 3, 4, 5});
  // Five items in four visible rows: the newest takes row 3 and the first is pushed to row -1. One
  // indown moves all down a row, to 0 and 4, and inup takes them back.
  EXPECT_DOUBLE_EQ(rowOf(1), -1);
  EXPECT_DOUBLE_EQ(rowOf(5), 3);
  EXPECT_DOUBLE_EQ(boxRow("box5"), 3);
  ASSERT_TRUE(click("inventary/upclip/indown"));
  wait(300);
  EXPECT_DOUBLE_EQ(rowOf(1), 0);
  EXPECT_DOUBLE_EQ(rowOf(5), 4);
  ASSERT_TRUE(click("inventary/upclip/indown"));
  wait(300);
  EXPECT_DOUBLE_EQ(rowOf(1), 0) << "a second indown moves nothing";
  ASSERT_TRUE(click("inventary/upclip/inup"));
  wait(300);
  EXPECT_DOUBLE_EQ(rowOf(5), 3);
  // Home positions follow the scroll.
  EXPECT_DOUBLE_EQ(game().panel().posYarray[5], item(5)->y());
}

TEST_F(EngineTest, ContinuedGameWithSixItemsStandsTopDownInItemOrder) {
  // Flags set before start carry no pickup order, so rows follow the item number. Six items take
  // rows 0 to 5 from the top, unlike items collected one by one, which align to the bottom.
  for (int n : {9, 2, 7, 3, 1, 5}) record.i[n] = true;
  start();
  const std::pair<int, double> rows[] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 5}};
  for (auto [n, row] : rows) EXPECT_DOUBLE_EQ(rowOf(n), row) << n;
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(click("inventary/upclip/inup"));
    wait(300);
  }
  EXPECT_DOUBLE_EQ(rowOf(9), 3) << "two presses bring the last onto row 3, the third moves nothing";
  EXPECT_DOUBLE_EQ(game().panel().posYarray[9], item(9)->y());
}

TEST_F(EngineTest, RemovalsCloseUpInPlaceOrReLay) {
  struct Case {
    const char* what;
    std::vector<int> held;  // continued, in rows from 0
    bool bottomAligned;     // collected one by one instead
    int removed;
    std::vector<std::pair<int, double>> rows;
  };
  const std::vector<Case> cases = {
      {"top item of five bottom-aligned: four boxes above 250, re-laid to rows 0-3",
       {1, 2, 3, 4, 5},
       true,
       1,
       {{2, 0}, {3, 1}, {4, 2}, {5, 3}}},
      {"any of six bottom-aligned: closed up, then bottom-aligned on rows -1..3",
       {1, 2, 3, 4, 5, 6},
       true,
       4,
       {{1, -1}, {2, 0}, {3, 1}, {5, 2}, {6, 3}}},
      {"row 1 of six top-aligned: rows 2-5 rise, the last box on row 4 stays",
       {1, 2, 3, 4, 5, 6},
       false,
       2,
       {{1, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.stage().destroyChild(rt.stage().child("gameMc"));
    record = Gamevar{};
    // Chooses the alignment by the way items come in: flags before start give a column from row 0,
    // pickups after start one that ends on row 3.
    if (!c.bottomAligned)
      for (int n : c.held) record.i[n] = true;
    start();
    if (c.bottomAligned)
      for (int n : c.held) collect({n});
    // Finds the item's index in collectArr and takes the box at that index: item 4 of 1 to 6 is at
    // index 3. This must come before the removal, which changes both lists. The item must be held,
    // or the index would run past the end.
    const std::string removedBox = game().panel().boxArray[static_cast<std::size_t>(
        std::find(game().panel().collectArr.begin(), game().panel().collectArr.end(),
                  "i" + std::to_string(c.removed)) -
        game().panel().collectArr.begin())];
    const double boxX = obj("inventary/" + removedBox)->x();
    game().objremfn("i" + std::to_string(c.removed));
    wait(300);
    for (auto [n, row] : c.rows) EXPECT_DOUBLE_EQ(rowOf(n), row) << "item " << n;
    EXPECT_FALSE(item(c.removed)->visible());
    EXPECT_DOUBLE_EQ(item(c.removed)->y(), 700);
    // The freed box slides 200 to the right and joins the end of the spares, while the item is
    // hidden and parked at y 700.
    EXPECT_DOUBLE_EQ(obj("inventary/" + removedBox)->x(), boxX + 200);
    EXPECT_EQ(game().panel().temboxArr.back(), removedBox);
    EXPECT_FALSE(record.i[static_cast<std::size_t>(c.removed)]);
    EXPECT_EQ(raw.read("i" + std::to_string(c.removed)), StoreValue(false));
  }
}

// A box's faint empty-slot mark would show through a held item's gaps.
TEST_F(EngineTest, ABoxShowsItsGhostOnlyWhileItHoldsNoItem) {
  // Item 3 is held on entry and items 1 and 2 are picked up later, so both ways of filling a box
  // are covered.
  record.i[3] = true;
  start();
  collect({1, 2});
  const InventoryPanel& p = game().panel();
  auto ghostShown = [&](const std::string& box) {
    return obj("inventary/" + box + "/ghost")->visible();
  };
  auto expectGhosts = [&](const char* when) {
    // Held items occupy the front of boxArray without gaps. With three held, indexes 0 to 2 hide
    // their ghost and index 3 shows it.
    for (std::size_t k = 0; k < p.boxArray.size(); ++k)
      EXPECT_EQ(ghostShown(p.boxArray[k]), k >= p.collectArr.size())
          << when << ": " << p.boxArray[k];
  };
  ASSERT_EQ(p.collectArr.size(), 3u);
  expectGhosts("held on entry, then picked up");
  game().objremfn("i1");
  wait(300);
  expectGhosts("one used");
  EXPECT_TRUE(ghostShown(p.temboxArr.back())) << "the box slid out is empty again";
}

TEST_F(EngineTest, RemovingAnItemNotHeldOrAboveSixtyChangesNoSlot) {
  start();
  collect({1, 2});
  game().objremfn("i7");
  game().objremfn("i61");
  wait(300);
  EXPECT_EQ(game().panel().collectArr, (std::vector<std::string>{"i1", "i2"}));
  EXPECT_DOUBLE_EQ(rowOf(2), 1);
  // An empty value shows that nothing was stored under i61.
  EXPECT_EQ(raw.read("i61"), StoreValue());
}

}  // namespace
}  // namespace et

namespace et {
namespace {
using testing::EngineTest;

TEST_F(EngineTest, AScrollPressedWhileARemovalClosesUpEndsOnWholeRows) {
  for (int n : {1, 2, 3, 4, 5, 6}) record.i[n] = true;
  start();
  game().objremfn("i2");
  // 50 ms leaves the closing up still under way, so the scroll starts from boxes and items between
  // two rows.
  wait(50);
  ASSERT_TRUE(click("inventary/upclip/inup") || click("inventary/downclip/inup"));
  wait(300);
  for (int n : {1, 3, 4, 5, 6}) {
    const double row = rowOf(n);
    EXPECT_DOUBLE_EQ(row, std::round(row)) << "item " << n;
  }
  // Boxes are checked apart from the items, since each has its own position and could stop off a
  // whole row alone.
  for (const std::string& b : game().panel().boxArray) {
    const double row = boxRow(b);
    EXPECT_DOUBLE_EQ(row, std::round(row)) << b;
  }
  // Scrolling on still moves whole rows and reaches both ends.
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(click("inventary/upclip/indown") || click("inventary/downclip/indown"));
    wait(300);
  }
  // Five items leave one row of scroll, so three presses overrun the end on purpose: item 1 stops
  // at row 0, and the other way item 6 stops at row 3.
  EXPECT_DOUBLE_EQ(rowOf(1), 0);
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(click("inventary/upclip/inup") || click("inventary/downclip/inup"));
    wait(300);
  }
  EXPECT_DOUBLE_EQ(rowOf(6), 3);
}

}  // namespace
}  // namespace et
