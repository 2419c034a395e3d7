#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/escape_game.h"
#include "platform/art/art_loader.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/runtime.h"

namespace et::testing {

// The puzzle test game (fixtures/puzzles.json) running on the headless runtime, the engine as
// `gameMc` on the stage. Scenes: pg1 split code view and a popup with a nested board; pg2 two
// sequence views; pg3 the clue-gated sequence; pg4 two self-contained code clips; pg5 the slot
// opener with a nested sequence; pg6 a self-contained popup; pg7 a board without opener.
class PuzzleTest : public ::testing::Test {
 public:
  PuzzleTest();
  ~PuzzleTest() override;

  // Builds the engine; flags and items set on `record` before this count as continued.
  void start();
  // Starts and goes to `scene`.
  void startAt(const std::string& scene);
  EscapeGame& game() { return *engine; }
  Clip& clip() { return game().clip(); }
  DisplayObject* obj(const std::string& path) { return driver.find("gameMc/" + path); }
  Clip* clipAt(const std::string& path);
  int frameOf(const std::string& path);
  bool playing(const std::string& path);
  // A tap (press and release) where the object is drawn; fails the test if it is unreachable.
  bool tap(const std::string& path);
  // Taps `<view>/<prefix><n>` for each n.
  void taps(const std::string& prefixPath, const std::vector<int>& numbers);
  bool reachable(const std::string& path);
  bool click(const std::string& path) { return driver.clickOn("gameMc/" + path); }
  bool drag(int n, const std::string& to) {
    return driver.dragTo("gameMc/inventary/i" + std::to_string(n), "gameMc/" + to);
  }
  void go(const std::string& scene) { clip().gotoAndStop(scene); }
  void hold(std::initializer_list<int> items);
  bool held(int n) { return record.i[static_cast<std::size_t>(n)]; }
  bool stored(const std::string& key) { return store.readBool(key); }
  void wait(double ms) { rt.clock().runFor(ms); }
  bool locked() { return !clip().mouseChildren(); }

  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameData data;
  Gamevar record;
  MemoryStore raw;
  SaveStore store{raw, "puzzlestore"};
  HeadlessDriver driver{rt};
  EscapeGame* engine = nullptr;
  std::vector<std::string> debugChecks;
};

}  // namespace et::testing
