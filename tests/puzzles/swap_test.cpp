/*
 * Checks the shuffle by itself with chosen random numbers, then plays boards of movable tiles
 * whose goal is tile k on slot k. Two presses on different tiles exchange them: the second press
 * takes the input lock, the tiles glide, and a check 201 ms later frees the lock and tests the
 * board. A solved board sets its flag at that check, and its view moves on 250 ms after it. A deal
 * draws its numbers when the board is shown, so the random source has to be in place before then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "puzzles/shuffled_board.h"
#include "puzzles/swap_puzzle.h"

namespace et {
namespace {

using testing::BoardTest;
using testing::ListRandom;

// A list shorter than the number of draws goes on with its last number, which is how {0.999}
// serves all four draws.
struct DrawCase {
  const char* name;
  std::vector<double> draws;  // first draw is for the last index
  std::vector<int> expected;
};

class ShuffleDrawTest : public ::testing::TestWithParam<DrawCase> {};

// Mixed, traced: i = 3 gives j = 0 and 4, 2, 3, 1; i = 2 gives floor(3 * 0.5) = 1 and 4, 3, 2, 1;
// i = 1 gives floor(1.98) = 1 and i = 0 gives 0, so both stay.
TEST_P(ShuffleDrawTest, ExchangesEntryIWithFloorOfIPlusOneTimesR) {
  const DrawCase& c = GetParam();
  std::vector<int> list{1, 2, 3, 4};
  ListRandom random(c.draws);
  shuffle(list, random);
  EXPECT_EQ(list, c.expected);
  EXPECT_EQ(random.draws, 4u) << "one draw per index, index 0 included";
}

// Worked by hand from j = floor((i + 1) * r), i = 3, 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Draws, ShuffleDrawTest,
    ::testing::Values(DrawCase{"near_one_keeps_order", {0.999}, {1, 2, 3, 4}},
                      DrawCase{"zero_rotates_left", {0.0}, {2, 3, 4, 1}},
                      DrawCase{"mixed", {0.0, 0.5, 0.99, 0.3}, {4, 3, 2, 1}},
                      DrawCase{"keeps_last_swaps_middle", {0.76, 0.6, 0.6, 0.1}, {1, 3, 2, 4}}),
    [](const auto& row) { return std::string(row.param.name); });

// With r = 1.0 the formula gives floor(3 * 1.0) = 3 for i = 2, one past the end. The index must be
// held at i, which leaves each entry where it is.
TEST(Shuffle, SourceAtOneStaysInRange) {
  std::vector<int> list{1, 2, 3};
  ListRandom random({1.0});
  shuffle(list, random);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

// A single entry still takes one number although it cannot move. The count matters because later
// users of the same source would otherwise get different numbers.
TEST(Shuffle, EmptyAndSingleListsDrawAsManyAsEntries) {
  std::vector<int> none;
  ListRandom r0({0.5});
  shuffle(none, r0);
  EXPECT_EQ(r0.draws, 0u);
  std::vector<int> one{7};
  ListRandom r1({0.5});
  shuffle(one, r1);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(r1.draws, 1u);
}

// With 2000 seeds there are about 83 deals for each of the 24 orders, so a missing order points to
// the algorithm and not to chance.
TEST(DealOrder, SeededDealsArePermutationsReachingEveryOrder) {
  std::set<std::vector<int>> orders;
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    SeededRandom random(seed);
    std::vector<int> deal = dealOrder(4, random);
    std::vector<int> sorted = deal;
    // Sorting a copy and comparing it with 1 to 4 shows that no tile is lost or doubled, while the
    // deal itself keeps its order for the set.
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4})) << "seed " << seed;
    orders.insert(deal);
  }
  // 24 orders: a cyclic-only variant would give 6, a missing last step 12.
  EXPECT_EQ(orders.size(), 24u);
}

// Two separate generators are needed here, since a second deal from the same one would continue
// its sequence instead of repeating it.
TEST(DealOrder, SixteenTilesFromOneSeedRepeat) {
  SeededRandom a(42), b(42);
  const std::vector<int> first = dealOrder(16, a);
  EXPECT_EQ(first, dealOrder(16, b));
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> want(16);
  std::iota(want.begin(), want.end(), 1);
  EXPECT_EQ(sorted, want);
}

// ---- on the board ----

const char* kDealt = "pz50/board";
// One exchange of tiles 1 and 2 brings this board home, and tiles 3 and 4 start on their own
// slots, so a swap of 3 and 4 never solves it.
const char* kFour = "box8/board";
// This board also needs just tiles 1 and 2 exchanged, but it counts as solved only with
// clickNum12_Corrected set.
const char* kGated = "pz130/board";

std::string tile(const std::string& board, int k) {
  return board + "/m" + std::to_string(k);
}

// Every tile k stands on slot order[k - 1].
void expectDealt(BoardTest& t, const std::string& board, const std::vector<int>& order) {
  for (std::size_t k = 1; k <= order.size(); ++k)
    EXPECT_TRUE(t.at(board, static_cast<int>(k), order[k - 1]))
        << board << ": tile " << k << " should stand on slot " << order[k - 1];
}

// The slots are listed by tile and not by place: in one_exchange tile 9 stands on slot 16 and tile
// 16 on slot 9.
struct DealCase {
  const char* name;
  std::vector<double> draws;
  std::vector<int> slots;  // slot of tile k, k = 1..16
};

class DealTest : public BoardTest, public ::testing::WithParamInterface<DealCase> {};

// The random source is replaced before the tap because opening the view makes the deal. The second
// of waiting outlasts any swap check, so even the in_order deal, with every tile home, must leave
// the flag unset.
TEST_P(DealTest, OpeningDealsEveryTileOntoItsDrawnSlot) {
  startAt("pg1");
  useRandom(GetParam().draws);
  ASSERT_TRUE(tap("pz5/hits"));
  ASSERT_EQ(frameOf("pz50"), 2);
  EXPECT_TRUE(game().zoomsvar);
  auto* board = behaviourAt<SwapPuzzle>(kDealt);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->randsArr(), GetParam().slots);
  expectDealt(*this, kDealt, GetParam().slots);
  EXPECT_EQ(random->draws, 16u);
  wait(1000);
  EXPECT_FALSE(record.flag("clickNum12_Corrected")) << "a deal is never tested by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Deals, DealTest,
    ::testing::Values(
        DealCase{"in_order", {0.999}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        DealCase{"rotated", {0.0}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}},
        // i = 15 swaps with floor(16 * 0.5) = 8, then every later draw keeps its entry.
        DealCase{
            "one_exchange", {0.5, 0.999}, {1, 2, 3, 4, 5, 6, 7, 8, 16, 10, 11, 12, 13, 14, 15, 9}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BoardTest, SeededDealIsAPermutationAndNeverCountsAsSolved) {
  // The record carries over from seed to seed, so a flag set by one of these deals would still
  // show in the next round.
  for (std::uint64_t seed : {3u, 17u, 2024u}) {
    startAt("pg1");
    rt.setRandom(std::make_unique<SeededRandom>(seed));
    ASSERT_TRUE(tap("pz5/hits"));
    auto* board = behaviourAt<SwapPuzzle>(kDealt);
    ASSERT_NE(board, nullptr);
    std::vector<int> sorted = board->randsArr();
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(16);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(sorted, all) << "seed " << seed;
    expectDealt(*this, kDealt, board->randsArr());
    wait(1000);
    EXPECT_FALSE(record.flag("clickNum12_Corrected"));
    rt.stage().destroyChild(&clip());
  }
}

// Every tile is home from the start, yet only the check after a swap can solve. The first swap
// moves tiles 1 and 2 apart and its check fails; the second brings them back and its check passes.
TEST_F(BoardTest, BoardDealtInOrderIsSolvedOnlyByATestedSwap) {
  startAt("pg1");
  useRandom({0.999});
  ASSERT_TRUE(tap("pz5/hits"));
  expectDealt(*this, kDealt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  tap(tile(kDealt, 1));
  tap(tile(kDealt, 2));
  wait(250);
  EXPECT_TRUE(at(kDealt, 1, 2));
  EXPECT_FALSE(record.flag("clickNum12_Corrected"));
  tap(tile(kDealt, 2));
  tap(tile(kDealt, 1));
  wait(201);
  EXPECT_TRUE(record.flag("clickNum12_Corrected"));
  EXPECT_TRUE(stored("clickNum12_Corrected"));
  // The flag, the stored key, zoomsvar and the lock have all changed at the check, 250 ms before
  // the view closes.
  EXPECT_FALSE(game().zoomsvar);
  EXPECT_FALSE(locked());
  EXPECT_EQ(frameOf("pz50"), 2) << "the view closes only with the completion step";
  wait(250);
  EXPECT_EQ(frameOf("pz50"), 1);
  EXPECT_GE(frameOf("pz5"), 2) << "the opener plays on";
}

TEST_F(BoardTest, ReopeningDealsAgain) {
  startAt("pg1");
  // The first opening takes 16 zeros (rotated), the second 16 numbers near 1 (in order).
  std::vector<double> draws(16, 0.0);
  // This 17th number repeats for all 16 draws of the second opening.
  draws.push_back(0.999);
  useRandom(draws);
  ASSERT_TRUE(tap("pz5/hits"));
  expectDealt(*this, kDealt, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1});
  tap(tile(kDealt, 5));  // a selection the closing must forget
  ASSERT_TRUE(tap("pz50/exitbtn"));
  EXPECT_EQ(frameOf("pz50"), 1);
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(tap("pz5/hits"));
  expectDealt(*this, kDealt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // A selection kept from tile 5 would make the next single press start a swap.
  EXPECT_EQ(behaviourAt<SwapPuzzle>(kDealt)->temp(), 0);
}

// The second press on tile 3 neither swaps it with itself nor drops the selection: temp() stays 3,
// so a later press on tile 4 completes the pair.
TEST_F(BoardTest, PressingTheSelectedTileAgainMovesNothing) {
  startAt("pg2");
  ASSERT_TRUE(tap("box8/hits"));
  auto* board = behaviourAt<SwapPuzzle>(kFour);
  ASSERT_NE(board, nullptr);
  tap(tile(kFour, 3));
  tap(tile(kFour, 3));
  EXPECT_FALSE(locked());
  EXPECT_EQ(board->temp(), 3);
  DisplayObject* picked = obj(tile(kFour, 3));
  ASSERT_NE(picked, nullptr);
  EXPECT_LT(picked->alpha(), 1) << "the picked tile shows it is picked";
  // Longer than the 201 ms of a swap, so a swap wrongly started by the repeated press would have
  // ended by now.
  wait(300);
  EXPECT_TRUE(at(kFour, 3, 3));
  tap(tile(kFour, 4));
  wait(250);
  EXPECT_TRUE(at(kFour, 3, 4));
  EXPECT_TRUE(at(kFour, 4, 3));
  EXPECT_EQ(board->temp(), 0);
  EXPECT_EQ(picked->alpha(), 1);
}

TEST_F(BoardTest, SwapHoldsTheInputLockUntilItsCheck) {
  startAt("pg2");
  ASSERT_TRUE(tap("box8/hits"));
  // The points are taken before the swap, so that the presses in mid-glide aim at the slots and
  // not at the moving tiles.
  const auto p3 = pointOf(tile(kFour, 3));
  const auto p4 = pointOf(tile(kFour, 4));
  ASSERT_TRUE(p3 && p4);
  tap(tile(kFour, 3));
  tap(tile(kFour, 4));
  EXPECT_TRUE(locked());
  wait(100);
  // Mid-glide: both tiles between their places, and presses do not reach the board.
  EXPECT_FALSE(at(kFour, 3, 4));
  // If these two presses got through, they would select or swap again; the places and temp() at
  // the end show that they did not.
  driver.press(*p3);
  driver.press(*p4);
  wait(100);
  EXPECT_TRUE(locked()) << "the lock lasts until the check at 201 ms";
  // The waits add up to 200 ms before this one, so the lock must go exactly at 201.
  wait(1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(at(kFour, 3, 4));
  EXPECT_TRUE(at(kFour, 4, 3));
  EXPECT_EQ(behaviourAt<SwapPuzzle>(kFour)->temp(), 0);
}

TEST_F(BoardTest, PressesDuringTheCompletionDelayAreIgnored) {
  startAt("pg2");
  ASSERT_TRUE(tap("box8/hits"));
  tap(tile(kFour, 1));
  tap(tile(kFour, 2));
  wait(201);
  ASSERT_TRUE(record.flag("clickNum8_Corrected"));
  EXPECT_FALSE(game().zoomsvar);
  // The input lock is already free after the check, so the solved board itself has to refuse these
  // presses.
  tap(tile(kFour, 3));
  tap(tile(kFour, 4));
  EXPECT_FALSE(locked());
  // The delay runs from the check and not from the second press: 249 ms leave the popup on frame 2
  // and one more starts it.
  wait(249);
  EXPECT_TRUE(at(kFour, 3, 3));
  EXPECT_TRUE(at(kFour, 4, 4));
  EXPECT_EQ(frameOf("box8"), 2);
  wait(1);
  EXPECT_GE(frameOf("box8"), 3) << "the popup plays on from frame 3";
  EXPECT_TRUE(locked()) << "its own animation takes the lock";
  wait(1000);
  EXPECT_EQ(frameOf("box8"), 10);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(reachable("box8/obj"));
}

// The two results differ on purpose: a board can be solved and still leave item 2 in the player's
// hands.
struct GateCase {
  const char* name;
  std::vector<std::string> flags;
  bool solves;
  bool usesUpItem2;
};

class SwapGateTest : public BoardTest, public ::testing::WithParamInterface<GateCase> {};

// The precondition decides whether the board is solved; win11click decides only whether solving
// also uses up item 2. With win11click alone nothing is solved and the item stays.
TEST_P(SwapGateTest, PreconditionAndPartnerDecide) {
  const GateCase& c = GetParam();
  startAt("pg3");
  collect({2});
  for (const auto& f : c.flags) record.setFlag(f, true);
  ASSERT_TRUE(tap("pz13/hits"));
  tap(tile(kGated, 2));
  tap(tile(kGated, 1));
  wait(201);
  // The tiles end up home in every case, because the flags gate the result of the check and not
  // the swap.
  EXPECT_TRUE(at(kGated, 1, 1) && at(kGated, 2, 2));
  EXPECT_EQ(record.flag("clickNum13_Corrected"), c.solves);
  EXPECT_EQ(stored("clickNum13_Corrected"), c.solves);
  EXPECT_EQ(held(2), !c.usesUpItem2);
  // An unsolved board keeps its view open, so zoomsvar stays true.
  EXPECT_EQ(game().zoomsvar, !c.solves);
  EXPECT_FALSE(locked());
  wait(250);
  EXPECT_EQ(frameOf("pz130"), c.solves ? 1 : 2);
  EXPECT_EQ(frameOf("pz13") >= 2, c.solves);
}

INSTANTIATE_TEST_SUITE_P(
    SwapGates, SwapGateTest,
    ::testing::Values(GateCase{"precondition_unset", {}, false, false},
                      GateCase{"partner_unsolved", {"clickNum12_Corrected"}, true, false},
                      GateCase{
                          "partner_solved", {"clickNum12_Corrected", "win11click"}, true, true},
                      GateCase{"partner_only", {"win11click"}, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The board is checked only after a swap. With all tiles home and the flag set later, 500 ms pass
// without effect, so the player must move something and then bring it home again.
TEST_F(BoardTest, HomeBoardWithPreconditionLaterNeedsASwapAfterIt) {
  startAt("pg3");
  ASSERT_TRUE(tap("pz13/hits"));
  tap(tile(kGated, 1));
  tap(tile(kGated, 2));
  wait(201);
  ASSERT_FALSE(record.flag("clickNum13_Corrected"));
  record.setFlag("clickNum12_Corrected", true);
  wait(500);
  EXPECT_FALSE(record.flag("clickNum13_Corrected")) << "nothing is remembered";
  // Two swaps that undo each other: the second check finds every tile home.
  tap(tile(kGated, 3));
  tap(tile(kGated, 4));
  wait(201);
  EXPECT_FALSE(record.flag("clickNum13_Corrected"));
  tap(tile(kGated, 3));
  tap(tile(kGated, 4));
  wait(201);
  EXPECT_TRUE(record.flag("clickNum13_Corrected"));
}

TEST_F(BoardTest, SolvedBoardOpensOnItsSolvedLook) {
  record.setFlag("clickNum13_Corrected", true);
  startAt("pg3");
  EXPECT_EQ(frameOf("pz13"), 3) << "the opener shows its open end";
  // The view is put on its open frame directly instead of through the opener, which already stands
  // on its solved look.
  clipAt("pz130")->gotoAndStop(2);
  EXPECT_EQ(frameOf("pz130/board"), 2);
  // The tiles do not exist on the solved frame, so there is nothing left to press.
  EXPECT_EQ(obj("pz130/board/m1"), nullptr);
}

// The lock is released as the scene goes, not by the swap's check, which would come at 201 ms. The
// later wait makes sure nothing left over from the swap takes it again.
TEST_F(BoardTest, LeavingMidSwapReleasesTheLock) {
  startAt("pg2");
  ASSERT_TRUE(tap("box8/hits"));
  tap(tile(kFour, 3));
  tap(tile(kFour, 4));
  ASSERT_TRUE(locked());
  go("pg1");  // the scene goes while the glide runs (as a script might)
  EXPECT_FALSE(locked());
  wait(500);
  EXPECT_FALSE(locked());
}

TEST_F(BoardTest, PictureDealsOnEveryShowingAndTakesNoInput) {
  useRandom({0.0});
  startAt("pg2");
  go("pg1");
  auto* pic = behaviourAt<ShuffledBoardPicture>("pic");
  ASSERT_NE(pic, nullptr);
  expectDealt(*this, "pic", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1});
  for (int k = 1; k <= 16; ++k) EXPECT_FALSE(obj(tile("pic", k))->hasListeners(PointerType::Press));
  // A new source also starts a new count, so the 16 draws checked below belong to the second
  // showing alone.
  useRandom({0.999});
  go("pg2");
  // Counted after leaving the page and before the picture returns, so a key written by the new
  // deal would raise the number.
  const std::size_t keys = raw.entries().size();
  go("pg1");
  expectDealt(*this, "pic", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(random->draws, 16u);
  EXPECT_EQ(raw.entries().size(), keys) << "the picture stores nothing";
}

}  // namespace
}  // namespace et
