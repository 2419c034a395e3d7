#pragma once

#include "fixture_game.h"

namespace et::testing {

// The test game's content: one of every rule kind, inspection items, a combining pair.
GameData testGameData();

// The engine's test game (fixtures/testgame.json).
class EngineTest : public FixtureGame {
 public:
  EngineTest();
  // Row of item n in the panel, from its y.
  double rowOf(int n);
  double boxRow(const std::string& box);
};

}  // namespace et::testing
