/*
 * Builds a small game from fixture art, with two drop rules and an inspection window, and
 * registers the clip behaviours on its runtime, so that each clip test starts from the same
 * scenes.
 */
#include "clip_fixture.h"

#include <algorithm>

#include "clips/register_clips.h"

namespace et::testing {

SceneClipTest::SceneClipTest() : FixtureGame("c_game", "clipstore") {
  loadArt({ET_TEST_FIXTURES "/clipgame.json"});
  data.game = 1;
  data.itemCount = 12;
  data.flightSymbol = "c_flight";
  data.inspection = {{2, {4, 1}}};
  data.singles = {{1, "pg1", "doors1", "", "", ""}, {5, "pg1", "torts", "", "", ""}};
  registerClipBehaviours(rt.behaviours());
}

int SceneClipTest::collected(const std::string& item) {
  const auto& arr = game().panel().collectArr;
  return static_cast<int>(std::count(arr.begin(), arr.end(), item));
}

}  // namespace et::testing
