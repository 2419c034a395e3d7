// The hint and reveal buttons of the game page: they show, and change nothing of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/app_prefs.h"
#include "app/shell/hint_buttons.h"
#include "hint_player.h"
#include "hints/board_moves.h"
#include "hints/hint_text.h"

namespace et {
namespace {

// Everything of game 1 that asking could change: its record's flags and its stored keys.
struct GameSnapshot {
  // Compared as ordered lists, so the same flags in another order would count as a change.
  std::vector<std::string> flags;
  std::vector<std::pair<std::string, StoreValue>> stored;
  bool operator==(const GameSnapshot&) const = default;
};

class GamePageButtons : public ::testing::Test {
 protected:
  GamePageButtons()
      : g(1, testing::freshDir("buttons")), model(testing::modelFor(g, 1)), p(g, model) {}
  // Reads the flags through the player and the entries of game 1's own store. A hint count written
  // into that store instead of the app's would make two snapshots differ.
  GameSnapshot snapshot() {
    return {p.flagsSet(),
            g.harness().rt.services().stores->open(AppContext::storeName(1)).entries()};
  }
  // Null when nothing stands at that path or what stands there is not a clip, so callers check the
  // pointer before relying on it.
  template <class B>
  B* button(const std::string& name) {
    DisplayObject* o = g.harness().driver.find("AppRoot/gmaemc1/" + name);
    return o && o->asClip() ? o->asClip()->behaviourAs<B>() : nullptr;
  }
  // Presses on the button but releases far off at 1 479, so the button has to act on the press
  // itself. False means the script failed, and the harness then holds the error.
  bool press(const std::string& name) {
    return g.harness().run("press-on AppRoot/gmaemc1/" + name + "\nrelease 1 479\nwait 50");
  }
  // Order matters: members are built as declared, the model needs g, and the player needs both.
  testing::PlayedGame g;
  hints::ProgressModel model;
  testing::HintPlayer p;
};

TEST_F(GamePageButtons, EachHintPressSaysMoreCountsInTheAppStoreAndChangesNothingOfTheGame) {
  ASSERT_TRUE(g.ok()) << g.error();
  // Settling comes before the snapshot, so anything it changes is not blamed on the hint button.
  p.calm();
  const GameSnapshot before = snapshot();
  const hints::Step* next = model.next(g.record(), g.scene());
  ASSERT_NE(next, nullptr);
  // Worked out once before the presses. It stays the right answer for all four only because asking
  // leaves the record and the scene as they were.
  const auto want = hints::hintFor(model, *next, g.engine().data().text, g.record(), g.scene());
  HintButton* hint = button<HintButton>("hintbtn");
  ASSERT_NE(hint, nullptr);
  // Four presses over three levels: k of 0, 1, 2, 3 expects levels 0, 1, 2, 2, so the last hint
  // repeats. The invitation to ask again must appear on the first two only.
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(press("hintbtn")) << g.harness().error();
    const std::string shown = hint->showing();
    const std::string& level = want.levels[static_cast<std::size_t>(std::min(k, 2))];
    // Only the beginning is compared, because the shown text may go on with the invitation to
    // press again.
    EXPECT_EQ(shown.substr(0, level.size()), level) << "press " << k + 1;
    EXPECT_EQ(shown.find("again for more") != std::string::npos, k < 2) << shown;
    EXPECT_EQ(shown.find("  "), std::string::npos) << shown;
  }
  // The repeated last hint counts too, giving 4, and the count is kept per game, so game 2 stays
  // at 0.
  EXPECT_EQ(AppPrefs(*g.harness().rt.services().stores).hintsAsked(1), 4);
  EXPECT_EQ(AppPrefs(*g.harness().rt.services().stores).hintsAsked(2), 0);
  g.wait(static_cast<int>(HintButton::kShowMs) + 100);
  EXPECT_EQ(hint->showing(), "");
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(GamePageButtons, OnAnOpenTileBoardTheLastHintNamesTheNextSwap) {
  ASSERT_TRUE(g.ok()) << g.error();
  p.calm();
  const hints::Step* next = model.next(g.record(), g.scene());
  ASSERT_NE(next, nullptr);
  // The rest of the test reads a swap board, so it stops here if the first step is of another
  // kind.
  ASSERT_EQ(next->linkage, "SwapPuzzle") << "the study's first step is its puzzle box";
  ASSERT_TRUE(g.press(next->opener));
  g.wait(300);
  HintButton* hint = button<HintButton>("hintbtn");
  // Three presses reach the last level, the one that names a swap.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(press("hintbtn"));
  std::string error;
  // Solved from the live board as it now stands, so the expected text follows the actual
  // arrangement of the pieces.
  const auto swaps = hints::solvingSwaps(*g.at(next->object), *next, error);
  ASSERT_TRUE(swaps) << error;
  EXPECT_EQ(hint->showing(), hints::swapHint(*swaps));
  // rfind with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(hint->showing().rfind("Tap the piece in row ", 0), 0u) << hint->showing();
}

// Pieces caught mid-swap can read as two on one place: the board is then not read at all.
TEST(BoardHintTest, PiecesNotOneToAPlaceGiveNoSwaps) {
  // The square carries a drawn shape so that it has an extent as well as a position.
  auto square = [](const std::string& name, double x) {
    auto o = std::make_unique<DisplayObject>(name);
    o->setGraphics({roundedBox(0, 0, 40, 40, 0, {}, {})});
    o->setPosition(x, 0);
    return o;
  };
  // Each kind of puzzle gets a board of its own, since the last step of the loop spoils it.
  for (const std::string linkage : {"SwapPuzzle", "AdjacentSwapPuzzle"}) {
    DisplayObject board("board");
    board.addChild(square("h1", 0));
    board.addChild(square("h2", 100));
    // The pieces stand 2 units off their places at 0 and 100, and the board must still be read.
    board.addChild(square("m1", 2));
    board.addChild(square("m2", 98));
    hints::Step s;
    s.linkage = linkage;
    s.params = {{"tiles", "2"}, {"pieces", "2"}, {"paths", "1:2;2:1"}, {"goal", "2 1"}};
    std::string error;
    ASSERT_TRUE(hints::solvingSwaps(board, s, error)) << linkage << ": " << error;
    board.child("m2")->setPosition(2, 0);  // both pieces over the first place
    EXPECT_FALSE(hints::solvingSwaps(board, s, error)) << linkage;
    EXPECT_FALSE(error.empty()) << linkage;
  }
}

TEST(CodeHintTest, CountsFromWhereTheSymbolsStandAndSaysWhenOneHasGonePast) {
  hints::Step s;
  s.linkage = "CodePuzzle";
  s.params = {{"answer", "3 1 4"}};
  EXPECT_EQ(hints::codeHint(s, {1, 1, 1}), "") << "the look it opens with: the plain hint holds";
  // Against the answer 3 1 4, standing at 2 1 4 leaves 1, 0 and 0 presses to go.
  EXPECT_EQ(hints::codeHint(s, {2, 1, 4}),
            "From where its symbols stand now, row by row from the top left: the 1st once more, "
            "the 2nd as it is, the 3rd as it is.");
  // The 2nd symbol stands at 2 while its answer is 1, so pressing on cannot be counted as a small
  // step forward.
  EXPECT_EQ(hints::codeHint(s, {1, 2, 1}).rfind("The 2nd symbol has gone past its place", 0), 0u);
  s.params["host"] = "none";
  EXPECT_NE(hints::codeHint(s, {1, 2, 1}).find("leave this room"), std::string::npos);
}

TEST_F(GamePageButtons, AHintForSomethingElseAsksFirstForTheOpenCloseUpToBeClosed) {
  ASSERT_TRUE(g.ok()) << g.error();
  g.give({1});  // the cake: its close-up holds nothing to do without a candle
  p.calm();
  ASSERT_TRUE(g.look(1));
  ASSERT_TRUE(g.engine().windowOpen());
  ASSERT_TRUE(press("hintbtn"));
  const std::string shown = button<HintButton>("hintbtn")->showing();
  EXPECT_EQ(shown.rfind("Close this close-up first. ", 0), 0u) << shown;
  g.closeWindow();
  // The same press with the window closed shows that the opening sentence came from the open
  // close-up.
  ASSERT_TRUE(press("hintbtn"));
  EXPECT_EQ(button<HintButton>("hintbtn")->showing().find("Close this"), std::string::npos);
}

// A player who has a lock open asks about it: a lock whose clue is in the panel, unread, gets
// that clue's hint, though other things in the room could be done first.
TEST_F(GamePageButtons, WithALockOpenTheHintIsAboutThatLock) {
  ASSERT_TRUE(g.ok()) << g.error();
  const hints::Step* lock = nullptr;
  const hints::Step* clue = nullptr;
  for (const hints::Step& s : model.steps()) {
    // Once a lock is found the outer loop skips every later step, so the first suitable lock is
    // kept. The inner loop runs on, so of several clues for that lock the last one is kept.
    if (s.kind != hints::StepKind::Solve || s.opener.empty() || lock) continue;
    // A clue is a look whose only need is its own item, such as "i7" for item 7, and whose first
    // gain is among the needs of the lock. A look that gains nothing is compared as an empty
    // string.
    for (const hints::Step& c : model.steps())
      if (c.kind == hints::StepKind::Look &&
          c.needs == std::vector<std::string>{"i" + std::to_string(c.item)} &&
          std::find(s.needs.begin(), s.needs.end(), c.gives.empty() ? "" : c.gives[0]) !=
              s.needs.end()) {
        lock = &s;
        clue = &c;
      }
  }
  ASSERT_TRUE(lock && clue) << "game 1 has a lock whose clue is an item looked at";
  g.give({clue->item});
  g.goTo(lock->scene);
  p.calm();
  const hints::Step* elsewhere = model.next(g.record(), g.scene());
  // If the ordinary next hint were already this clue, the test could not tell whether the open
  // lock made any difference.
  ASSERT_TRUE(elsewhere && elsewhere != clue) << "something else is nearer: " << lock->id;
  ASSERT_TRUE(g.press(lock->opener));
  g.wait(400);
  ASSERT_TRUE(press("hintbtn"));
  const auto want = hints::hintFor(model, *clue, g.engine().data().text, g.record(), g.scene());
  const std::string shown = button<HintButton>("hintbtn")->showing();
  EXPECT_NE(shown.find(want.levels[0]), std::string::npos)
      << shown << "\nwanted: " << want.levels[0];
}

TEST_F(GamePageButtons, RevealRingsWhatIsPressableAndTargetsOfHeldItemsThenFadesChangingNothing) {
  ASSERT_TRUE(g.ok()) << g.error();
  p.calm();
  RevealButton* reveal = button<RevealButton>("revealbtn");
  ASSERT_NE(reveal, nullptr);
  // The edges are compared exactly, so a ring must have the very bounds of the object and not
  // merely lie near it.
  auto ringedOne = [&](const std::string& path) {
    const Bounds b = g.at(path)->globalBounds();
    for (const Bounds& r : reveal->ringed())
      if (r.left == b.left && r.top == b.top && r.right == b.right && r.bottom == b.bottom)
        return true;
    return false;
  };
  // The way on, and the study's target for the compass once the compass is held.
  const hints::Step* drop = model.find("drop 34");
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(press("revealbtn"));
  EXPECT_TRUE(ringedOne("pg5")) << "the way to the next room";
  g.give({34});
  p.calm();
  // Taken after the item is given, as the gift itself alters the record. The final comparison
  // covers everything from here on, the long press included.
  const GameSnapshot before = snapshot();
  ASSERT_TRUE(press("revealbtn"));
  EXPECT_TRUE(ringedOne(drop->object));
  EXPECT_NE(g.harness().driver.find("AppRoot/gmaemc1/revealglow"), nullptr);
  g.wait(static_cast<int>(RevealButton::kGlowSeconds * 1000) + 100);
  EXPECT_EQ(g.harness().driver.find("AppRoot/gmaemc1/revealglow"), nullptr);

  // A long press where nothing answers shows it too; a short one does not.
  Stage& stage = g.harness().rt.stage();
  // Scans a grid in steps of 10 from (20, 80) and keeps the first point where nothing answers. A
  // point that hits no object at all also qualifies.
  std::optional<Point> empty;
  for (double y = 80; y < 470 && !empty; y += 10)
    for (double x = 20; x < 670 && !empty; x += 10) {
      bool answers = false;
      // Climbs through the parents up to the stage, since a holder may answer for a child that has
      // no listener of its own.
      for (DisplayObject* o = stage.hitTest({x, y}); o && o != &stage; o = o->parent())
        answers = answers || o->handCursor() || o->hasListeners(PointerType::Press) ||
                  o->hasListeners(PointerType::Click);
      if (!answers) empty = Point{x, y};
    }
  ASSERT_TRUE(empty);
  const std::string at = std::to_string(empty->x) + " " + std::to_string(empty->y);
  // The wait after the release would also catch a glow that came late.
  ASSERT_TRUE(g.harness().run("press " + at + "\nwait 200\nrelease " + at + "\nwait 600"));
  EXPECT_EQ(g.harness().driver.find("AppRoot/gmaemc1/revealglow"), nullptr) << "a short press";
  // The glow is looked for while the pointer is still down, so it must come from the holding and
  // not from the release.
  ASSERT_TRUE(g.harness().run("press " + at + "\nwait " +
                              std::to_string(static_cast<int>(RevealButton::kLongPressMs) + 50)));
  EXPECT_NE(g.harness().driver.find("AppRoot/gmaemc1/revealglow"), nullptr) << "a long press";
  ASSERT_TRUE(g.harness().run("release " + at + "\nwait 2000"));
  EXPECT_TRUE(snapshot() == before);
}

// Over each game's ending the two buttons are gone: a tap where they stood counts no hint.
TEST(EndingButtons, AnEndingHidesTheHintAndRevealButtons) {
  // The empty first entry lets the game number serve as the index.
  const std::vector<std::string> endings = {"", "maindoors", "maindoors", "pz9"};
  for (int game = 1; game <= 3; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    testing::PlayedGame g(game, testing::freshDir("ending" + std::to_string(game)));
    ASSERT_TRUE(g.ok()) << g.error();
    g.goTo("pg7");
    DisplayObject* door = g.at(endings[static_cast<std::size_t>(game)]);
    Clip* end = door ? door->asClip() : nullptr;
    ASSERT_NE(end, nullptr);
    const std::string page = "AppRoot/gmaemc" + std::to_string(game) + "/";
    DisplayObject* hint = g.harness().driver.find(page + "hintbtn");
    DisplayObject* reveal = g.harness().driver.find(page + "revealbtn");
    ASSERT_TRUE(hint && reveal);
    // Both must show beforehand, or finding them hidden later would prove nothing about the
    // ending.
    EXPECT_TRUE(hint->visible() && reveal->visible());
    // Noted while the button still shows, for the tap made after it has gone.
    const Point at = hint->globalBounds().centre();
    // Plays the ending through to its last frame, waiting 41 ms a turn, about one frame at 24 a
    // second.
    end->gotoAndPlay(2);
    while (end->currentFrame() < end->totalFrames()) g.wait(1000 / 24);
    g.wait(200);
    // The game's page must still be the current one, so that the buttons are hidden by the ending
    // and not by a change of page.
    ASSERT_EQ(g.harness().ctx().appRoot->currentLabel(), "gmae" + std::to_string(game));
    EXPECT_FALSE(hint->visible());
    EXPECT_FALSE(reveal->visible());
    g.harness().rt.pointerPress(at);
    g.harness().rt.pointerRelease(at);
    g.wait(50);
    EXPECT_EQ(AppPrefs(*g.harness().rt.services().stores).hintsAsked(game), 0);
  }
}

}  // namespace
}  // namespace et
