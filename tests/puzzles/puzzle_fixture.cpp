#include "puzzle_fixture.h"

#include "puzzles/register_puzzles.h"

namespace et::testing {

PuzzleTest::PuzzleTest() : FixtureGame("p_game", "puzzlestore") {
  // The engine fixture's panel, window and flight pictures, then this game.
  loadArt({ET_ENGINE_FIXTURES "/testgame.json", ET_TEST_FIXTURES "/puzzles.json"});
  data.game = 1;
  data.itemCount = 12;
  data.flightSymbol = "t_flight";
  data.singles = {{3, "pg1", "doors1", "", "", ""}};
  registerPuzzleBehaviours(rt.behaviours());
}

void PuzzleTest::taps(const std::string& prefixPath, const std::vector<int>& numbers) {
  for (int n : numbers) tap(prefixPath + std::to_string(n));
}

}  // namespace et::testing
