/*
 * Plays a running game by presses and drags, taking its steps from a ProgressModel. finish asks
 * the model for the next step and hands it to perform, which gets into position with approach,
 * does the step with act and compares the flags that changed with the effect the model foretold.
 * attempt takes the same path but only reports what changed. Between actions settle waits for the
 * stage to take input again, and calm clears away whatever lies open. A helper that fails records
 * the reason through fail, and its false travels up to the caller.
 */
#include "hint_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/shell/game_end_clip.h"
#include "app/shell/hint_buttons.h"
#include "content/games.h"
#include "hints/board_moves.h"
#include "hints/hint_text.h"
#include "platform/stage.h"
#include "puzzles/precondition.h"

namespace et::testing {

using hints::paramOf;
using hints::Step;
using hints::StepKind;

namespace {

std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace

// Reads the art from the running app's own library, so the game's page must have been shown
// before. Problems fail the test without stopping it, and the model is returned even then.
hints::ProgressModel modelFor(PlayedGame& g, int game) {
  std::vector<std::string> errors;
  auto m = hints::ProgressModel::build(*content::gameData(game), g.harness().rt.library(),
                                       "game" + std::to_string(game), errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  return m;
}

// The result is sorted because changeSince runs set_difference on two of these lists, which needs
// both in order.
std::vector<std::string> HintPlayer::flagsSet() {
  std::vector<std::string> out;
  for (const auto& f : Gamevar::flagNames())
    if (g_.record().flag(f)) out.push_back(f);
  if (g_.record().innerwindow1) out.push_back("innerwindow1");
  std::sort(out.begin(), out.end());
  return out;
}

// The result is false in every case, so callers can write "action || fail(...)" and return that
// directly.
bool HintPlayer::fail(const std::string& what) {
  error_ = what + " (in " + g_.scene() + "; " + g_.error() + ")";
  return false;
}

// Waits at least minMs, then polls every 100 ms until the stage accepts the mouse, for at most 10
// seconds more. Running out of time is not reported here; a later press or check has to notice it.
// A page that has gone ends the wait at once.
void HintPlayer::settle(int minMs) {
  if (minMs > 0) g_.wait(minMs);
  for (int k = 0; k < 100 && g_.ok(); ++k) {
    DisplayObject* stage = g_.record().stageIns.get();
    if (!stage || stage->mouseChildren()) return;
    g_.wait(100);
  }
}

// The order matters: a letter lies over the game, so it goes first, then an item's window, and
// last a close-up in the scene.
void HintPlayer::calm() {
  if (!g_.ok()) return;
  // A letter over the game is read and put away first, once it waits for its button.
  for (const std::string& button : m_.overlayButtons())
    for (int k = 0; k < 80 && g_.at(button); ++k)
      if (!g_.click(button, 100)) g_.wait(100);
  settle(100);
  closeWindow();
  // An open close-up: its exit button is the only thing that closes it. (A press while an
  // ending's last picture stays leaves the game page.)
  if (g_.ok() && g_.engine().zoomsvar)
    for (const Step& s : m_.steps())
      if (!s.exit.empty() && g_.shown(s.exit) && g_.click(s.exit, 300) &&
          (!g_.ok() || !g_.engine().zoomsvar))
        break;
  settle(100);
}

// An empty scene means the step can be done anywhere. True is also returned when an ending began
// on the way, so it does not promise that the player stands in the scene.
bool HintPlayer::walkTo(const std::string& scene) {
  if (scene.empty() || g_.scene() == scene) return true;
  const auto routes = m_.routes(g_.record(), g_.scene());
  auto it = routes.find(scene);
  if (it == routes.end()) return fail("no way to " + scene);
  for (const hints::Passage* p : it->second) {
    if (!g_.click(p->via, 300)) return fail("cannot walk through " + p->via);
    settle();
    // An ending that plays on entry leaves the game page.
    if (!g_.ok()) return g_.record().gameover || fail("the game page was left");
    if (g_.scene() != p->to) return fail(p->via + " did not lead to " + p->to);
  }
  return true;
}

void HintPlayer::closeWindow() {
  if (g_.ok() && g_.engine().windowOpen()) g_.closeWindow();
}

// A window that is already open is accepted without asking which item it shows, so callers must
// start with none open; approach sees to that through calm.
bool HintPlayer::openWindowOn(int item) {
  if (g_.engine().windowOpen()) return true;
  if (!g_.look(item)) return fail("cannot press item " + std::to_string(item));
  settle();
  return g_.engine().windowOpen() || fail("item " + std::to_string(item) + " opened no close-up");
}

bool HintPlayer::pressPiece(const std::string& path) {
  if (!g_.press(path)) return fail("cannot press " + path);
  return true;
}

// Leaves the player in the step's scene, or for Enter one passage short of it, so that act makes
// the entry itself.
bool HintPlayer::approach(const Step& s) {
  calm();
  if (s.kind == StepKind::Enter && g_.scene() == s.scene) {
    // Out and back in: the scene shows its clue on entry.
    for (const hints::Passage& p : m_.passages())
      if (p.from == s.scene && m_.passable(p, g_.record())) {
        if (!walkTo(p.to)) return false;
        break;
      }
  }
  if (s.kind == StepKind::Enter) {
    // Walk to a neighbour of the scene first, so that only the last passage is the step.
    const auto routes = m_.routes(g_.record(), g_.scene());
    auto it = routes.find(s.scene);
    if (it == routes.end()) return fail("no way to " + s.scene);
    if (it->second.size() > 1 && !walkTo(it->second[it->second.size() - 2]->to)) return false;
  } else if (!walkTo(s.scene)) {
    return false;
  }
  return true;
}

// Once the action itself has been tried, a failure is kept in ok rather than returned, so the
// waits and the closing of windows still happen.
bool HintPlayer::act(const Step& s) {
  bool ok = true;
  switch (s.kind) {
    case StepKind::Enter:
      ok = walkTo(s.scene);
      break;
    case StepKind::Take:
      if (s.windowItem && !openWindowOn(s.windowItem)) return false;
      ok = g_.click(s.object, 300) || fail("cannot take " + s.object);
      settle(900);
      closeWindow();
      break;
    case StepKind::Drop:
      // A marker means that the drop happens inside the item's own close-up. If its used flag is
      // already set, no drag is made.
      if (!s.marker.empty()) {
        if (!openWindowOn(s.item)) return false;
        settle(100);
        if (!g_.record().flag(Gamevar::usedName(s.item)))
          ok = g_.drag(s.item, s.object, 100) || fail("cannot drag onto " + s.object);
      } else {
        if (s.windowItem && !openWindowOn(s.windowItem)) return false;
        // The target depends on the record, so it is worked out only now, just before the drag.
        const std::string onto = hints::dropTarget(s, g_.record());
        ok = g_.drag(s.item, onto, 100) || fail("cannot drag onto " + onto);
      }
      settle(400);
      closeWindow();
      break;
    case StepKind::Trigger:
      ok = g_.click(s.object, 300) || fail("cannot open " + s.object);
      settle(300);
      break;
    case StepKind::View:
      ok = (g_.click(s.object, 300) || fail("cannot open " + s.object));
      settle(300);
      // The same object is clicked a second time to close the view, but only if the first click
      // opened it.
      ok = ok && (g_.click(s.object, 300) || fail("cannot close " + s.object));
      settle(300);
      break;
    case StepKind::Look:
      ok = openWindowOn(s.item);
      settle(100);
      g_.closeWindow();
      break;
    case StepKind::Solve:
      if (s.windowItem && !openWindowOn(s.windowItem)) return false;
      ok = solve(s);
      // Waits out the puzzle's own delay before the window is closed: without a delay parameter
      // that is 250 + 600 = 850 ms.
      settle(std::stoi(paramOf(s.params, "delay", "250")) + 600);
      closeWindow();
      calm();
      break;
  }
  return ok;
}

bool HintPlayer::perform(const Step& s) {
  if (!approach(s)) return false;
  // Both the forecast and the flags are taken after approach, so that changes made by walking are
  // not charged to the step, and before act, while the record is still the one the step starts
  // from.
  const hints::Effect want = m_.effect(s, g_.record());
  const std::vector<std::string> before = flagsSet();
  if (!act(s)) return false;
  settle(100);
  ++steps_;
  if (!g_.ok() || g_.record().gameover) return true;  // the ending has begun and wiped the run
  const Change got = changeSince(before);
  std::vector<std::string> wantSet = want.set, wantCleared = want.cleared;
  std::sort(wantSet.begin(), wantSet.end());
  std::sort(wantCleared.begin(), wantCleared.end());
  // The match must be exact: one flag more than foretold fails the step just as a missing one
  // does.
  if (got.set != wantSet || got.cleared != wantCleared)
    return fail(s.id + ": set {" + join(got.set) + "} cleared {" + join(got.cleared) +
                "}, model said {" + join(wantSet) + "} and {" + join(wantCleared) + "}");
  return true;
}

// With {h1, i2} before and {h1, h2} after, set is {h2} and cleared is {i2}.
HintPlayer::Change HintPlayer::changeSince(const std::vector<std::string>& before) {
  const std::vector<std::string> after = flagsSet();
  Change c;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(c.set));
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                      std::back_inserter(c.cleared));
  return c;
}

// An empty Change also comes back when the scene cannot be reached. The result of act is ignored
// and the error wiped, since a refusal is what the caller expects.
HintPlayer::Change HintPlayer::attempt(const Step& s) {
  calm();
  if (!s.scene.empty() && !m_.routes(g_.record(), g_.scene()).count(s.scene)) return {};
  if (!approach(s)) return {};
  const std::vector<std::string> before = flagsSet();
  act(s);
  calm();
  error_.clear();
  return changeSince(before);
}

// The linkage name picks the way to solve. A puzzle with an opener gets that pressed first.
bool HintPlayer::solve(const Step& s) {
  if (!s.opener.empty()) {
    if (!pressPiece(s.opener)) return false;
    settle(300);
  }
  const std::string& k = s.linkage;
  if (k == "CodePuzzle") return solveCode(s);
  if (k == "SwapPuzzle" || k == "AdjacentSwapPuzzle") return solveBoard(s);
  if (k == "SequencePuzzle") {
    const std::string prefix = paramOf(s.params, "prefix", "mc");
    // The pieces are pressed in the listed order: 3, 1, 2 with the prefix mc presses mc3, mc1,
    // mc2.
    for (int b : hints::numbersOf(paramOf(s.params, "order"))) {
      if (!pressPiece(s.object + "/" + prefix + std::to_string(b))) return false;
      settle(60);
    }
    return true;
  }
  if (k == "CountLockPuzzle") {
    // Each number says how often its button is pressed: 2, 0, 3 means mc1 twice, mc2 not at all
    // and mc3 three times.
    const auto runs = hints::numbersOf(paramOf(s.params, "answer"));
    for (std::size_t d = 0; d < runs.size(); ++d)
      for (int n = 0; n < runs[d]; ++n) {
        if (!pressPiece(s.object + "/mc" + std::to_string(d + 1))) return false;
        settle(60);
      }
    return true;
  }
  if (k == "SwitchPanelPuzzle") {
    const int buttons = std::stoi(paramOf(s.params, "buttons", "3"));
    for (int b = 1; b <= buttons; ++b)
      if (!pressPiece(s.object + "/m" + std::to_string(b))) return false;
    // The exit is clicked only after the panel's delay has passed.
    settle(std::stoi(paramOf(s.params, "delay", "250")) + 300);
    return s.exit.empty() || g_.click(s.exit, 300) || fail("cannot leave " + s.exit);
  }
  return fail("no way to solve a " + k);
}

// A cell's frame is its present value, and one press is counted as one frame forward. A cell on 2
// with the answer 5 gets three presses; one already past its answer fails, as presses are not used
// to go round.
bool HintPlayer::solveCode(const Step& s) {
  const std::string prefix = paramOf(s.params, "prefix", "dd");
  const auto answer = hints::numbersOf(paramOf(s.params, "answer"));
  for (std::size_t c = 0; c < answer.size(); ++c) {
    const std::string cell = s.object + "/" + prefix + std::to_string(c + 1);
    const int now = g_.frame(cell);
    if (now == 0) return fail("no cell " + cell);
    if (now > answer[c]) return fail(cell + " stands past its answer");
    for (int n = now; n < answer[c]; ++n)
      if (!pressPiece(cell)) return false;
  }
  return true;
}

bool HintPlayer::solveBoard(const Step& s) {
  DisplayObject* board = g_.at(s.object);
  if (!board) return fail("no board " + s.object);
  std::string error;
  // Worked out once from the board as it stands, so the swaps must be made in this order with
  // nothing else moving a piece.
  const auto swaps = hints::solvingSwaps(*board, s, error);
  if (!swaps) return fail(s.object + ": " + error);
  for (std::size_t k = 0; k < swaps->size(); ++k) {
    const hints::Swap& w = (*swaps)[k];
    if (askButton_) {
      // The bulb names each swap as the board stands.
      const std::string shown = askForHow();
      // The expected line is built from the swaps still to do: at k = 1 of three it covers the
      // last two.
      const std::string want = hints::swapHint(
          std::vector<hints::Swap>(swaps->begin() + static_cast<long>(k), swaps->end()));
      if (shown != want) return fail("the hint button said '" + shown + "', not '" + want + "'");
    }
    if (!pressPiece(s.object + "/m" + std::to_string(w.first)) ||
        !pressPiece(s.object + "/m" + std::to_string(w.second)))
      return false;
    settle(400);
  }
  return true;
}

// Presses at most three times, stopping once the text no longer offers more. Each press counts in
// asked_. An empty string means that the button was not found or could not be pressed.
std::string HintPlayer::askForHow() {
  const std::string button = "AppRoot/gmaemc" + std::to_string(m_.game()) + "/hintbtn";
  auto* b = g_.harness().driver.find(button);
  HintButton* hint = b && b->asClip() ? b->asClip()->behaviourAs<HintButton>() : nullptr;
  if (!hint) return {};
  for (int k = 0; k < 3; ++k) {
    if (!g_.harness().run("press-on " + button + "\nrelease 1 479\nwait 50")) return {};
    ++asked_;
    const std::string text = hint->showing();
    if (text.find("again for more") == std::string::npos) return text;
  }
  return hint->showing();
}

bool HintPlayer::finish(int maxSteps) {
  for (int k = 0; k < maxSteps; ++k) {
    // Checked before ok(), because an ending leaves the game page and would otherwise be taken for
    // a failure.
    if (g_.record().gameover) return true;
    if (!g_.ok()) return fail("the game page was left");
    if (m_.finished(g_.record())) {
      // A run saved with its goal met, continued: the ending plays when its scene is entered.
      if (!walkTo(m_.goalScene())) return false;
      settle(2000);
      // The ending plays, then its last picture stays before the page goes.
      g_.wait(8000 + static_cast<int>(GameEndClip::kHoldMs));
      return true;
    }
    calm();
    // Asked after calm, and again on each round, so the choice rests on the record and scene as
    // the last step left them. maxSteps ends a run that never reaches an ending.
    const Step* s = m_.next(g_.record(), g_.scene());
    if (!s) return fail("no next step: a dead end");
    if (askButton_) {
      const std::string shown = askForHow();
      const std::string want =
          hints::hintFor(m_, *s, g_.engine().data().text, g_.record(), g_.scene()).levels[2];
      if (shown != want) return fail("the hint button said '" + shown + "', not '" + want + "'");
    }
    if (!perform(*s)) return false;
  }
  return fail("no ending after " + std::to_string(maxSteps) + " steps");
}

}  // namespace et::testing
