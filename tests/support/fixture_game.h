#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/escape_game.h"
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

// A game made of fixture art on the headless runtime, its engine as `gameMc` on the stage, bound
// to `record`, `store` and `data`. Every test ends without an art fault reported, unless it
// cleared the ones it expected from `debugLines`.
class FixtureGame : public ::testing::Test {
 public:
  // `root`: the engine's symbol; `storeName`: the name the engine's saves go under.
  FixtureGame(std::string root, const std::string& storeName);
  ~FixtureGame() override;
  void TearDown() override;

  // Builds the engine; flags and items set on `record` before this make a continued game.
  void start();
  void startAt(const std::string& scene);
  // Leaves the game and builds it again, as a later visit after a continue would.
  void restart();

  EscapeGame& game() { return *engine; }
  Clip& clip() { return game().clip(); }
  DisplayObject* obj(const std::string& path) { return driver.find("gameMc/" + path); }
  DisplayObject* item(int n) { return obj("inventary/i" + std::to_string(n)); }
  Clip* clipAt(const std::string& path);
  int frameOf(const std::string& path);
  bool playing(const std::string& path);
  template <typename T>
  T* behaviourAt(const std::string& path) {
    Clip* c = clipAt(path);
    return c ? c->behaviourAs<T>() : nullptr;
  }

  // Where `path` is drawn and reachable, to press there now or later.
  std::optional<Point> pointOf(const std::string& path);
  bool reachable(const std::string& path) { return pointOf(path).has_value(); }
  // A press and release where the object is drawn; a failed test if it cannot be reached.
  bool tap(const std::string& path);
  bool click(const std::string& path) { return driver.clickOn("gameMc/" + path); }
  bool drag(int n, const std::string& to) {
    return driver.dragTo("gameMc/inventary/i" + std::to_string(n), "gameMc/" + to);
  }
  void go(const std::string& scene) { clip().gotoAndStop(scene); }
  // Collects items the way pickup clips do, each flight run to its end.
  void collect(std::initializer_list<int> items);
  bool held(int n) { return record.i[static_cast<std::size_t>(n)]; }
  bool stored(const std::string& key) { return raw.read(key) == StoreValue(true); }
  void wait(double ms) { rt.clock().runFor(ms); }
  // Runs whole display frames (24 per second).
  void frames(int n) { wait(n * 1000.0 / Runtime::kFramesPerSecond); }
  bool locked() { return !clip().mouseChildren(); }

  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameData data;
  Gamevar record;
  LoggingStore raw;
  SaveStore store;
  HeadlessDriver driver{rt};
  EscapeGame* engine = nullptr;
  std::vector<std::string> debugLines;

 protected:
  // Loads art files in order; a fault in them fails the test.
  void loadArt(std::initializer_list<std::string> files);

 private:
  std::string root_;
};

}  // namespace et::testing
