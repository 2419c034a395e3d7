#pragma once

#include <array>
#include <string>

#include "engine/game_text.h"
#include "hints/board_moves.h"
#include "hints/progress_model.h"

namespace et::hints {

// Three hints for one step, each saying more: where something can be done, what it is, and
// exactly how to do it. A clue not yet found is hinted at as the way to the lock it opens.
struct Hint {
  std::string step;  // the step's id
  std::array<std::string, 3> levels;
};

// The hint for `s`, done from `scene` in the state `rec`.
Hint hintFor(const ProgressModel& m, const Step& s, const GameText& text, const Gamevar& rec,
             const std::string& scene);

// The prefix of the pieces a hint counts on a board ("dd1", "dd2", ...), or empty for boards
// whose hints count nothing. The hints count them row by row from the top left.
std::string countedPieces(const Step& s);

// The last hint on an open tile board: the next of the swaps that solve it as it stands.
std::string swapHint(const std::vector<Swap>& swaps);

// The last hint on a code board whose symbols stand, from the first, on the frames `now`
// (frame 1: the look it opens with); empty while they all stand there still.
std::string codeHint(const Step& s, const std::vector<int>& now);

// The name a hint uses for the thing a step acts on, or empty when the game's words lack it.
std::string thingOf(const Step& s, const GameText& text);

}  // namespace et::hints
