/*
 * Checks the openers, the scene clips whose `hits` calls up a popup, from the first press to the
 * frame they rest on once their puzzle is solved. Opening sets `zoomsvar` and puts the popup on
 * frame 2; closing or solving clears it, and the popup goes back to frame 1. An opener whose flags
 * already hold on entry goes straight to its end frame, whereas a solve during play moves it there
 * after a 250 ms delay. The last tests compare the requirements the puzzle behaviours report with
 * the fixture art.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "puzzle_fixture.h"
#include "puzzles/placement_check.h"
#include "puzzles/popup.h"
#include "puzzles/puzzle_host.h"

namespace et::testing {
namespace {

// An opener, its popup and the slots that must be filled before the opener offers its hotspot.
struct OpenCase {
  const char* scene;
  const char* opener;
  const char* popup;
  std::vector<int> slotsFilled;  // h<N> set before entry
};
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.opener;
}

// Also the fixture of the TEST_F tests below, which have no parameter and so must not call
// `GetParam()`.
class OpenerOpens : public PuzzleTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenerOpens, HitsSetsZoomAndOpensPopupExitClearsIt) {
  const OpenCase& c = GetParam();
  // Set before the scene is entered, because the opener chooses its first frame from these flags.
  for (int n : c.slotsFilled) record.h[static_cast<std::size_t>(n)] = true;
  startAt(c.scene);
  const std::string opener = c.opener, popup = c.popup;
  ASSERT_EQ(frameOf(popup), 1);
  EXPECT_FALSE(reachable(popup + "/exitbtn"));
  ASSERT_TRUE(tap(opener + "/hits"));
  EXPECT_TRUE(game().zoomsvar);
  EXPECT_EQ(frameOf(popup), 2);
  EXPECT_FALSE(playing(popup));
  // A second press leaves it open.
  ASSERT_TRUE(tap(opener + "/hits"));
  EXPECT_EQ(frameOf(popup), 2);
  EXPECT_TRUE(game().zoomsvar);
  ASSERT_TRUE(tap(popup + "/exitbtn"));
  EXPECT_FALSE(game().zoomsvar);
  EXPECT_EQ(frameOf(popup), 1);
  // The button exists only on the popup's open frame, so a closed popup has no such child at all.
  EXPECT_EQ(obj(popup + "/exitbtn"), nullptr);
  // Closing without solving leaves the opener where it was: frame 1, or frame 2 for pz13, which
  // waits there once its slots are filled.
  EXPECT_EQ(frameOf(opener), c.slotsFilled.empty() ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenerOpens,
                         ::testing::Values(OpenCase{"pg1", "pz1", "pz10", {}},
                                           OpenCase{"pg1", "pz2", "pz20", {}},
                                           OpenCase{"pg2", "pz3", "pz30", {}},
                                           OpenCase{"pg2", "pz4", "pz40", {}},
                                           OpenCase{"pg3", "pz5", "pz50", {}},
                                           OpenCase{"pg5", "pz13", "pz130", {11, 12}}),
                         [](const auto& p) { return std::string(p.param.opener); });

// Calls the exit handler directly, since a closed popup no longer has a button to press. The
// second call must change nothing.
TEST_F(OpenerOpens, ExitTwiceStaysClosedWithZoomClear) {
  startAt("pg1");
  ASSERT_TRUE(tap("pz2/hits"));
  auto* popup = clipAt("pz20")->behaviourAs<PopupClip>();
  ASSERT_NE(popup, nullptr);
  popup->exitbtnfunc();
  popup->exitbtnfunc();
  EXPECT_EQ(frameOf("pz20"), 1);
  EXPECT_FALSE(game().zoomsvar);
}

// Makes the same drop twice, once with pz10 open and once after closing it. The refusal must leave
// item 3 in hand and doors1 on frame 1, or the second drop would have nothing to work with.
TEST_F(OpenerOpens, ItemDropsOnTheSceneAreRefusedWhileAPopupIsOpen) {
  startAt("pg1");
  collect({3});
  ASSERT_TRUE(tap("pz1/hits"));
  ASSERT_TRUE(drag(3, "doors1"));
  EXPECT_EQ(frameOf("doors1"), 1);
  EXPECT_TRUE(held(3));
  ASSERT_TRUE(tap("pz10/exitbtn"));
  ASSERT_TRUE(drag(3, "doors1"));
  EXPECT_NE(frameOf("doors1"), 1);
  EXPECT_FALSE(held(3));
  EXPECT_TRUE(record.h[3]);
}

// Flags that count as solved, the frame the opener must then show, and the reward waiting there.
struct GateCase {
  const char* scene;
  const char* opener;
  const char* popup;
  std::vector<std::string> flags;
  int endFrame;
  int rewardItem;  // offered by `obj` on the end frame; 0: none
};
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.opener;
}

// Starts from flags already set in the record, so no puzzle is played here.
class OpenerGate : public PuzzleTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(OpenerGate, ShowsItsEndFrameOnEntryAndNoLongerCallsThePopup) {
  const GateCase& c = GetParam();
  // Set by name before entry. pz13 needs h11 and h12 as well as its solved flag, since its slots
  // come before its puzzle.
  for (const auto& f : c.flags) record.setFlag(f, true);
  startAt(c.scene);
  const std::string opener = c.opener;
  EXPECT_EQ(frameOf(opener), c.endFrame);
  // The end frame is reached by a jump: nothing plays and input is not locked, unlike when the
  // puzzle is solved in play.
  EXPECT_FALSE(playing(opener));
  EXPECT_FALSE(locked());
  // Where the art keeps the hotspot on the end frame, it no longer calls the popup up.
  if (obj(opener + "/hits")) {
    ASSERT_TRUE(tap(opener + "/hits"));
  }
  EXPECT_EQ(frameOf(c.popup), 1);
  EXPECT_FALSE(game().zoomsvar);
  if (c.rewardItem) {
    ASSERT_TRUE(click(opener + "/obj"));
    wait(800);
    // The taken mark `t<N>` is kept in the record and the store apart from the item itself, and it
    // is what keeps the reward from being offered twice.
    EXPECT_TRUE(record.t[static_cast<std::size_t>(c.rewardItem)]);
    EXPECT_TRUE(stored("t" + std::to_string(c.rewardItem)));
    EXPECT_TRUE(held(c.rewardItem));
    EXPECT_FALSE(obj(opener + "/obj")->visible());
    // Taken once, gone for good.
    go("pg7");
    // Going by way of pg7 has the opener set up again, so the hidden reward must come from the
    // taken mark and not from the old clip.
    go(c.scene);
    EXPECT_FALSE(obj(opener + "/obj")->visible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gates, OpenerGate,
    ::testing::Values(GateCase{"pg1", "pz1", "pz10", {"clickNum2_Corrected"}, 2, 8},
                      GateCase{"pg1", "pz2", "pz20", {"clickNum3_Corrected"}, 6, 7},
                      GateCase{"pg2", "pz4", "pz40", {"clickNum13_Corrected"}, 4, 0},
                      GateCase{
                          "pg5", "pz13", "pz130", {"h11", "h12", "clickNum10_Corrected"}, 3, 2}),
    [](const auto& p) { return std::string(p.param.opener); });

// pz13 first takes pieces into slots 11 and 12, each shown by `obj<N>` on frame 1. Only frame 2
// has the hotspot, so a half-filled opener cannot call up pz130.
TEST_F(OpenerOpens, SlotOpenerShowsPlacedPiecesAndArmsOnlyWhenAllAreIn) {
  record.h[11] = true;
  startAt("pg5");
  EXPECT_EQ(frameOf("pz13"), 1);
  EXPECT_TRUE(obj("pz13/obj11")->visible());
  EXPECT_FALSE(obj("pz13/obj12")->visible());
  EXPECT_EQ(obj("pz13/hits"), nullptr);
  // The engine's step for the last piece sends it to frame 2.
  record.h[12] = true;
  // The test stands in for the engine here: it fills the slot and moves the clip itself, without
  // dragging an item.
  clipAt("pz13")->gotoAndStop(2);
  ASSERT_TRUE(tap("pz13/hits"));
  EXPECT_EQ(frameOf("pz130"), 2);
  EXPECT_TRUE(game().zoomsvar);
  // Solved, it plays from frame 2 to its end frame, where the art keeps `hits`: inert there.
  record.clue[3] = true;
  taps("pz130/board/mc", {1, 2, 3, 3, 1, 2});
  // Covers the 250 ms delay and the single step from frame 2 to the end frame 3.
  wait(300);
  EXPECT_EQ(frameOf("pz13"), 3);
  EXPECT_EQ(frameOf("pz130"), 1);
  ASSERT_TRUE(tap("pz13/hits"));
  EXPECT_EQ(frameOf("pz130"), 1);
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(click("pz13/obj"));
  wait(800);
  EXPECT_TRUE(held(2));
}

// pz2 plays from frame 1 to 6 after its puzzle is solved, with input locked on frames 2 to 4 and
// free again from 5, before the animation ends.
TEST_F(OpenerOpens, AnimatedOpenerLocksInputFromFrame2UntilItsUnlockFrame) {
  record.clue[7] = true;
  startAt("pg1");
  ASSERT_TRUE(tap("pz2/hits"));
  // Nested board answer 2, 3.
  taps("pz20/board/dd", {1, 2, 2});
  EXPECT_TRUE(record.clickNum[3]);
  std::vector<std::pair<int, bool>> seen;
  // The stop condition also does the sampling: each time it runs it notes a newly shown frame with
  // the lock state, and it ends the run when the clip rests on frame 6.
  rt.clock().runUntil(
      [&] {
        const int f = frameOf("pz2");
        // Adds an entry only when the frame differs from the last one, so each frame appears once
        // with the lock state it had when first seen.
        if (seen.empty() || seen.back().first != f) seen.emplace_back(f, locked());
        return f == 6 && !playing("pz2");
      },
      2000);
  // Frame 1 is in the list because sampling starts during the completion delay, when the opener
  // has not moved and input is free.
  const std::vector<std::pair<int, bool>> expected{{1, false}, {2, true},  {3, true},
                                                   {4, true},  {5, false}, {6, false}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(frameOf("pz20"), 1);
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(click("pz2/obj"));
  wait(800);
  EXPECT_TRUE(held(7));
}

// pz4 must play through once and stay on its last frame. 1250 ms is the 250 ms delay plus a second
// of animation, still under way; the final 500 ms shows that it does not start over.
TEST_F(OpenerOpens, FrameOneOnlyOpenerPlaysThroughAndRestsOnItsLastFrame) {
  record.h[36] = true;
  startAt("pg2");
  ASSERT_TRUE(tap("pz4/hits"));
  taps("pz40/dd", {3, 1, 2});
  ASSERT_TRUE(record.clickNum[13]);
  wait(1250);
  EXPECT_TRUE(playing("pz4"));
  wait(1000);
  EXPECT_EQ(frameOf("pz4"), 4);
  EXPECT_FALSE(playing("pz4"));
  wait(500);
  EXPECT_EQ(frameOf("pz4"), 4);
}

// cupboard is opener and popup in one clip, with the code on a nested board. Opening and closing
// switch between frames 1 and 2; solving plays on from 2, locked from frame 3 and free at 5, to
// the reward on 6.
TEST_F(OpenerOpens, SelfContainedPopupOpensClosesAndPlaysOnWhenItsBoardIsSolved) {
  record.clue[3] = true;
  startAt("pg6");
  ASSERT_TRUE(tap("cupboard/hits"));
  EXPECT_EQ(frameOf("cupboard"), 2);
  EXPECT_TRUE(game().zoomsvar);
  ASSERT_TRUE(tap("cupboard/exitbtn"));
  EXPECT_EQ(frameOf("cupboard"), 1);
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(tap("cupboard/hits"));
  taps("cupboard/board/dd", {1, 1});
  EXPECT_TRUE(record.clickNum[11]);
  // Cleared by the solving press itself, although the clip stays on frame 2 for another 250 ms.
  EXPECT_FALSE(game().zoomsvar);
  wait(249);
  EXPECT_EQ(frameOf("cupboard"), 2);
  wait(1);
  EXPECT_EQ(frameOf("cupboard"), 3);
  EXPECT_TRUE(locked());
  rt.clock().runUntil([&] { return frameOf("cupboard") == 5; }, 1000);
  EXPECT_FALSE(locked());
  wait(500);
  EXPECT_EQ(frameOf("cupboard"), 6);
  ASSERT_TRUE(click("cupboard/obj"));
  wait(800);
  EXPECT_TRUE(held(12));
  go("pg1");
  go("pg6");
  EXPECT_EQ(frameOf("cupboard"), 6);
  EXPECT_FALSE(obj("cupboard/obj")->visible());
  EXPECT_FALSE(reachable("cupboard/hits"));
}

// Nested cells live only as long as the popup's open frame: dd1 was on 2 and is back on 1 after
// reopening, so a half-entered code cannot be carried over.
TEST_F(OpenerOpens, ClosingAPopupDiscardsItsNestedBoard) {
  startAt("pg1");
  ASSERT_TRUE(tap("pz2/hits"));
  ASSERT_TRUE(tap("pz20/board/dd1"));
  EXPECT_EQ(frameOf("pz20/board/dd1"), 2);
  ASSERT_TRUE(tap("pz20/exitbtn"));
  ASSERT_TRUE(tap("pz2/hits"));
  EXPECT_EQ(frameOf("pz20/board/dd1"), 1);
}

// The requirements each behaviour reports, checked against the fixture art: every placement
// with a puzzle behaviour, at any depth under the engine.
std::vector<std::string> artFaults(const SymbolLibrary& lib, const Symbol& s,
                                   const Symbol* parent) {
  // Faults are gathered depth first: a placement's own faults come before those found inside its
  // symbol. The walk needs art in which no symbol contains itself, directly or further down, or it
  // would not end.
  std::vector<std::string> faults;
  for (const Placement& p : s.placements) {
    const Symbol* child = lib.find(p.symbol);
    if (!child) continue;
    // A class name on the placement wins over the linkage of its symbol, so one symbol can carry
    // different behaviours in different places.
    const std::string linkage = p.className.empty() ? child->linkage : p.className;
    // `s` is the symbol that holds the placement, where siblings are looked for, and `parent` is
    // the one around it, null at the top.
    for (auto& f : checkPuzzlePlacement(linkage, p, *child, &s, parent)) faults.push_back(f);
    for (auto& f : artFaults(lib, *child, &s)) faults.push_back(f);
  }
  return faults;
}

TEST_F(OpenerOpens, TheFixtureArtMeetsEveryReportedRequirement) {
  // Compared with an empty list instead of testing for emptiness, so a failure prints the fault
  // texts.
  EXPECT_EQ(artFaults(rt.library(), *rt.library().find("p_game"), nullptr),
            std::vector<std::string>{});
}

TEST_F(OpenerOpens, RequirementsNameWhatTheParamsAsk) {
  using W = Requirement::Where;
  // Matches place, frame and child name exactly, so a right child on the wrong frame does not
  // pass.
  auto has = [](const std::vector<Requirement>& v, W where, int frame, const std::string& child) {
    for (const Requirement& r : v)
      if (r.where == where && r.frame == frame && r.child == child) return true;
    return false;
  };
  auto fn = puzzleRequirements().at("PuzzleOpener");
  // The popup's name is the opener's with a 0 added, pz13 to pz130. The slots 3 and 4 ask for
  // `obj<N>` on frame 1, and the reward is wanted on the given end frame 5.
  const auto opener = fn({{"gate", "h1"}, {"slots", "3 4"}, {"end", "5"}, {"obj1", "9"}}, "pz13");
  EXPECT_TRUE(has(opener, W::Sibling, 0, "pz130"));
  EXPECT_TRUE(has(opener, W::Self, 2, "hits"));
  EXPECT_TRUE(has(opener, W::Self, 1, "obj4"));
  EXPECT_TRUE(has(opener, W::Self, 5, "obj1"));
  const auto code = puzzleRequirements().at("CodePuzzle")(
      {{"solved", "clickNum1_Corrected"}, {"answer", "1 2 3"}}, "pz70");
  // The name rule works backwards too: the view pz70 asks for its opener pz7. Three numbers in the
  // answer ask for dd1 to dd3 and no fourth cell.
  EXPECT_TRUE(has(code, W::Sibling, 0, "pz7"));
  EXPECT_TRUE(has(code, W::Self, 2, "dd3"));
  EXPECT_TRUE(has(code, W::Self, 2, "exitbtn"));
  EXPECT_FALSE(has(code, W::Self, 2, "dd4"));
}

}  // namespace
}  // namespace et::testing
