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

// The test game's content: one of every rule kind, inspection items, a combining pair.
GameData testGameData();

// A running test game on the headless runtime: the engine is `gameMc` on the stage.
class EngineTest : public ::testing::Test {
 public:
  EngineTest();
  // Builds the engine; held items and flags set on `record` before this are "continued".
  void start();
  EscapeGame& game() { return *engine; }
  Clip& clip() { return game().clip(); }
  DisplayObject* obj(const std::string& path) { return driver.find("gameMc/" + path); }
  DisplayObject* item(int n) { return obj("inventary/i" + std::to_string(n)); }
  bool click(const std::string& path) { return driver.clickOn("gameMc/" + path); }
  bool drag(int n, const std::string& to) {
    return driver.dragTo("gameMc/inventary/i" + std::to_string(n), "gameMc/" + to);
  }
  void go(const std::string& scene) { clip().gotoAndStop(scene); }
  // Collects items the way pickup clips do, each flight run to its end.
  void collect(std::initializer_list<int> items);
  void wait(double ms) { rt.clock().runFor(ms); }
  // Row of item n in the panel, from its y.
  double rowOf(int n);
  double boxRow(const std::string& box);
  bool locked() { return !clip().mouseChildren(); }

  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameData data = testGameData();
  Gamevar record;
  MemoryStore raw;
  SaveStore store{raw, "teststore"};
  HeadlessDriver driver{rt};
  EscapeGame* engine = nullptr;
};

}  // namespace et::testing
