/*
 * Builds the game the board puzzle tests run on: the art is loaded first, then the game data is
 * set and both groups of puzzle behaviours are registered, so a test only has to start a scene.
 */
#include "board_fixture.h"

#include "puzzles/board_puzzles.h"
#include "puzzles/register_puzzles.h"

namespace et::testing {

BoardTest::BoardTest() : FixtureGame("b_game", "boardstore") {
  // The engine fixture's panel, window, door and flight pictures, then the boards.
  loadArt({ET_ENGINE_FIXTURES "/testgame.json", ET_TEST_FIXTURES "/board_game.json"});
  data.game = 3;
  data.itemCount = 12;
  data.flightSymbol = "t_flight";
  data.singles = {{3, "pg7", "doors1", "", "", ""}};
  registerPuzzleBehaviours(rt.behaviours());
  registerBoardPuzzles(rt.behaviours());
}

void BoardTest::useRandom(std::vector<double> values) {
  auto r = std::make_unique<ListRandom>(std::move(values));
  // The runtime takes ownership below; this raw pointer only lets a test read the draw count while
  // that source stays installed.
  random = r.get();
  rt.setRandom(std::move(r));
}

bool BoardTest::at(const std::string& board, int k, int s) {
  DisplayObject* m = obj(board + "/m" + std::to_string(k));
  DisplayObject* h = obj(board + "/h" + std::to_string(s));
  return m && h && m->x() == h->x() && m->y() == h->y();
}

int BoardTest::pieceOn(const std::string& board, int s) {
  // The first missing number ends the search, so pieces must be numbered from 1 without gaps.
  for (int k = 1; obj(board + "/m" + std::to_string(k)); ++k)
    if (at(board, k, s)) return k;
  return 0;
}

}  // namespace et::testing
