#include "board_fixture.h"

#include "platform/debug_check.h"
#include "puzzles/board_puzzles.h"
#include "puzzles/register_puzzles.h"

namespace et::testing {

BoardTest::BoardTest() {
  setDebugSink([this](const std::string& m) { debugChecks.push_back(m); });
  rt.services() = doubles.services();
  std::vector<std::string> errors;
  // The engine fixture's panel, window, door and flight pictures, then the boards.
  loadArtFile(ET_ENGINE_FIXTURES "/testgame.json", rt.library(), errors);
  loadArtFile(ET_TEST_FIXTURES "/board_game.json", rt.library(), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  data.game = 3;
  data.itemCount = 12;
  data.flightSymbol = "t_flight";
  data.singles = {{3, "pg7", "doors1", "", "", ""}};
  registerPuzzleBehaviours(rt.behaviours());
  registerBoardPuzzles(rt.behaviours());
  rt.behaviours().add("EscapeGame", [this](Clip& c, const Params&) {
    return std::make_unique<EscapeGame>(c, [this](Clip&) {
      return EngineBinding{&record, &store, &data};
    });
  });
}

BoardTest::~BoardTest() {
  // Every name, frame and param the fixture art gives must satisfy the behaviours.
  for (const auto& m : debugChecks) ADD_FAILURE() << "debug check: " << m;
  setDebugSink({});
}

void BoardTest::start() {
  Clip* c = rt.createChild(rt.stage(), "b_game", "gameMc");
  ASSERT_NE(c, nullptr);
  engine = c->behaviourAs<EscapeGame>();
  ASSERT_NE(engine, nullptr);
  wait(20);
}

void BoardTest::startAt(const std::string& scene) {
  start();
  go(scene);
}

Clip* BoardTest::clipAt(const std::string& path) {
  DisplayObject* o = obj(path);
  return o ? o->asClip() : nullptr;
}

int BoardTest::frameOf(const std::string& path) {
  Clip* c = clipAt(path);
  return c ? c->currentFrame() : 0;
}

std::optional<Point> BoardTest::pointOf(const std::string& path) {
  DisplayObject* o = obj(path);
  return o ? driver.reachablePoint(*o) : std::nullopt;
}

bool BoardTest::reachable(const std::string& path) {
  return pointOf(path).has_value();
}

bool BoardTest::press(const std::string& path) {
  const auto p = pointOf(path);
  if (!p) {
    ADD_FAILURE() << "cannot press '" << path << "'";
    return false;
  }
  driver.press(*p);
  driver.release(*p);
  return true;
}

void BoardTest::hold(std::initializer_list<int> items) {
  if (!engine) {
    ADD_FAILURE() << "hold() before start()";
    return;
  }
  for (int n : items) {
    game().clickFunction(n);
    wait(800);
  }
}

void BoardTest::useRandom(std::vector<double> values) {
  auto r = std::make_unique<ListRandom>(std::move(values));
  random = r.get();
  rt.setRandom(std::move(r));
}

bool BoardTest::at(const std::string& board, int k, int s) {
  DisplayObject* m = obj(board + "/m" + std::to_string(k));
  DisplayObject* h = obj(board + "/h" + std::to_string(s));
  return m && h && m->x() == h->x() && m->y() == h->y();
}

int BoardTest::pieceOn(const std::string& board, int s) {
  for (int k = 1; obj(board + "/m" + std::to_string(k)); ++k)
    if (at(board, k, s)) return k;
  return 0;
}

}  // namespace et::testing
