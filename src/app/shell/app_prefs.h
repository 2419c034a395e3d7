#pragma once

#include <string>

#include "platform/services.h"

namespace et {

// The app's own remembered choices, kept in a store of their own so that no game's store (and
// so no game's Continue or Start over) ever sees them.
class AppPrefs {
 public:
  static constexpr const char* kStoreName = "escape-trio-app";

  explicit AppPrefs(StoreProvider& stores) : store_(&stores.open(kStoreName)) {}

  bool muted() const;
  void setMuted(bool on);
  // Hints asked for in a game (1..3), kept across runs and across Start over.
  int hintsAsked(int game) const;
  void countHint(int game);

 private:
  KeyValueStore* store_;
};

}  // namespace et
