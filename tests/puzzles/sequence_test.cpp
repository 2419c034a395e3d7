/*
 * Presses ordered-button puzzles through taps and a simulated clock, and reads the outcome from
 * the game record and from clip frames. Each test starts a page, opens the puzzle view through its
 * opener and then presses buttons. The solved flag changes with the last right press, but the view
 * and its opener move only after a delay, so a test that looks at their frames has to wait first.
 * The precondition flag must be set by the time of the press that should solve.
 */
#include <ostream>
#include <string>
#include <vector>

#include "puzzle_fixture.h"
#include "puzzles/sequence_puzzle.h"

namespace et::testing {
namespace {

// pz30 on pg2: buttons mc1, mc2, order 2, 1, 2, 1, 2, 1, needs h35, opener pz3.
class SequenceTest : public PuzzleTest {
 public:
  // A failing ASSERT leaves only this helper; the calling test runs on.
  void openPz30() {
    startAt("pg2");
    ASSERT_TRUE(tap("pz3/hits"));
    ASSERT_EQ(frameOf("pz30"), 2);
  }
  // Presses in turn; the 1-based press after which the puzzle was solved, 0 if never.
  int pressUntilSolved(const std::string& prefix, const std::vector<int>& presses, bool& flag) {
    // The flag is a reference into the record, so it is read afresh after each press. A tap that
    // fails gives -1, which keeps a missing button apart from an order that never solves (0).
    for (std::size_t k = 0; k < presses.size(); ++k) {
      if (!tap(prefix + std::to_string(presses[k]))) return -1;
      if (flag) return static_cast<int>(k + 1);
    }
    return 0;
  }
};

struct OrderCase {
  const char* name;
  std::vector<int> presses;
  int solvedAt;  // 0: never
};
// GoogleTest finds this overload by argument type and prints the case name instead of raw bytes
// when a case fails.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class SequenceReset : public SequenceTest, public ::testing::WithParamInterface<OrderCase> {};

// RepeatedFirst shows the rule: 2 counts, the second 2 is wrong and resets, 1 is wrong again, and
// 2, 1, 2, 1 fill only four of six entries, so the result is 0.
TEST_P(SequenceReset, AWrongPressStartsOverWithoutCountingItself) {
  record.h[35] = true;
  openPz30();
  EXPECT_EQ(pressUntilSolved("pz30/mc", GetParam().presses, record.win[10]), GetParam().solvedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SequenceReset,
    ::testing::Values(OrderCase{"Straight", {2, 1, 2, 1, 2, 1}, 6},
                      OrderCase{"WrongFirst", {1, 2, 1, 2, 1, 2, 1}, 7},
                      // The fourth press resets; that press 2 is not a first 2, so the five
                      // that follow only reach the fifth entry.
                      OrderCase{"ResetPressNotCounted", {2, 1, 2, 2, 1, 2, 1, 2, 1}, 0},
                      OrderCase{"ThenCompleted", {2, 1, 2, 2, 1, 2, 1, 2, 1, 2, 1}, 11},
                      OrderCase{"FreshAfterReset", {2, 1, 2, 2, 2, 1, 2, 1, 2, 1}, 10},
                      OrderCase{"RepeatedFirst", {2, 2, 1, 2, 1, 2, 1}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Six right presses use up the order without solving. After h35 is set, 2 starts over, 1 is wrong,
// and 2, 1, 2, 1 enter four places; the final 2, 1 complete the six.
TEST_F(SequenceTest, AnOrderEnteredWhileThePreconditionIsFalseIsLost) {
  openPz30();
  taps("pz30/mc", {2, 1, 2, 1, 2, 1});
  ASSERT_FALSE(record.win[10]);
  record.h[35] = true;
  // Past the end, the next press finds no entry and starts over without counting.
  taps("pz30/mc", {2, 1, 2, 1, 2, 1});
  EXPECT_FALSE(record.win[10]);
  taps("pz30/mc", {2, 1});
  EXPECT_TRUE(record.win[10]);
  EXPECT_TRUE(stored("win10click"));
}

TEST_F(SequenceTest, ClosingTheViewHalfwayLosesTheProgress) {
  record.h[35] = true;
  openPz30();
  taps("pz30/mc", {2, 1, 2});
  ASSERT_TRUE(tap("pz30/exitbtn"));
  ASSERT_TRUE(tap("pz3/hits"));
  // Together with the 2, 1, 2 from before the closing, these presses would finish the order, so a
  // kept count would show here as a solved flag.
  taps("pz30/mc", {1, 2, 1});
  EXPECT_FALSE(record.win[10]);
  ASSERT_TRUE(tap("pz30/exitbtn"));
  ASSERT_TRUE(tap("pz3/hits"));
  taps("pz30/mc", {2, 1, 2, 1, 2, 1});
  EXPECT_TRUE(record.win[10]);
}

TEST_F(SequenceTest, EveryPressPlaysItsButtonAndPressesDuringTheDelayAreIgnored) {
  record.h[35] = true;
  openPz30();
  ASSERT_TRUE(tap("pz30/mc2"));
  EXPECT_TRUE(playing("pz30/mc2"));
  taps("pz30/mc", {1, 2, 1, 2, 1});
  ASSERT_TRUE(record.win[10]);
  // The view is still on screen, but zoomsvar is cleared at once and not at the end of the delay.
  EXPECT_FALSE(game().zoomsvar);
  // Now 200 ms into the 250 ms delay the button's own animation has ended, so a new start caused
  // by the ignored press would be visible.
  wait(200);
  ASSERT_FALSE(playing("pz30/mc2"));
  ASSERT_TRUE(tap("pz30/mc2"));
  EXPECT_FALSE(playing("pz30/mc2"));
  EXPECT_EQ(frameOf("pz30/mc2"), 1);
  wait(50);
  EXPECT_EQ(frameOf("pz30"), 1);
  EXPECT_EQ(frameOf("pz3"), 2);
}

struct DelayCase {
  const char* name;
  const char* opener;
  const char* view;
  std::string prefix;
  std::vector<int> order;
  int flag;  // h<flag> is the precondition
  double delay;
};
void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.name;
}

class CompletionDelay : public SequenceTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CompletionDelay, TheOpenerStartsExactlyAfterTheInstancesDelay) {
  const DelayCase& c = GetParam();
  record.h[static_cast<std::size_t>(c.flag)] = true;
  startAt("pg2");
  const std::string opener = c.opener, view = c.view;
  ASSERT_TRUE(tap(opener + "/hits"));
  taps(view + "/" + c.prefix, c.order);
  // Stopping 1 ms short and then adding 1 ms pins the delay exactly: 249 + 1 for Quarter, 1249 + 1
  // for Long.
  wait(c.delay - 1);
  EXPECT_EQ(frameOf(view), 2);
  EXPECT_EQ(frameOf(opener), 1);
  EXPECT_FALSE(playing(opener));
  wait(1);
  EXPECT_EQ(frameOf(view), 1);
  EXPECT_EQ(frameOf(opener), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Instances, CompletionDelay,
    ::testing::Values(DelayCase{"Quarter", "pz3", "pz30", "mc", {2, 1, 2, 1, 2, 1}, 35, 250},
                      DelayCase{"Long", "pz4", "pz40", "dd", {3, 1, 2}, 36, 1250}),
    [](const auto& p) { return std::string(p.param.name); });

// No wait stands between the last press and the checks, so the flag and the item must change with
// the press and not after the 1250 ms.
TEST_F(SequenceTest, TheLongDelayInstanceUsesItsItemUpAtOnce) {
  record.h[36] = true;
  startAt("pg2");
  collect({1});
  ASSERT_TRUE(tap("pz4/hits"));
  taps("pz40/dd", {3, 1, 2});
  EXPECT_TRUE(record.clickNum[13]);
  EXPECT_FALSE(held(1));
}

// pz50 on pg3: buttons m1 … m3 that step a frame, order 3, 1, 2; Clue4_Saw both gates every
// press and is the precondition.
struct ClueGateCase {
  const char* name;
  std::vector<int> beforeClue;
  std::vector<int> afterClue;
  int solvedAt;  // press after the clue that solves, 0: never
};
void PrintTo(const ClueGateCase& c, std::ostream* os) {
  *os << c.name;
}

class ClueGate : public SequenceTest, public ::testing::WithParamInterface<ClueGateCase> {};

// In StartedBefore, 3, 1 come before the clue and 2 after it; had the early presses counted, that
// single 2 would solve, but the expected result is 0.
TEST_P(ClueGate, NoPressCountsBeforeTheClueHasBeenSeen) {
  const ClueGateCase& c = GetParam();
  startAt("pg3");
  ASSERT_TRUE(tap("pz5/hits"));
  taps("pz50/m", c.beforeClue);
  EXPECT_FALSE(record.win[11]);
  record.clue[4] = true;
  EXPECT_EQ(pressUntilSolved("pz50/m", c.afterClue, record.win[11]), c.solvedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ClueGate,
    ::testing::Values(ClueGateCase{"WholeOrderBefore", {3, 1, 2}, {2, 3, 1, 2}, 4},
                      ClueGateCase{"StartedBefore", {3, 1}, {2}, 0},
                      ClueGateCase{"StartedBeforeThenFull", {3, 1}, {2, 3, 1, 2}, 4},
                      ClueGateCase{"NothingBefore", {}, {3, 1, 2}, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SequenceTest, BeforeTheClueAPressOnlyStepsItsButton) {
  startAt("pg3");
  ASSERT_TRUE(tap("pz5/hits"));
  // From frame 1, m3 takes two steps to frame 3, m1 one step to frame 2, and m2 stays put.
  taps("pz50/m", {3, 3, 1});
  EXPECT_EQ(frameOf("pz50/m3"), 3);
  EXPECT_EQ(frameOf("pz50/m1"), 2);
  EXPECT_EQ(frameOf("pz50/m2"), 1);
  EXPECT_FALSE(playing("pz50/m3"));
  // The counter stands at 1 when nothing has been entered, so 1 means that none of the three
  // presses counted.
  EXPECT_EQ(clipAt("pz50")->behaviourAs<SequencePuzzle>()->counts(), 1);
  // A stepping button goes round after its last frame.
  taps("pz50/m", {3});
  EXPECT_EQ(frameOf("pz50/m3"), 1);
}

// The item goes with the solving press, while the opener reaches frame 2 only after 250 ms.
TEST_F(SequenceTest, TheClueGatedInstanceUsesItsItemUp) {
  record.clue[4] = true;
  startAt("pg3");
  collect({5});
  ASSERT_TRUE(tap("pz5/hits"));
  taps("pz50/m", {3, 1, 2});
  EXPECT_TRUE(record.win[11]);
  EXPECT_FALSE(held(5));
  wait(250);
  EXPECT_EQ(frameOf("pz5"), 2);
}

}  // namespace
}  // namespace et::testing
