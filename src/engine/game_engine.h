#pragma once

#include "platform/behaviour.h"

namespace et {

// What the app shell needs of a game's engine object `gameMc`.
class GameEngine : public Behaviour {
 public:
  using Behaviour::Behaviour;
  // Shutdown before the page is left: handlers detached, timer stopped, sounds stopped.
  virtual void removel() = 0;
};

}  // namespace et
