#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/shell/app_context.h"

namespace et::app {

// One concrete input of a random run; as a script line it replays exactly.
struct MonkeyEvent {
  enum class Kind { Press, Release, Move, Leave, Wait };
  Kind kind = Kind::Wait;
  double x = 0, y = 0;  // stage coordinates
  double ms = 0;        // Wait
  std::string line() const;
};

struct MonkeyResult {
  bool ok = true;
  std::size_t failedAt = 0;  // index into events of the event after which a check failed
  std::string what;
  std::vector<MonkeyEvent> events;
  std::uint64_t checks = 0;     // invariant checks made
  std::set<std::string> pages;  // labels of AppRoot seen
};

// An extra invariant (tests use it to plant a fault); empty when it holds.
using MonkeyCheck = std::function<std::string(et::AppContext&)>;

// Sends `count` random pointer events to a fresh app and checks the invariants after each.
MonkeyResult runMonkey(const Options& options, std::uint64_t seed, std::size_t count,
                       const MonkeyCheck& extra = {});
// Replays concrete events on a fresh app with the same seed.
MonkeyResult replayMonkey(const Options& options, std::uint64_t seed,
                          const std::vector<MonkeyEvent>& events, const MonkeyCheck& extra = {});
// The shortest run found (by removing events, in at most `budget` replays) that still fails.
std::vector<MonkeyEvent> shrinkMonkey(const Options& options, std::uint64_t seed,
                                      std::vector<MonkeyEvent> events,
                                      const MonkeyCheck& extra = {}, int budget = 150);

// --monkey N: prints a summary; on a failure the seed and a script that reproduces it. Exit code.
int monkeyMain(const Options& options);

}  // namespace et::app
