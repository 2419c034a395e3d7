#include "clip_fixture.h"

#include <algorithm>

#include "platform/debug_check.h"

namespace et::testing {

int LoggingStore::count(const std::string& key) const {
  return static_cast<int>(std::count(writes.begin(), writes.end(), key));
}

SceneClipTest::SceneClipTest() {
  rt.services() = doubles.services();
  setDebugSink([this](const std::string& line) { debugLines.push_back(line); });
  std::vector<std::string> errors;
  loadArtFile(ET_TEST_FIXTURES "/clipgame.json", rt.library(), errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  data.game = 1;
  data.itemCount = 12;
  data.flightSymbol = "c_flight";
  data.inspection = {{2, {4, 1}}};
  data.singles = {{1, "pg1", "doors1", "", "", ""}, {5, "pg1", "torts", "", "", ""}};
  registerClipBehaviours(rt.behaviours());
  rt.behaviours().add("EscapeGame", [this](Clip& c, const Params&) {
    return std::make_unique<EscapeGame>(c, [this](Clip&) {
      return EngineBinding{&record, &store, &data};
    });
  });
}

SceneClipTest::~SceneClipTest() {
  setDebugSink({});
}

void SceneClipTest::TearDown() {
  for (const auto& line : debugLines) ADD_FAILURE() << "debug check: " << line;
}

void SceneClipTest::start() {
  Clip* c = rt.createChild(rt.stage(), "c_game", "gameMc");
  ASSERT_NE(c, nullptr);
  engine = c->behaviourAs<EscapeGame>();
  ASSERT_NE(engine, nullptr);
  wait(20);
}

void SceneClipTest::restart() {
  if (DisplayObject* old = rt.stage().child("gameMc")) {
    game().removel();
    rt.stage().destroyChild(old);
  }
  engine = nullptr;
  start();
}

int SceneClipTest::collected(const std::string& item) {
  const auto& arr = game().panel().collectArr;
  return static_cast<int>(std::count(arr.begin(), arr.end(), item));
}

}  // namespace et::testing
