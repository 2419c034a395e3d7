/*
 * Checks the dial lock on two levels: first the bare `DialRuns` counting rules, then
 * `CountLockPuzzle` on the board in pz150. Each dial has a number and becomes fixed after that
 * many presses in a row; for this lock the numbers are 4, 6, 2 and 5. Changing dials early loses
 * the unfinished run, and pressing a fixed dial once more clears all four. On the board the lock
 * opens when every dial is fixed and the clue has been seen, and the popup closes 250 ms later.
 */
#include "puzzles/count_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "platform/text_field.h"

namespace et {
namespace {

using testing::BoardTest;

// One list of presses with the state it must leave. `counts` and `fixed` start at index 0 for dial
// 1, unlike the dial numbers in `presses`.
struct RunCase {
  const char* name;
  std::vector<int> presses;
  std::vector<int> counts;  // dials 1 to 4 after the presses
  std::vector<bool> fixed;
};

class DialRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(DialRunsTest, PressesLeaveCountsAndMarks) {
  const RunCase& c = GetParam();
  // Dials are numbered from 1, so element 0 is only a filler and dial 1 needs 4 presses, dial 2
  // needs 6, dial 3 needs 2 and dial 4 needs 5.
  DialRuns runs({0, 4, 6, 2, 5});
  for (int d : c.presses) runs.press(d);
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(runs.counts(d), c.counts[d - 1]) << "dial " << d;
    EXPECT_EQ(runs.fixed(d), c.fixed[d - 1]) << "dial " << d;
  }
  // Worked out from the expected marks, so `allFixed` is checked in each row, also where only some
  // dials are fixed.
  const bool all = c.fixed[0] && c.fixed[1] && c.fixed[2] && c.fixed[3];
  EXPECT_EQ(runs.allFixed(), all);
}

// The rows show how runs meet. In 1, 1, 1, 2 the press on dial 2 wipes dial 1's three and starts
// its own run at 1. With dials 3 and 1 fixed, the fifth press on dial 4 fixes it and the sixth
// clears everything, without counting as the first press of a new run. Dials 0 and 5 do not exist,
// and pressing them leaves even a fixed dial alone.
INSTANTIATE_TEST_SUITE_P(
    Runs, DialRunsTest,
    ::testing::Values(RunCase{"fixed_dial_keeps_its_run",
                              {3, 3, 1, 1, 1, 1},
                              {4, 0, 2, 0},
                              {true, false, true, false}},
                      RunCase{"other_dial_breaks_a_run",
                              {1, 1, 1, 2},
                              {0, 1, 0, 0},
                              {false, false, false, false}},
                      RunCase{"broken_run_needs_fresh_presses",
                              {1, 1, 1, 2, 1, 1, 1, 1},
                              {4, 0, 0, 0},
                              {true, false, false, false}},
                      RunCase{"press_past_a_run_resets_all",
                              {3, 3, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                              {0, 0, 0, 0},
                              {false, false, false, false}},
                      RunCase{"fixed_dial_pressed_again_resets_all",
                              {3, 3, 1, 1, 1, 1, 3},
                              {0, 0, 0, 0},
                              {false, false, false, false}},
                      RunCase{"any_order_fixes_all",
                              {4, 4, 4, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1},
                              {4, 6, 2, 5},
                              {true, true, true, true}},
                      RunCase{"all_fixed_then_any_press_resets",
                              {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4, 2},
                              {0, 0, 0, 0},
                              {false, false, false, false}},
                      RunCase{"unknown_dial_changes_nothing",
                              {3, 3, 0, 5},
                              {0, 0, 2, 0},
                              {false, false, true, false}}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- on the board ----

const char* kDials = "pz150/board";

class DialBoardTest : public BoardTest {
 public:
  // Brings the lock up with item 6 in hand, which a solve must use up. The clue is set either way
  // before the first press, since it decides whether finished runs open the lock.
  void open(bool clueSeen) {
    startAt("pg6");
    collect({6});
    record.setFlag("Clue3_Saw", clueSeen);
    ASSERT_TRUE(tap("pz15/hits"));
    ASSERT_EQ(frameOf("pz150"), 2);
  }
  void presses(const std::vector<int>& dials) {
    // `kDials` is a plain C string, so it has to be joined to a std::string before the dial number
    // can be added.
    for (int d : dials) tap(kDials + std::string("/mc") + std::to_string(d));
  }
  // Looks the behaviour up on each call instead of keeping a pointer, because closing and
  // reopening the popup starts with a fresh board.
  CountLockPuzzle* lock() { return behaviourAt<CountLockPuzzle>(kDials); }
};

// Right runs for (4, 6, 2, 5), in two orders.
const std::vector<int> kInOrder{1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4};
const std::vector<int> kMixed{3, 3, 1, 1, 1, 1, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2};

// Takes `a` by value and extends that copy, so shared lists such as `kInOrder` stay as they are.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Presses on the real board, with the clue seen or not, and whether the lock must open.
struct LockCase {
  const char* name;
  bool clueSeen;
  std::vector<int> presses;
  bool opens;
};

class LockTest : public DialBoardTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, RightRunsOpenTheLock) {
  const LockCase& c = GetParam();
  open(c.clueSeen);
  presses(c.presses);
  // These four change in the same step as the last press; the popup and the opener follow only
  // after the wait below.
  EXPECT_EQ(record.flag("win13click"), c.opens);
  EXPECT_EQ(stored("win13click"), c.opens);
  EXPECT_EQ(held(6), !c.opens);
  EXPECT_EQ(game().zoomsvar, !c.opens);
  wait(250);
  EXPECT_EQ(frameOf("pz150"), c.opens ? 1 : 2);
  // Accepts any frame from 2 on, so the check does not depend on how far the opener has got at
  // that moment.
  EXPECT_EQ(frameOf("pz15") >= 2, c.opens);
}

// "interrupted_run" presses dial 1 four times in all, but as 3 and 1 with dial 2 between, so dial
// 1 is never fixed and the lock stays shut. In the overshoot rows the prefix clears the panel and
// the full list after it counts from zero. "all_runs_then_one_more" leaves the clue unseen, as
// otherwise the lock would already open on the 17th press, before the extra one.
INSTANTIATE_TEST_SUITE_P(
    Locks, LockTest,
    ::testing::Values(
        LockCase{"in_order", true, kInOrder, true}, LockCase{"any_order", true, kMixed, true},
        LockCase{"clue_unseen", false, kInOrder, false},
        LockCase{
            "last_run_one_short", true, {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4}, false},
        LockCase{
            "interrupted_run", true, {1, 1, 1, 2, 1, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4}, false},
        LockCase{"interrupted_run_redone", true, concat({1, 1, 1, 2}, kInOrder), true},
        LockCase{"overshoot_then_all_runs", true, concat({3, 3, 3}, kMixed), true},
        LockCase{"overshoot_of_a_fixed_dial_then_all_runs", true,
                 concat({4, 4, 4, 4, 4, 4}, kInOrder), true},
        LockCase{"all_runs_then_one_more", false, concat(kInOrder, {4}), false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DialBoardTest, FixedDialsSurviveOtherRunsUntilAnOvershoot) {
  open(true);
  presses({3, 3});
  EXPECT_TRUE(lock()->fixed(3));
  presses({1, 1, 1, 1});
  EXPECT_TRUE(lock()->fixed(1));
  EXPECT_TRUE(lock()->fixed(3)) << "another dial's run leaves a fixed dial alone";
  EXPECT_EQ(lock()->counts(3), 2);
  presses({2, 2});
  EXPECT_EQ(lock()->counts(2), 2);
  presses({3});  // one past dial 3's number
  // Dial 1 was fixed, dial 2 was two presses into its run and dial 3 was the one overshot: all of
  // them go back to zero.
  for (int d = 1; d <= 4; ++d) {
    EXPECT_FALSE(lock()->fixed(d)) << "dial " << d;
    EXPECT_EQ(lock()->counts(d), 0) << "dial " << d;
  }
}

TEST_F(DialBoardTest, TalliesUnderTheDialsShowEachRunAndATickOnceFixed) {
  open(true);
  // Reads the text field `run<d>` under dial d.
  auto tally = [&](int d) {
    return textOf(*obj(kDials + std::string("/run") + std::to_string(d)));
  };
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(tally(d), "") << "dial " << d;
  presses({3, 3, 1});
  // A finished run shows its count and a check mark, a run under way only its count, and a count
  // of zero shows as empty text.
  EXPECT_EQ(tally(3), "2 \u2713");
  EXPECT_EQ(tally(1), "1");
  presses({2});
  EXPECT_EQ(tally(1), "") << "an interrupted run starts again";
  presses({3});
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(tally(d), "") << "an overshoot clears every dial";
}

// All four dials can be fixed while the clue is unseen, and the lock still stays shut. Seeing the
// clue does not open it afterwards, because the next press on any fixed dial is an overshoot that
// clears the panel.
TEST_F(DialBoardTest, RunsEnteredBeforeTheClueMustBeEnteredAgain) {
  open(false);
  presses(kInOrder);
  ASSERT_FALSE(record.flag("win13click"));
  for (int d = 1; d <= 4; ++d) EXPECT_TRUE(lock()->fixed(d));
  record.setFlag("Clue3_Saw", true);
  presses({2});  // the seventh press on a dial of six resets the panel
  EXPECT_FALSE(record.flag("win13click"));
  EXPECT_FALSE(lock()->fixed(1));
  presses(kMixed);
  EXPECT_TRUE(record.flag("win13click"));
}

TEST_F(DialBoardTest, APressPlaysItsDialAndNumbersFollowNames) {
  open(true);
  Clip* dial2 = clipAt(kDials + std::string("/mc2"));
  ASSERT_NE(dial2, nullptr);
  EXPECT_FALSE(dial2->playing());
  presses({2});
  EXPECT_TRUE(dial2->playing());
  // The number of a dial comes from its instance name, so mc2 is dial 2.
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(lock()->nums(d), d);
  // Lets the dial's animation run: only the press may count, so the run stays at 1.
  wait(1000);
  EXPECT_EQ(lock()->counts(2), 1) << "the dial's animation does not count";
}

TEST_F(DialBoardTest, PressesDuringTheCompletionDelayAreIgnored) {
  open(true);
  presses(kInOrder);
  ASSERT_TRUE(record.flag("win13click"));
  Clip* dial1 = clipAt(kDials + std::string("/mc1"));
  wait(1000 / 24.0 * 4);  // the last press's animation has run out
  // With the dial stopped by hand, a later `playing()` can only come from a new press.
  dial1->stop();
  wait(50);
  // About 167 + 50 = 217 ms have passed, still inside the 250 ms delay. Dials 1 and 3 are fixed,
  // so a press that counted would clear the panel and the checks below would fail.
  presses({1, 1, 3});
  EXPECT_FALSE(dial1->playing()) << "a solved lock does not even animate";
  for (int d = 1; d <= 4; ++d) EXPECT_TRUE(lock()->fixed(d));
  EXPECT_EQ(lock()->counts(1), 4);
  wait(250);
  EXPECT_EQ(frameOf("pz150"), 1);
}

TEST_F(DialBoardTest, ReopeningStartsEveryDialAfresh) {
  open(true);
  // Leaves dial 3 fixed and dial 1 halfway, so that both a finished and an unfinished run must be
  // gone after reopening.
  presses({3, 3, 1, 1});
  ASSERT_TRUE(tap("pz150/exitbtn"));
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(tap("pz15/hits"));
  for (int d = 1; d <= 4; ++d) {
    EXPECT_FALSE(lock()->fixed(d));
    EXPECT_EQ(lock()->counts(d), 0);
  }
  presses(kInOrder);
  EXPECT_TRUE(record.flag("win13click"));
}

}  // namespace
}  // namespace et
