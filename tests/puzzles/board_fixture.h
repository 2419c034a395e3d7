#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/escape_game.h"
#include "platform/art/art_loader.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/random.h"
#include "platform/runtime.h"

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
class BoardTest : public ::testing::Test {
 public:
  BoardTest();
  ~BoardTest() override;

  void start();
  void startAt(const std::string& scene);
  EscapeGame& game() { return *engine; }
  Clip& clip() { return game().clip(); }
  DisplayObject* obj(const std::string& path) { return driver.find("gameMc/" + path); }
  Clip* clipAt(const std::string& path);
  int frameOf(const std::string& path);
  template <typename T>
  T* behaviourAt(const std::string& path) {
    Clip* c = clipAt(path);
    return c ? c->behaviourAs<T>() : nullptr;
  }
  // A real press where the object is drawn; a failed test if it cannot be reached.
  bool press(const std::string& path);
  // Where `path` is drawn, to press there later (when the input lock may hide it).
  std::optional<Point> pointOf(const std::string& path);
  bool reachable(const std::string& path);
  bool drag(int n, const std::string& to) {
    return driver.dragTo("gameMc/inventary/i" + std::to_string(n), "gameMc/" + to);
  }
  void go(const std::string& scene) { clip().gotoAndStop(scene); }
  void hold(std::initializer_list<int> items);
  bool held(int n) { return record.i[static_cast<std::size_t>(n)]; }
  bool stored(const std::string& key) { return store.readBool(key); }
  void useRandom(std::vector<double> values);
  void wait(double ms) { rt.clock().runFor(ms); }
  bool locked() { return !clip().mouseChildren(); }

  // The piece (m<k>, by k) standing where slot h<s> of `board` stands, 0 if none.
  int pieceOn(const std::string& board, int s);
  // True when m<k> of `board` stands where h<s> does.
  bool at(const std::string& board, int k, int s);

  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameData data;
  Gamevar record;
  MemoryStore raw;
  SaveStore store{raw, "boardstore"};
  HeadlessDriver driver{rt};
  EscapeGame* engine = nullptr;
  ListRandom* random = nullptr;
  std::vector<std::string> debugChecks;
};

}  // namespace et::testing
