#pragma once

#include <string>

#include "fixture_game.h"
#include "platform/art/art_loader.h"

namespace et::testing {

// The clip fixture game (fixtures/clipgame.json).
class SceneClipTest : public FixtureGame {
 public:
  SceneClipTest();
  // How often `item` is listed in the panel.
  int collected(const std::string& item);

  LoggingStore& log = raw;
};

}  // namespace et::testing
