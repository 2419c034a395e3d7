#pragma once

#include <string>
#include <vector>

#include "fixture_game.h"

namespace et::testing {

// The puzzle test game (fixtures/puzzles.json) over the engine fixture's panel and window.
// Scenes: pg1 split code view and a popup with a nested board; pg2 two sequence views; pg3 the
// clue-gated sequence; pg4 two self-contained code clips; pg5 the slot opener with a nested
// sequence; pg6 a self-contained popup; pg7 a board without opener.
class PuzzleTest : public FixtureGame {
 public:
  PuzzleTest();
  // Taps `<view>/<prefix><n>` for each n.
  void taps(const std::string& prefixPath, const std::vector<int>& numbers);
};

}  // namespace et::testing
