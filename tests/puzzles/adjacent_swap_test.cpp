/*
 * Tests a board puzzle in which two pieces trade places when their slots are neighbours. The first
 * half checks two text parsers, one for the table of neighbours and one for the zones of a goal.
 * The second half opens a chain of six slots and a grid of nine and presses pieces by slot. One
 * press picks a piece, a press on a neighbour starts a glide, and the check after it needs both
 * the goal layout and a flag set beforehand. Tests therefore wait 301 ms before they look at the
 * outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "case_name.h"
#include "puzzles/adjacent_swap_puzzle.h"

namespace et {
namespace {

using testing::BoardTest;

// Each row names a slot and the slots it can trade with. Links must be listed from both ends: 1
// lists 2, and 2 lists 1.
const char* kChain = "1: 2; 2: 1, 3; 3: 2, 4; 4: 3, 5; 5: 4, 6; 6: 5";
const char* kGrid =
    "1: 2, 4, 5; 2: 1, 3; 3: 2, 5, 6; 4: 1, 7; 5: 1, 3, 7, 9; 6: 3, 9; 7: 4, 5, 8; 8: 7, 9;"
    " 9: 5, 6, 8";

struct PairCase {
  const char* table;
  int slots, from, to;
  bool expected;
};

class PathTableTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PathTableTest, NeighboursFollowTheTable) {
  const PairCase& c = GetParam();
  std::string error;
  const auto table = parsePathTable(c.table, c.slots, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(neighbours(*table, c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

// The edge rows: the chain does not wrap from 6 to 1, a slot is not its own neighbour, and slots 0
// and 10, outside the nine of the grid, give false.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PathTableTest,
    ::testing::Values(PairCase{kChain, 6, 2, 3, true}, PairCase{kChain, 6, 3, 2, true},
                      PairCase{kChain, 6, 2, 4, false}, PairCase{kChain, 6, 6, 1, false},
                      PairCase{kChain, 6, 2, 2, false}, PairCase{kGrid, 9, 2, 5, false},
                      PairCase{kGrid, 9, 1, 5, true}, PairCase{kGrid, 9, 9, 8, true},
                      PairCase{kGrid, 9, 0, 1, false}, PairCase{kGrid, 9, 10, 1, false}),
    [](const auto& p) {
      const PairCase& c = p.param;
      // Comparing pointers is enough here, because each row holds kChain or kGrid itself.
      return testing::caseName(p.index, std::string(c.table == kChain ? "chain " : "grid ") +
                                            std::to_string(c.from) + " " + std::to_string(c.to));
    });

struct BadCase {
  const char* table;
  int slots;
  const char* fault;  // a piece of the message
};

class PathTableFaultTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PathTableFaultTest, FaultIsNamed) {
  const BadCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(parsePathTable(c.table, c.slots, error));
  EXPECT_NE(error.find(c.fault), std::string::npos) << error;
}

// In the second row slot 1 lists 2, while 2 lists only 3, so the link is one-sided. A slot in its
// own row gets the same message as one out of range, such as 7 on a board of two.
INSTANTIATE_TEST_SUITE_P(
    Faults, PathTableFaultTest,
    ::testing::Values(BadCase{"1: 2; 2: 1, 3; 3: 2", 4, "slot 4 has no row"},
                      BadCase{"1: 2; 2: 3; 3: 2", 3, "slot 1 lists 2 but not back"},
                      BadCase{"1: 2; 2: 1; 1: 2", 2, "slot 1 has two rows"},
                      BadCase{"1: 2; 2: 1, 7", 2, "'7' is no other slot"},
                      BadCase{"1: 1; 2:", 2, "'1' is no other slot"},
                      BadCase{"1: x; 2: 1", 2, "'x'"}, BadCase{"one: 2", 2, "row 'one: 2'"},
                      BadCase{"", 0, "at least one slot"}),
    [](const auto& p) { return testing::caseName(p.index, p.param.fault); });

TEST(PathTable, SlotWithoutNeighboursIsAllowed) {
  std::string error;
  const auto table = parsePathTable("1: 2; 2: 1; 3:", 3, error);
  ASSERT_TRUE(table) << error;
  // The table is indexed by the slot number itself, so [3] is the row of slot 3.
  EXPECT_TRUE((*table)[3].empty());
}

struct ZoneCase {
  const char* text;
  bool ok;
  std::size_t zones;
};

// Slots in a zone may be parted by spaces or commas. A slot above the 6 given, a zone without
// slots, a zone without a name and an empty text are refused, each with an error text.
TEST(ZoneGoal, ReadsZonesAndRefusesStrangers) {
  for (const ZoneCase& c :
       {ZoneCase{"hh2: 1 2 3; hh1: 4 5 6", true, 2}, ZoneCase{"top: 1, 2", true, 1},
        ZoneCase{"hh2: 1 7", false, 0}, ZoneCase{"hh2:", false, 0}, ZoneCase{": 1", false, 0},
        ZoneCase{"", false, 0}}) {
    std::string error;
    const auto goal = parseZoneGoal(c.text, 6, error);
    EXPECT_EQ(goal.has_value(), c.ok) << c.text << ": " << error;
    if (goal) {
      EXPECT_EQ(goal->size(), c.zones) << c.text;
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

// ---- on the board ----

const char* kChainPath = "chain/board";  // slots hold pieces 4 5 1 6 2 3
const char* kGridPath = "pz170/board";   // slots hold pieces 8 6 2 7 9 5 3 1 4

struct Board {
  const char* scene;
  const char* hits;
  const char* board;
  int slots;
};
const Board kChainBoard{"pg4", "chain/hits", kChainPath, 6};
const Board kGridBoard{"pg5", "pz17/hits", kGridPath, 9};

class AdjacentBoardTest : public BoardTest {
 public:
  // Starts in the board's scene, takes `items`, opens the board.
  void open(const Board& b, std::initializer_list<int> items = {}) {
    startAt(b.scene);
    collect(items);
    // A failed ASSERT leaves only this helper, not the test that called it; board and slots then
    // keep their old values.
    ASSERT_TRUE(tap(b.hits));
    board = b.board;
    slots = b.slots;
  }
  // The tap goes to a piece, so the one now standing on slot s is looked up first. After a swap
  // the same slot leads to another piece.
  void pressSlot(int s) {
    const int k = pieceOn(board, s);
    ASSERT_NE(k, 0) << "no piece on slot " << s;
    tap(board + "/m" + std::to_string(k));
  }
  // Piece numbers in slot order: slot s is at index s - 1, and 0 marks a slot with no piece.
  std::vector<int> layout() {
    std::vector<int> out;
    for (int s = 1; s <= slots; ++s) out.push_back(pieceOn(board, s));
    return out;
  }
  AdjacentSwapPuzzle* puzzle() { return behaviourAt<AdjacentSwapPuzzle>(board); }

  std::string board;
  int slots = 0;
};

struct PickCase {
  const char* name;
  const Board* board;
  std::vector<int> presses;  // slots, in order
  int swapA, swapB;          // slots that trade pieces; 0: none
  int selectedSlot;          // slot of the selection after the presses; 0: none
};

class PickTest : public AdjacentBoardTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTest, OnlyNeighboursTradeAndOtherPressesMoveTheSelection) {
  const PickCase& c = GetParam();
  open(*c.board);
  std::vector<int> want = layout();
  if (c.swapA) std::swap(want[c.swapA - 1], want[c.swapB - 1]);
  // Read before the presses, because a swap takes the pieces off their slots.
  const std::vector<int> before = layout();
  for (int s : c.presses) pressSlot(s);
  AdjacentSwapPuzzle* p = puzzle();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pressed(), c.swapA != 0);
  if (c.selectedSlot) {
    // temp1 is a piece number and hitNum a slot number. In chain_2_then_4 slot 4 holds piece 6, so
    // they are 6 and 4.
    EXPECT_EQ(p->temp1(), before[c.selectedSlot - 1]);
    EXPECT_EQ(p->hitNum(), c.selectedSlot);
  } else if (!c.swapA) {
    EXPECT_EQ(p->temp1(), 0);
  }
  // The selection shows faded, every other piece plain.
  const int picked = c.selectedSlot ? before[c.selectedSlot - 1] : 0;
  for (int k = 1; k <= slots; ++k)
    EXPECT_EQ(obj(board + "/m" + std::to_string(k))->alpha() < 1, k == picked) << "m" << k;
  EXPECT_FALSE(locked()) << "this board never takes the input lock";
  wait(301);
  EXPECT_EQ(layout(), want);
  if (c.swapA) {
    EXPECT_EQ(p->temp1(), 0) << "the check clears the pick";
    EXPECT_FALSE(p->pressed());
  }
}

// In chain_2_then_4_then_5 slots 2 and 4 are not linked, so the pick moves to 4, and 5 then trades
// with 4. Pressing the picked piece again keeps it picked.
INSTANTIATE_TEST_SUITE_P(
    Picks, PickTest,
    ::testing::Values(PickCase{"chain_2_then_4", &kChainBoard, {2, 4}, 0, 0, 4},
                      PickCase{"chain_2_then_4_then_5", &kChainBoard, {2, 4, 5}, 4, 5, 0},
                      PickCase{"chain_2_then_3", &kChainBoard, {2, 3}, 2, 3, 0},
                      PickCase{"chain_3_then_2", &kChainBoard, {3, 2}, 3, 2, 0},
                      PickCase{"chain_same_piece_twice", &kChainBoard, {3, 3}, 0, 0, 3},
                      PickCase{"chain_6_then_1", &kChainBoard, {6, 1}, 0, 0, 1},
                      PickCase{"chain_one_press", &kChainBoard, {5}, 0, 0, 5},
                      PickCase{"grid_2_then_5", &kGridBoard, {2, 5}, 0, 0, 5},
                      PickCase{"grid_1_then_5", &kGridBoard, {1, 5}, 1, 5, 0},
                      PickCase{"grid_5_then_9", &kGridBoard, {5, 9}, 5, 9, 0},
                      PickCase{"grid_2_then_5_then_3", &kGridBoard, {2, 5, 3}, 5, 3, 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct GoalCase {
  const char* name;
  const Board* board;
  std::vector<std::string> flags;
  std::vector<int> presses;
  const char* solvedFlag;
  bool solves;
};

class GoalTest : public AdjacentBoardTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalTest, GoalAndPreconditionTogetherSolve) {
  const GoalCase& c = GetParam();
  open(*c.board);
  // Set after the board has opened, so the puzzle must read the flag when it checks and not when
  // it opens.
  for (const auto& f : c.flags) record.setFlag(f, true);
  for (int s : c.presses) pressSlot(s);
  wait(301);
  EXPECT_EQ(record.flag(c.solvedFlag), c.solves);
  EXPECT_EQ(stored(c.solvedFlag), c.solves);
  EXPECT_EQ(game().zoomsvar, !c.solves);
  EXPECT_EQ(puzzle()->pressed(), c.solves) << "a solved board keeps its busy mark";
}

// Pressing 3 and 4 turns the chain's 4 5 1 6 2 3 into 4 5 6 1 2 3, which meets its goal. On the
// grid 2, 5, 1 and 5, 1 give the same layout, because 2 and 5 are not linked and the pick just
// moves on; only the missing flag keeps the second row from solving.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalTest,
    ::testing::Values(
        GoalCase{"zones_met", &kChainBoard, {"Clue3_Saw"}, {3, 4}, "clickNum11_Corrected", true},
        GoalCase{"zones_met_clue_unseen", &kChainBoard, {}, {3, 4}, "clickNum11_Corrected", false},
        GoalCase{
            "zones_missed", &kChainBoard, {"Clue3_Saw"}, {4, 5}, "clickNum11_Corrected", false},
        GoalCase{
            "zones_other_clue", &kChainBoard, {"Clue2_Saw"}, {3, 4}, "clickNum11_Corrected", false},
        GoalCase{"table_met", &kGridBoard, {"win3click"}, {2, 5, 1}, "win15click", true},
        GoalCase{"table_met_trigger_unseen", &kGridBoard, {}, {5, 1}, "win15click", false},
        GoalCase{"table_missed", &kGridBoard, {"win3click"}, {5, 3}, "win15click", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Setting the clue flag does not solve a board that already stands right, as the goal is checked
// when a swap ends. The first extra swap leads away to 4 5 1 6 2 3 and the second one back, this
// time with the flag set. Solving also takes item 5 from the player.
TEST_F(AdjacentBoardTest, GoalBeforeTheClueIsForgottenAndNeedsTwoMoreSwaps) {
  open(kChainBoard, {5});
  pressSlot(3);
  pressSlot(4);
  wait(301);
  const std::vector<int> reached = layout();
  EXPECT_EQ(reached, (std::vector<int>{4, 5, 6, 1, 2, 3}));
  EXPECT_FALSE(record.flag("clickNum11_Corrected"));
  EXPECT_EQ(puzzle()->temp1(), 0);
  EXPECT_FALSE(puzzle()->pressed());
  record.setFlag("Clue3_Saw", true);
  wait(500);
  EXPECT_EQ(layout(), reached) << "the board stays as the player left it";
  EXPECT_FALSE(record.flag("clickNum11_Corrected"));
  pressSlot(3);
  pressSlot(4);
  wait(301);
  EXPECT_FALSE(record.flag("clickNum11_Corrected"));
  pressSlot(4);
  pressSlot(3);
  wait(301);
  EXPECT_TRUE(record.flag("clickNum11_Corrected"));
  EXPECT_FALSE(held(5));
  EXPECT_FALSE(game().zoomsvar);
}

TEST_F(AdjacentBoardTest, PressesWhileASwapMovesAreIgnored) {
  open(kChainBoard);
  pressSlot(1);
  pressSlot(2);
  ASSERT_TRUE(puzzle()->pressed());
  wait(150);
  // Mid-glide the pieces stand on no slot; the board must not take a new pick meanwhile.
  tap(kChainPath + std::string("/m6"));
  tap(kChainPath + std::string("/m2"));
  EXPECT_EQ(puzzle()->hitNum1(), 2);
  wait(151);
  EXPECT_EQ(layout(), (std::vector<int>{5, 4, 1, 6, 2, 3}));
  EXPECT_EQ(puzzle()->temp1(), 0);
  // Leaves time for a swap that was merely put off: the ignored presses must not be carried out
  // later.
  wait(400);
  EXPECT_EQ(layout(), (std::vector<int>{5, 4, 1, 6, 2, 3}));
}

TEST_F(AdjacentBoardTest, SolvedChainShowsItsRewardFrameAndIgnoresPresses) {
  record.setFlag("Clue3_Saw", true);
  open(kChainBoard, {5});
  pressSlot(3);
  pressSlot(4);
  wait(301);
  ASSERT_TRUE(record.flag("clickNum11_Corrected"));
  const int selected = puzzle()->temp1();
  EXPECT_NE(selected, 0) << "the pick stays on a solved board";
  // Slots 5 and 6 are linked and would trade on an unsolved board.
  pressSlot(5);
  pressSlot(6);
  // This wait and the single millisecond further down pin the delay: 249 ms after the first look
  // the clip is still on frame 2, and at 250 it is on 3.
  wait(249);
  EXPECT_EQ(layout(), (std::vector<int>{4, 5, 6, 1, 2, 3}));
  EXPECT_EQ(puzzle()->temp1(), selected);
  EXPECT_EQ(frameOf("chain"), 2);
  wait(1);
  EXPECT_EQ(frameOf("chain"), 3);
  wait(500);
  EXPECT_EQ(frameOf("chain"), 3) << "shown, not played";
  EXPECT_TRUE(reachable("chain/obj"));
  EXPECT_TRUE(reachable("chain/obj1"));
  EXPECT_FALSE(game().zoomsvar);
}

TEST_F(AdjacentBoardTest, SolvedGridStartsItsOpenerAndClosesItsPopup) {
  record.setFlag("win3click", true);
  open(kGridBoard, {4});
  pressSlot(5);
  pressSlot(1);
  wait(301);
  ASSERT_TRUE(record.flag("win15click"));
  EXPECT_FALSE(held(4));
  EXPECT_EQ(frameOf("pz170"), 2);
  EXPECT_EQ(frameOf("pz17"), 1);
  wait(250);
  EXPECT_EQ(frameOf("pz170"), 1);
  // The opener plays on from frame 1, so the test asks only that it has moved, not how far.
  EXPECT_GE(frameOf("pz17"), 2);
  EXPECT_FALSE(game().zoomsvar);
}

TEST_F(AdjacentBoardTest, HighestOverlappingSlotCounts) {
  open(kChainBoard);
  // A piece over two slots at once (art a layout should avoid) belongs to the higher one.
  DisplayObject* m1 = obj(kChainPath + std::string("/m1"));
  DisplayObject* h3 = obj(kChainPath + std::string("/h3"));
  DisplayObject* h4 = obj(kChainPath + std::string("/h4"));
  // Halfway between the two slots the piece overlaps both, and slotOf gives 4. Right on h3 it
  // gives 3, and 400 units off in y it touches no slot and gives 0.
  m1->setX((h3->x() + h4->x()) / 2);
  EXPECT_EQ(puzzle()->slotOf(1), 4);
  m1->setX(h3->x());
  EXPECT_EQ(puzzle()->slotOf(1), 3);
  m1->setY(h3->y() + 400);
  EXPECT_EQ(puzzle()->slotOf(1), 0);
}

}  // namespace
}  // namespace et
