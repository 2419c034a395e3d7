#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fixture_game.h"
#include "platform/random.h"

namespace et::testing {

// Hands out a fixed list of numbers, then repeats the last; counts the draws.
class ListRandom final : public RandomSource {
 public:
  explicit ListRandom(std::vector<double> values) : values_(std::move(values)) {}
  double next() override {
    const double v = values_[std::min(draws, values_.size() - 1)];
    ++draws;
    return v;
  }
  std::size_t draws = 0;

 private:
  std::vector<double> values_;
};

// The board test game (fixtures/board_game.json) on the headless runtime, the engine as `gameMc`.
// Scenes: pg1 the dealt 16-tile board in popup pz50 (opener pz5) beside the dealt picture `pic`;
// pg2 a 4-tile board in the self-contained popup box8; pg3 a 4-tile board with a precondition in
// pz130 (opener pz13); pg4 the six-piece chain with zones in the self-contained popup `chain`;
// pg5 the nine-piece grid with a target table in pz170 (opener pz17); pg6 the dial lock in pz150
// (opener pz15); pg7 the switch panel view pz110 (opener pz11) beside the drop target doors1.
// Boards are the child `board` of their popups.
class BoardTest : public FixtureGame {
 public:
  BoardTest();
  // The random source from now on hands out `values`, then repeats the last.
  void useRandom(std::vector<double> values);
  // The piece (m<k>, by k) standing where slot h<s> of `board` stands, 0 if none.
  int pieceOn(const std::string& board, int s);
  // True when m<k> of `board` stands where h<s> does.
  bool at(const std::string& board, int k, int s);

  ListRandom* random = nullptr;
};

}  // namespace et::testing
