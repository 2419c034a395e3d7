#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hints/progress_model.h"
#include "platform/display_object.h"

namespace et::hints {

// One swap on a tile board: the pieces `m<first>` and `m<second>`, standing now on the places
// (slots `h<N>`) `firstPlace` and `secondPlace`, which a player finds as `firstWhere` and
// `secondWhere` ("in row 2, 3rd from the left", read from where the places are drawn).
struct Swap {
  int first = 0, second = 0;
  int firstPlace = 0, secondPlace = 0;
  std::string firstWhere, secondWhere;
};

// "1st", "2nd", "11th".
std::string ordinal(int n);

// The swaps that solve the board of step `s` (a SwapPuzzle: every piece onto its own place; an
// AdjacentSwapPuzzle: the fewest swaps of neighbours that reach its goal), read from the board
// as it stands. Nothing, with one line in `error`, when the board cannot be read.
std::optional<std::vector<Swap>> solvingSwaps(const DisplayObject& board, const Step& s,
                                              std::string& error);

}  // namespace et::hints
