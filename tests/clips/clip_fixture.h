#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "clips/register_clips.h"
#include "engine/escape_game.h"
#include "platform/art/art_loader.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/runtime.h"

namespace et::testing {

// A store that remembers the order of its writes.
class LoggingStore final : public KeyValueStore {
 public:
  StoreValue read(const std::string& key) const override { return inner.read(key); }
  void write(const std::string& key, StoreValue value) override {
    writes.push_back(key);
    inner.write(key, std::move(value));
  }
  void clear() override { inner.clear(); }
  void flush() override { inner.flush(); }
  std::vector<std::pair<std::string, StoreValue>> entries() const override {
    return inner.entries();
  }
  int count(const std::string& key) const;
  MemoryStore inner;
  std::vector<std::string> writes;
};

// The clip fixture game running on the headless runtime, `gameMc` on the stage.
class SceneClipTest : public ::testing::Test {
 public:
  SceneClipTest();
  ~SceneClipTest() override;
  // Every test ends without an art fault reported, unless it cleared the ones it expected.
  void TearDown() override;
  // Builds the engine; flags set on `record` before this are a continued game.
  void start();
  // Leaves the game and builds it again, as a later visit after a continue would.
  void restart();
  EscapeGame& game() { return *engine; }
  Clip& clip() { return game().clip(); }
  DisplayObject* obj(const std::string& path) { return driver.find("gameMc/" + path); }
  Clip* clipAt(const std::string& path) {
    DisplayObject* o = obj(path);
    return o ? o->asClip() : nullptr;
  }
  int frameOf(const std::string& path) {
    Clip* c = clipAt(path);
    return c ? c->currentFrame() : 0;
  }
  bool click(const std::string& path) { return driver.clickOn("gameMc/" + path); }
  bool drag(int n, const std::string& to) {
    return driver.dragTo("gameMc/inventary/i" + std::to_string(n), "gameMc/" + to);
  }
  void go(const std::string& scene) { clip().gotoAndStop(scene); }
  void wait(double ms) { rt.clock().runFor(ms); }
  // Runs whole display frames (24 per second).
  void frames(int n) { wait(n * 1000.0 / Runtime::kFramesPerSecond); }
  bool locked() { return !clip().mouseChildren(); }
  bool stored(const std::string& key) { return log.read(key) == StoreValue(true); }
  int collected(const std::string& item);

  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameData data;
  Gamevar record;
  LoggingStore log;
  SaveStore store{log, "clipstore"};
  HeadlessDriver driver{rt};
  EscapeGame* engine = nullptr;
  std::vector<std::string> debugLines;
};

}  // namespace et::testing
