/*
 * Puts a step of the progress model into words, as three hints that go from a vague pointer to the
 * exact deed. The sentences are picked by the step's kind and by whether it happens in a scene or
 * in an item's close-up. For a board that is already open, separate functions tell the next move
 * from where its pieces stand. Names come from the game's text, with a plain fallback where a name
 * is empty. Locks are worded by their linkage name, and one without a branch of its own gets
 * general sentences.
 */
#include "hints/hint_text.h"

#include <algorithm>
#include <cctype>

#include "puzzles/precondition.h"

namespace et::hints {

namespace {

// Only the first byte changes. The cast matters because `toupper` is undefined for negative
// values, which a plain `char` can hold.
std::string capital(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string lower(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

// 3 gives "3 times" and 0 gives "0 times", which is why the code boards say "as it is" before
// asking for a count.
std::string times(int n) {
  return n == 1 ? "once" : n == 2 ? "twice" : std::to_string(n) + " times";
}

// "the red key" from an item's name "Red key".
std::string itemOf(const GameText& t, int n) {
  const std::string& name = t.itemName(n);
  return name.empty() ? "item " + std::to_string(n) : "the " + lower(name);
}

std::string sceneOf(const GameText& t, const std::string& label) {
  const std::string& name = t.sceneName(label);
  return name.empty() ? label : name;
}

// The first instance name of an engine-relative path, or the window's child.
std::pair<std::string, std::string> keyOf(const Step& s) {
  // A solve step goes by its opener when it has one, since that is what the player is told to
  // open. "door/hits" gives the step's scene and "door"; "iner/box/obj" gives an empty scene and
  // "box". The 5 below is the length of "iner/": a bare "iner" is shorter than that and would make
  // `substr` throw.
  const std::string& path = s.kind == StepKind::Solve && !s.opener.empty() ? s.opener : s.object;
  auto first = path.substr(0, path.find('/'));
  if (first == "iner") {
    const std::string rest = path.substr(5);
    return {"", rest.substr(0, rest.find('/'))};
  }
  return {s.scene, first};
}

// The solve step that waits for `flag`, if any.
const Step* lockWaitingFor(const ProgressModel& m, const std::string& flag) {
  for (const Step& s : m.steps())
    if (s.kind == StepKind::Solve)
      for (const auto& n : s.needs)
        if (n == flag) return &s;
  return nullptr;
}

// The presses that set a board from its opening look to the answer.
std::string howToSolve(const Step& s, const std::string& lock) {
  const std::string& k = s.linkage;
  if (k == "CodePuzzle") {
    std::string how;
    const auto answer = splitWords(paramOf(s.params, "answer"));
    // Symbols open on frame 1 and each press moves one frame on, so the presses are the answer
    // less one: "3 1 2" gives "the 1st twice, the 2nd as it is, the 3rd once". `std::stoi` throws
    // on a word that is no number.
    for (std::size_t c = 0; c < answer.size(); ++c) {
      const int presses = std::stoi(answer[c]) - 1;
      how += (how.empty() ? "" : ", ") + std::string("the ") + ordinal(static_cast<int>(c) + 1) +
             " " + (presses == 0 ? "as it is" : times(presses));
    }
    return "Open " + lock +
           " and, from the look it opens with, press its symbols row by row from the top left: " +
           how + ".";
  }
  if (k == "SequencePuzzle") {
    std::string order;
    for (const auto& b : splitWords(paramOf(s.params, "order")))
      order += (order.empty() ? "" : ", ") + b;
    return "Open " + lock +
           " and press its buttons in this order, counting row by row from the top left: " + order +
           ".";
  }
  if (k == "CountLockPuzzle") {
    std::string how;
    // Here the answer already counts presses, so nothing is taken off: "2 3" gives "the 1st twice,
    // then the 2nd 3 times".
    const auto runs = splitWords(paramOf(s.params, "answer"));
    for (std::size_t d = 0; d < runs.size(); ++d)
      how += (how.empty() ? "" : ", then ") + std::string("the ") +
             ordinal(static_cast<int>(d) + 1) + " " + times(std::stoi(runs[d]));
    return "Open " + lock + " and press its dials one after another, from the left: " + how + ".";
  }
  if (k == "SwitchPanelPuzzle") return "Open " + lock + " and press each of its switches once.";
  if (k == "SwapPuzzle")
    return "Open " + lock +
           ", tap a piece, then the piece whose place it takes: they swap. With it open, ask "
           "again: the bulb names each swap.";
  if (k == "AdjacentSwapPuzzle")
    return "Open " + lock +
           ", tap a piece, then a piece beside it on a line: they swap. With it open, ask again: "
           "the bulb names each swap.";
  return "Open " + lock + ".";
}

// The second hint tells what sort of lock it is without solving it; for a code board it gives away
// the answer's length and no more. Swap boards share the last sentence with any linkage that has
// no branch.
std::string whatOfLock(const Step& s, const std::string& lock) {
  const std::string& k = s.linkage;
  if (k == "CodePuzzle")
    return capital(lock) + " opens to a code of " +
           std::to_string(splitWords(paramOf(s.params, "answer")).size()) +
           " symbols; what you have found shows it.";
  if (k == "SequencePuzzle")
    return capital(lock) +
           " wants its buttons pressed in the right order; a clue you have found "
           "gives it.";
  if (k == "CountLockPuzzle")
    return capital(lock) + " has dials that each want their own number of presses.";
  if (k == "SwitchPanelPuzzle") return capital(lock) + " has switches that all want lighting.";
  return capital(lock) + " is a picture in pieces that wants putting right.";
}

}  // namespace

// A board's parameters may name another prefix, except for CountLockPuzzle, whose dials are
// counted as "mc". The kinds here must cover those whose hints count pieces by position.
std::string countedPieces(const Step& s) {
  if (s.linkage == "CodePuzzle") return paramOf(s.params, "prefix", "dd");
  if (s.linkage == "SequencePuzzle") return paramOf(s.params, "prefix", "mc");
  if (s.linkage == "CountLockPuzzle") return "mc";
  return {};
}

// Just the first swap is spelled out, the rest being a count: three swaps end in "2 swaps after
// that." No swaps give an empty string.
std::string swapHint(const std::vector<Swap>& swaps) {
  if (swaps.empty()) return {};
  const Swap& w = swaps.front();
  const std::string left = swaps.size() == 1
                               ? " That finishes it."
                               : " " + std::to_string(swaps.size() - 1) +
                                     (swaps.size() == 2 ? " swap" : " swaps") + " after that.";
  return "Tap the piece " + w.firstWhere + ", then the piece " + w.secondWhere + "." + left;
}

std::string codeHint(const Step& s, const std::vector<int>& now) {
  const auto answer = splitWords(paramOf(s.params, "answer"));
  // Two cases give no text: lengths that differ, where symbols cannot be paired with answers, and
  // an untouched board, for which `howToSolve` already counts from frame 1.
  if (now.size() != answer.size() ||
      std::all_of(now.begin(), now.end(), [](int f) { return f == 1; }))
    return {};
  std::string how;
  for (std::size_t c = 0; c < answer.size(); ++c) {
    // A symbol on frame 2 that wants frame 4 gets "twice more". Below zero it has been pressed
    // past its answer, so the first such symbol ends the hint with how to start over; counts for
    // the others would mean nothing after the reset.
    const int presses = std::stoi(answer[c]) - now[c];
    const std::string which = "the " + ordinal(static_cast<int>(c) + 1);
    if (presses < 0)
      return capital(which) + " symbol has gone past its place and never turns back: " +
             // A board standing in the scene is built anew only when the scene is.
             (paramOf(s.params, "host") == "none" && !s.windowItem
                  ? "leave this room and come back to start it over."
                  : "close it and open it again to start over.");
    how += (how.empty() ? "" : ", ") + which + " " +
           (presses == 0 ? "as it is" : times(presses) + " more");
  }
  return "From where its symbols stand now, row by row from the top left: " + how + ".";
}

std::string thingOf(const Step& s, const GameText& text) {
  const auto [scene, name] = keyOf(s);
  return text.thingName(scene, name);
}

Hint hintFor(const ProgressModel& m, const Step& s, const GameText& t, const Gamevar& rec,
             const std::string& scene) {
  Hint h;
  h.step = s.id;
  std::string thing = thingOf(s, t);
  if (thing.empty()) thing = "something here";
  const std::string where = s.scene.empty() ? std::string() : sceneOf(t, s.scene);
  const std::string item = itemOf(t, s.item);
  // Said first when the step is elsewhere.
  const std::string go = s.scene.empty() || s.scene == scene ? "" : "Go to " + where + ". ";
  const std::string closeUp =
      s.windowItem ? "Press " + itemOf(t, s.windowItem) + " among your things to see it close up. "
                   : "";
  switch (s.kind) {
    case StepKind::Take:
      if (s.windowItem) {
        h.levels = {"One of your things holds something more.",
                    capital(itemOf(t, s.windowItem)) + " holds " + item + ".",
                    closeUp + "Tap " + item + " in it."};
      } else if (s.holder == "PickupClip") {
        h.levels = {"There is something to pick up in " + where + ".",
                    capital(item) + " lies in " + where + ".", go + "Tap " + item + "."};
      } else {
        h.levels = {"There is something to take in " + where + ".",
                    capital(thing) + " holds " + item + ".",
                    go + "Tap " + item + " in " + thing + "."};
      }
      break;
    case StepKind::Drop:
      // Tested first because a step with a marker has neither a scene nor a window item: the last
      // wording below would name an empty room for it.
      if (!s.marker.empty()) {
        h.levels = {"Some of your things belong together.",
                    capital(item) + " is one of the pieces of " + thing + ".",
                    "Press " + item +
                        " among your things to lay it out, then drag the other "
                        "pieces onto it."};
      } else if (s.windowItem) {
        h.levels = {"One of your things is missing something.",
                    capital(thing) + " wants " + item + ".",
                    closeUp + "Drag " + item + " onto " + thing + "."};
      } else {
        h.levels = {"Something you carry is needed in " + where + ".",
                    capital(thing) + " wants " + item + ".",
                    go + "Drag " + item + " from your things onto " + thing + "."};
      }
      break;
    case StepKind::Solve: {
      const bool inWindow = s.windowItem != 0;
      h.levels = {inWindow ? "One of your things can still be opened."
                           : "Something in " + where + " can still be opened.",
                  whatOfLock(s, thing), (inWindow ? closeUp : go) + howToSolve(s, thing)};
      break;
    }
    case StepKind::Trigger:
      h.levels = {"Something in " + where + " opens with a tap.", "Have a look at " + thing + ".",
                  go + "Tap " + thing + "."};
      break;
    case StepKind::Look:
    case StepKind::Enter:
    case StepKind::View: {
      // A clue: named by the lock it opens, and where it is to be found.
      std::string lockName, lockWhere;
      // The first given flag that a solve step waits for names the lock; when there is none, the
      // text says "a lock".
      for (const auto& f : s.gives)
        if (const Step* lock = lockWaitingFor(m, f)) {
          lockName = thingOf(*lock, t);
          lockWhere = lock->scene.empty() ? std::string() : sceneOf(t, lock->scene);
          break;
        }
      const std::string forLock =
          lockName.empty() ? "a lock" : lockName + (lockWhere.empty() ? "" : " in " + lockWhere);
      const std::string first = "Find the clue to " + forLock + " first: it is ";
      if (s.kind == StepKind::Look)
        h.levels = {first + "among your things.",
                    capital(item) + " shows the clue when you look at it closely.",
                    "Press " + item + " among your things to see it close up."};
      else if (s.kind == StepKind::Enter)
        h.levels = {first + "in " + where + ".", "Just looking round " + where + " shows it.",
                    s.scene == scene ? "Step out of " + where + " and come back in."
                                     : "Go to " + where + "."};
      else
        h.levels = {first + "in " + where + ".", capital(thing) + " hides it.",
                    go + "Tap " + thing + " to open it, then tap it again to close it."};
      break;
    }
  }
  (void)rec;
  return h;
}

}  // namespace et::hints
