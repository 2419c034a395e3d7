#pragma once

#include <functional>

#include "engine/game_engine.h"
#include "platform/clock.h"

namespace et {

struct Gamevar;
class SaveStore;

// Stand-in for the escape-game engine on a game page: marks the run saved, takes the input
// lock, counts seconds, and shuts down like the real one.
class PlaceholderGame final : public GameEngine {
 public:
  // Finds the record and store of the game whose page holds the clip.
  using Owner = std::function<std::pair<Gamevar*, SaveStore*>(Clip&)>;
  PlaceholderGame(Clip& clip, Owner owner);
  void removel() override;

 private:
  Gamevar* record_ = nullptr;
  TimerId timer_ = 0;
};

}  // namespace et
