#include "puzzle_fixture.h"

#include "platform/debug_check.h"
#include "puzzles/register_puzzles.h"

namespace et::testing {

PuzzleTest::PuzzleTest() {
  setDebugSink([this](const std::string& m) { debugChecks.push_back(m); });
  rt.services() = doubles.services();
  std::vector<std::string> errors;
  // The engine fixture's panel, window and flight pictures, then this game.
  loadArtFile(ET_ENGINE_FIXTURES "/testgame.json", rt.library(), errors);
  loadArtFile(ET_TEST_FIXTURES "/puzzles.json", rt.library(), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  data.game = 1;
  data.itemCount = 12;
  data.flightSymbol = "t_flight";
  data.singles = {{3, "pg1", "doors1", "", "", ""}};
  registerPuzzleBehaviours(rt.behaviours());
  rt.behaviours().add("EscapeGame", [this](Clip& c, const Params&) {
    return std::make_unique<EscapeGame>(c, [this](Clip&) {
      return EngineBinding{&record, &store, &data};
    });
  });
}

PuzzleTest::~PuzzleTest() {
  // Every name, frame and param the fixture art gives must satisfy the behaviours.
  for (const auto& m : debugChecks) ADD_FAILURE() << "debug check: " << m;
  setDebugSink({});
}

void PuzzleTest::start() {
  Clip* c = rt.createChild(rt.stage(), "p_game", "gameMc");
  ASSERT_NE(c, nullptr);
  engine = c->behaviourAs<EscapeGame>();
  ASSERT_NE(engine, nullptr);
  wait(20);
}

void PuzzleTest::startAt(const std::string& scene) {
  start();
  go(scene);
}

Clip* PuzzleTest::clipAt(const std::string& path) {
  DisplayObject* o = obj(path);
  return o ? o->asClip() : nullptr;
}

int PuzzleTest::frameOf(const std::string& path) {
  Clip* c = clipAt(path);
  return c ? c->currentFrame() : 0;
}

bool PuzzleTest::playing(const std::string& path) {
  Clip* c = clipAt(path);
  return c && c->playing();
}

bool PuzzleTest::reachable(const std::string& path) {
  DisplayObject* o = obj(path);
  return o && driver.reachablePoint(*o).has_value();
}

bool PuzzleTest::tap(const std::string& path) {
  DisplayObject* o = obj(path);
  auto p = o ? driver.reachablePoint(*o) : std::nullopt;
  if (!p) {
    ADD_FAILURE() << "cannot tap '" << path << "'";
    return false;
  }
  driver.press(*p);
  driver.release(*p);
  return true;
}

void PuzzleTest::taps(const std::string& prefixPath, const std::vector<int>& numbers) {
  for (int n : numbers) tap(prefixPath + std::to_string(n));
}

void PuzzleTest::hold(std::initializer_list<int> items) {
  for (int n : items) {
    game().clickFunction(n);
    wait(800);
  }
}

}  // namespace et::testing
