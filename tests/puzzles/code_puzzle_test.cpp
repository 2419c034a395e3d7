/*
 * Plays code puzzles on the fixture game by pressing their `dd` cells and then reads the record,
 * the store, the held items and the clip frames. Solving happens in two stages, which shapes most
 * waits here: the press that completes the code sets the flag, uses up items and clears `zoomsvar`
 * at once, while the clips move only 250 ms later. Tests therefore check once before and once
 * after that delay, and some close the view or change scene in between. Cells start on frame 1 and
 * only step forward, so a list of presses fixes the code that is entered.
 */
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "puzzle_fixture.h"

namespace et::testing {
namespace {

// pz10 on pg1: four cells of four symbols, answer 2, 1, 4, 3, needs Clue5_Saw and Clue6_Saw,
// uses up item 6; its opener pz1 offers item 8 once open.
const std::vector<int> kPz10Answer{1, 3, 3, 3, 4, 4};  // cell presses that leave 2, 1, 4, 3

class CodePuzzleTest : public PuzzleTest {
 public:
  // Returns void because ASSERT_ macros may only be used in functions that do. Flags that must
  // hold on entry have to be set before the call, since it also starts the game on pg1.
  void openPz10() {
    startAt("pg1");
    ASSERT_TRUE(tap("pz1/hits"));
    ASSERT_EQ(frameOf("pz10"), 2);
  }
  // Element 0 of the result is dd1, so `cells("pz10", 4)[1]` is the frame of dd2.
  std::vector<int> cells(const std::string& view, int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) out.push_back(frameOf(view + "/dd" + std::to_string(i)));
    return out;
  }
};

// One set of seen clues and whether the right code then solves pz10.
struct ClueCase {
  std::vector<int> clues;
  bool solves;
};
// GoogleTest finds this by argument lookup and prints it for a failing case, for example "clues 5
// 6" instead of raw bytes.
void PrintTo(const ClueCase& c, std::ostream* os) {
  *os << "clues";
  for (int n : c.clues) *os << ' ' << n;
}

class CodePrecondition : public CodePuzzleTest, public ::testing::WithParamInterface<ClueCase> {};

TEST_P(CodePrecondition, RightCodeSolvesOnlyWhenEveryFlagOfThePreconditionHolds) {
  // The numbers index `record.clue` directly, so {5, 6} sets clue[5] and clue[6].
  for (int n : GetParam().clues) record.clue[static_cast<std::size_t>(n)] = true;
  openPz10();
  taps("pz10/dd", kPz10Answer);
  // Record and store must agree, and `zoomsvar` is their opposite: a solve clears it in the same
  // step, while a refused code leaves the view counted as open.
  EXPECT_EQ(record.clickNum[2], GetParam().solves);
  EXPECT_EQ(stored("clickNum2_Corrected"), GetParam().solves);
  EXPECT_EQ(game().zoomsvar, !GetParam().solves);
  if (!GetParam().solves) {
    // Silent: the view stays open and the cells keep what they show.
    EXPECT_EQ(frameOf("pz10"), 2);
    EXPECT_EQ(cells("pz10", 4), (std::vector<int>{2, 1, 4, 3}));
    // Waiting far beyond the 250 ms completion delay shows that no late step closes the view or
    // opens pz1.
    wait(1000);
    EXPECT_EQ(frameOf("pz10"), 2);
    EXPECT_EQ(frameOf("pz1"), 1);
  }
}

// {5} and {6} each miss one flag, and {4, 7} has two flags but the wrong ones, so neither one
// right clue nor the mere number of clues is enough.
INSTANTIATE_TEST_SUITE_P(Conjunction, CodePrecondition,
                         ::testing::Values(ClueCase{{}, false}, ClueCase{{5}, false},
                                           ClueCase{{6}, false}, ClueCase{{4, 7}, false},
                                           ClueCase{{5, 6}, true}),
                         [](const auto& p) {
                           std::string clues = "clues";
                           for (int n : p.param.clues) clues += " " + std::to_string(n);
                           return testing::caseName(p.index, clues);
                         });

// Preconditions are judged when a press leaves the right code showing. A code entered too early is
// not kept for later, so the player has to enter it again.
TEST_F(CodePuzzleTest, ARightCodeIsNotRememberedUntilThePreconditionHolds) {
  openPz10();
  taps("pz10/dd", kPz10Answer);
  ASSERT_FALSE(record.clickNum[2]);
  record.clue[5] = record.clue[6] = true;
  // Seeing the clue later opens nothing by itself, and no press can bring the code back:
  // pressing the cell whose answer is 1 moves it off, and cells never step back.
  wait(500);
  EXPECT_FALSE(record.clickNum[2]);
  // The answer for dd2 is frame 1, where it already stands, so this press takes it to 2 and spoils
  // the code.
  ASSERT_TRUE(tap("pz10/dd2"));
  EXPECT_FALSE(record.clickNum[2]);
  // Three more presses try to bring dd2 round: 2 to 3, 3 to 4, then it stays on 4 and never gets
  // back to 1.
  taps("pz10/dd", {2, 2, 2});
  EXPECT_FALSE(record.clickNum[2]);
  // Closed and opened again, the cells start afresh and the code is entered again.
  ASSERT_TRUE(tap("pz10/exitbtn"));
  ASSERT_TRUE(tap("pz1/hits"));
  // Reopening puts all four cells back on frame 1, which is what makes the same press list valid
  // again.
  EXPECT_EQ(cells("pz10", 4), (std::vector<int>{1, 1, 1, 1}));
  taps("pz10/dd", kPz10Answer);
  EXPECT_TRUE(record.clickNum[2]);
}

// The parameter is the number of presses on dd1.
class CellsNeverWrap : public CodePuzzleTest, public ::testing::WithParamInterface<int> {};

TEST_P(CellsNeverWrap, ACellStepsOnePerPressAndStaysOnItsLastFrame) {
  openPz10();
  const int presses = GetParam();
  for (int i = 0; i < presses; ++i) ASSERT_TRUE(tap("pz10/dd1"));
  // With four frames, 1 press gives 2 and 3 presses give 4; 4 and 7 presses also give 4, because
  // the last frame holds.
  EXPECT_EQ(frameOf("pz10/dd1"), std::min(1 + presses, 4));
  EXPECT_FALSE(playing("pz10/dd1"));
  // Index 1 is dd2, the neighbour, which must not move when dd1 is pressed.
  EXPECT_EQ(cells("pz10", 4)[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, CellsNeverWrap, ::testing::Values(0, 1, 3, 4, 7),
                         [](const auto& p) { return "presses" + std::to_string(p.param); });

TEST_F(CodePuzzleTest, SolvingSetsTheFlagUsesItemsUpAndClosesTheViewAfter250Ms) {
  record.clue[5] = record.clue[6] = true;
  openPz10();
  collect({6});
  ASSERT_TRUE(held(6));
  taps("pz10/dd", kPz10Answer);
  EXPECT_TRUE(record.clickNum[2]);
  EXPECT_TRUE(stored("clickNum2_Corrected"));
  // `zoomsvar` is already clear here although pz10 still shows frame 2 until the delay has run
  // out.
  EXPECT_FALSE(game().zoomsvar);
  EXPECT_FALSE(held(6));
  EXPECT_FALSE(stored("i6"));
  wait(200);
  // Presses during the delay are ignored.
  ASSERT_TRUE(tap("pz10/dd1"));
  // The cell keeps its answer frame 2; a press that counted would have moved it to 3.
  EXPECT_EQ(frameOf("pz10/dd1"), 2);
  // 200 + 49 = 249 ms, the last moment at which both clips must be unchanged; the next millisecond
  // completes the delay.
  wait(49);
  EXPECT_EQ(frameOf("pz10"), 2);
  EXPECT_EQ(frameOf("pz1"), 1);
  wait(1);
  EXPECT_EQ(frameOf("pz10"), 1);
  EXPECT_EQ(frameOf("pz1"), 2);
  ASSERT_TRUE(click("pz1/obj"));
  wait(800);
  EXPECT_TRUE(held(8));
}

// The flag is set at once, so a view reopened before the delay ends goes to its solved frame 3,
// which has no cells, instead of a fresh board on frame 2. The pending step then closes this view
// too and clears `zoomsvar` again.
TEST_F(CodePuzzleTest, AViewOpenedAgainWithinTheDelayShowsItsSolvedLookThenCloses) {
  record.clue[5] = record.clue[6] = true;
  openPz10();
  taps("pz10/dd", kPz10Answer);
  ASSERT_TRUE(tap("pz10/exitbtn"));
  ASSERT_TRUE(tap("pz1/hits"));
  EXPECT_EQ(frameOf("pz10"), 3);
  EXPECT_EQ(obj("pz10/dd1"), nullptr);
  EXPECT_TRUE(game().zoomsvar);
  wait(250);
  EXPECT_EQ(frameOf("pz10"), 1);
  EXPECT_EQ(frameOf("pz1"), 2);
  EXPECT_FALSE(game().zoomsvar);
}

// By the time the delay ends another view, pz20, owns `zoomsvar`. The step may still open pz1, but
// it must not close pz20 or clear the flag, or the scene would take input under an open view.
TEST_F(CodePuzzleTest, TheCompletionStepLeavesACloseUpOpenedMeanwhileAlone) {
  record.clue[5] = record.clue[6] = true;
  openPz10();
  taps("pz10/dd", kPz10Answer);
  ASSERT_TRUE(tap("pz10/exitbtn"));
  ASSERT_TRUE(tap("pz2/hits"));
  wait(250);
  EXPECT_EQ(frameOf("pz1"), 2);
  EXPECT_EQ(frameOf("pz10"), 1);
  EXPECT_EQ(frameOf("pz20"), 2);
  EXPECT_TRUE(game().zoomsvar);
}

// `comeBack` chooses between returning to pg1 and staying on another scene while the completion
// step is due.
struct LeaveCase {
  const char* name;
  bool comeBack;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

// Leaves pg1 between the solve and the end of its delay, so that the completion step comes due
// when the clips it was meant for are gone.
class CompletionAfterLeaving : public CodePuzzleTest,
                               public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CompletionAfterLeaving, TouchesNothingOnTheSceneShownWhenItFires) {
  record.clue[5] = record.clue[6] = true;
  openPz10();
  taps("pz10/dd", kPz10Answer);
  ASSERT_TRUE(record.clickNum[2]);
  if (GetParam().comeBack) {
    // Both scene changes happen before any wait, so the 250 ms are still running when pg1 is built
    // again.
    go("pg2");
    go("pg1");
    // The scene is built afresh: the opener shows open, the view is closed.
    EXPECT_EQ(frameOf("pz1"), 2);
    EXPECT_EQ(frameOf("pz10"), 1);
    ASSERT_TRUE(tap("pz2/hits"));
    ASSERT_EQ(frameOf("pz20"), 2);
    // 300 ms carries the clock past the delay. The opener already rests on frame 2, and playing it
    // again or closing pz20 would betray a late step.
    wait(300);
    EXPECT_EQ(frameOf("pz1"), 2);
    EXPECT_FALSE(playing("pz1"));
    EXPECT_EQ(frameOf("pz10"), 1);
    EXPECT_EQ(frameOf("pz20"), 2);
    EXPECT_TRUE(game().zoomsvar);
  } else {
    // Another scene whose opener and view carry the same names.
    go("pg3");
    // pg3 has its own pz1 and pz10, so a step that looked its clips up by name at the end of the
    // delay would open the wrong opener and close the wrong view.
    ASSERT_TRUE(tap("pz1/hits"));
    ASSERT_EQ(frameOf("pz10"), 2);
    wait(300);
    EXPECT_EQ(frameOf("pz1"), 1);
    EXPECT_FALSE(playing("pz1"));
    EXPECT_EQ(frameOf("pz10"), 2);
    EXPECT_TRUE(game().zoomsvar);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CompletionAfterLeaving,
                         ::testing::Values(LeaveCase{"StaysAway", false},
                                           LeaveCase{"ComesBack", true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct PartnerCase {
  const char* name;
  bool codeFirst;
};
void PrintTo(const PartnerCase& c, std::ostream* os) {
  *os << c.name;
}

// Item 4 is needed by two puzzles on different scenes, the code in pz20 and the sequence in pz130.
// Each helper enters its own scene, so they can run in either order.
class PartnerUseUp : public CodePuzzleTest, public ::testing::WithParamInterface<PartnerCase> {
 public:
  // pz20's nested code board: answer 2, 3, needs Clue7_Saw.
  void solveCode() {
    go("pg1");
    ASSERT_TRUE(tap("pz2/hits"));
    // One press takes dd1 to 2 and two presses take dd2 to 3, which is the answer.
    taps("pz20/board/dd", {1, 2, 2});
    ASSERT_TRUE(record.clickNum[3]);
    // Lets the completion step and the opener's animation go by before the test moves on to the
    // other scene.
    wait(1000);
  }
  // pz130's nested sequence: order 1, 2, 3, 3, 1, 2, needs Clue3_Saw.
  void solveSequence() {
    go("pg5");
    ASSERT_TRUE(tap("pz13/hits"));
    taps("pz130/board/mc", {1, 2, 3, 3, 1, 2});
    ASSERT_TRUE(record.clickNum[10]);
    wait(1000);
  }
};

TEST_P(PartnerUseUp, TheSharedItemIsUsedUpByWhicheverPuzzleIsSolvedSecond) {
  record.clue[7] = record.clue[3] = true;
  // pz13 offers its hotspot only when both of its slots, h11 and h12, are filled; without them the
  // sequence could not be reached.
  record.h[11] = record.h[12] = true;
  start();
  collect({4});
  if (GetParam().codeFirst) {
    solveCode();
  } else {
    solveSequence();
  }
  // After the first solve the other puzzle still needs item 4, so it must stay in the inventory
  // and visible.
  EXPECT_TRUE(held(4));
  EXPECT_TRUE(obj("inventary/i4")->visible());
  if (GetParam().codeFirst) {
    solveSequence();
  } else {
    solveCode();
  }
  EXPECT_FALSE(held(4));
  EXPECT_FALSE(stored("i4"));
}

INSTANTIATE_TEST_SUITE_P(Orders, PartnerUseUp,
                         ::testing::Values(PartnerCase{"CodeFirst", true},
                                           PartnerCase{"SequenceFirst", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// lockbox is opener and view in one clip: frame 2 is the open view, 3 starts the opening
// animation, 5 gives input back and 6 is the rest frame with the rewards `obj` (item 9) and `obj1`
// (item 10).
TEST_F(CodePuzzleTest, SelfContainedClipAnimatesUnderTheLockAndOffersItsRewards) {
  record.win[1] = true;
  startAt("pg4");
  collect({7});
  ASSERT_TRUE(tap("lockbox/hits"));
  EXPECT_EQ(frameOf("lockbox"), 2);
  EXPECT_TRUE(game().zoomsvar);
  taps("lockbox/dd", {1, 2, 2});
  EXPECT_TRUE(record.clickNum[9]);
  EXPECT_FALSE(game().zoomsvar);
  EXPECT_FALSE(held(7));
  wait(250);
  EXPECT_EQ(frameOf("lockbox"), 3);
  EXPECT_TRUE(locked());
  // Stops at the first moment frame 5 shows, so the next check sees the lock released there and
  // not merely by the end of the animation.
  rt.clock().runUntil([&] { return frameOf("lockbox") == 5; }, 1000);
  EXPECT_FALSE(locked());
  wait(500);
  EXPECT_EQ(frameOf("lockbox"), 6);
  EXPECT_FALSE(playing("lockbox"));
  ASSERT_TRUE(click("lockbox/obj"));
  wait(800);
  EXPECT_TRUE(held(9));
  EXPECT_TRUE(stored("t9"));
  // On the next visit the clip is open at once and still offers what was left.
  go("pg1");
  go("pg4");
  EXPECT_EQ(frameOf("lockbox"), 6);
  EXPECT_FALSE(locked());
  // Item 9 was taken on the first visit, so its object is hidden, while `obj1` is still on offer.
  EXPECT_FALSE(obj("lockbox/obj")->visible());
  ASSERT_TRUE(click("lockbox/obj1"));
  wait(800);
  EXPECT_TRUE(held(10));
}

// The chest rests on frame 4 while its reward waits and moves to frame 5 once it is taken. Both
// frames must survive leaving the scene, so it is left and entered again before and after the
// taking.
TEST_F(CodePuzzleTest, ARewardLeftBehindIsOfferedAgainAndTakingItMovesTheClipOn) {
  record.clue[2] = true;
  startAt("pg4");
  ASSERT_TRUE(tap("chest/hits"));
  // Answer 1, 2: the first cell needs no press.
  ASSERT_TRUE(tap("chest/dd2"));
  ASSERT_TRUE(record.clickNum[1]);
  wait(1000);
  EXPECT_EQ(frameOf("chest"), 4);
  go("pg1");
  go("pg4");
  EXPECT_EQ(frameOf("chest"), 4);
  ASSERT_TRUE(click("chest/obj"));
  wait(800);
  EXPECT_TRUE(held(11));
  EXPECT_EQ(frameOf("chest"), 5);
  EXPECT_FALSE(playing("chest"));
  go("pg1");
  go("pg4");
  EXPECT_EQ(frameOf("chest"), 5);
}

// dial has neither opener nor view to close, so after the 250 ms the clip itself goes from frame 1
// to its reward frame 2. The first press is not yet the answer; the second one is.
TEST_F(CodePuzzleTest, ABoardWithoutOpenerShowsItsOwnRewardFrame) {
  record.clue[7] = true;
  startAt("pg7");
  taps("dial/dd", {1});
  EXPECT_FALSE(record.clickNum[7]);
  taps("dial/dd", {1});
  EXPECT_TRUE(record.clickNum[7]);
  wait(249);
  EXPECT_EQ(frameOf("dial"), 1);
  wait(1);
  EXPECT_EQ(frameOf("dial"), 2);
  ASSERT_TRUE(click("dial/obj"));
  wait(800);
  EXPECT_TRUE(held(12));
  go("pg1");
  go("pg7");
  EXPECT_EQ(frameOf("dial"), 2);
  EXPECT_FALSE(obj("dial/obj")->visible());
}

TEST_F(CodePuzzleTest, ASolvedFlagFromTheStoreKeepsTheOpenerOpenAndTheViewClosed) {
  store.write("clickNum2_Corrected", true);
  // The flag is written only to the store, so this call must come before the scene starts, which
  // then finds the puzzle solved.
  sharedAfn(store, record);
  startAt("pg1");
  EXPECT_EQ(frameOf("pz1"), 2);
  EXPECT_EQ(frameOf("pz10"), 1);
  EXPECT_FALSE(game().zoomsvar);
}

}  // namespace
}  // namespace et::testing
