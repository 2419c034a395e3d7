/*
 * Sets up and drives one game on the headless runtime. The constructor wires the service doubles,
 * the debug sink and the engine's factory; after the art is loaded, start() places the root symbol
 * and fetches the engine from it. The path lookups go through obj() and return null, 0, false or
 * no point when nothing is found.
 */
#include "fixture_game.h"

#include <algorithm>

#include "platform/art/art_loader.h"
#include "platform/debug_check.h"

namespace et::testing {

int LoggingStore::count(const std::string& key) const {
  return static_cast<int>(std::count(writes.begin(), writes.end(), key));
}

FixtureGame::FixtureGame(std::string root, const std::string& storeName)
    : store(raw, storeName), root_(std::move(root)) {
  rt.services() = doubles.services();
  setDebugSink([this](const std::string& line) { debugLines.push_back(line); });
  rt.behaviours().add("EscapeGame", [this](Clip& c, const Params&) {
    return std::make_unique<EscapeGame>(c, [this](Clip&) {
      // The engine gets pointers to the fixture's own members, so a game rebuilt by restart()
      // meets the same record and store.
      return EngineBinding{&record, &store, &data};
    });
  });
}

FixtureGame::~FixtureGame() {
  // The sink captures `this` and appends to debugLines, so it is replaced before the members are
  // destroyed.
  setDebugSink({});
}

void FixtureGame::TearDown() {
  for (const auto& line : debugLines) ADD_FAILURE() << "debug check: " << line;
}

void FixtureGame::loadArt(std::initializer_list<std::string> files) {
  std::vector<std::string> errors;
  for (const std::string& f : files) loadArtFile(f, rt.library(), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
}

void FixtureGame::start() {
  Clip* c = rt.createChild(rt.stage(), root_, "gameMc");
  ASSERT_NE(c, nullptr);
  engine = c->behaviourAs<EscapeGame>();
  ASSERT_NE(engine, nullptr);
  wait(20);
}

void FixtureGame::startAt(const std::string& scene) {
  start();
  go(scene);
}

void FixtureGame::restart() {
  if (DisplayObject* old = rt.stage().child("gameMc")) {
    game().removel();
    rt.stage().destroyChild(old);
  }
  // start() can return early on a failed assertion; this keeps `engine` from pointing into the
  // destroyed clip.
  engine = nullptr;
  start();
}

Clip* FixtureGame::clipAt(const std::string& path) {
  DisplayObject* o = obj(path);
  return o ? o->asClip() : nullptr;
}

int FixtureGame::frameOf(const std::string& path) {
  Clip* c = clipAt(path);
  return c ? c->currentFrame() : 0;
}

bool FixtureGame::playing(const std::string& path) {
  Clip* c = clipAt(path);
  return c && c->playing();
}

std::optional<Point> FixtureGame::pointOf(const std::string& path) {
  DisplayObject* o = obj(path);
  return o ? driver.reachablePoint(*o) : std::nullopt;
}

bool FixtureGame::tap(const std::string& path) {
  // Looked up once, so the release lands where the press did even if the press moves the object.
  const auto p = pointOf(path);
  if (!p) {
    ADD_FAILURE() << "cannot tap '" << path << "'";
    return false;
  }
  driver.press(*p);
  driver.release(*p);
  return true;
}

void FixtureGame::collect(std::initializer_list<int> items) {
  if (!engine) {
    ADD_FAILURE() << "collect() before start()";
    return;
  }
  for (int n : items) {
    game().clickFunction(n);
    wait(800);
  }
}

}  // namespace et::testing
