#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "puzzles/param_reader.h"
#include "state/gamevar.h"

namespace et {

// A takeable object of a holder: child `obj` or `obj1` paying out item N (taken flag t<N>).
struct Reward {
  std::string child;
  int item = 0;
};
std::vector<Reward> rewardsFrom(const ParamReader& p);

// Arms the holder's takeable objects (hidden if taken, else clickable with a hand cursor); a
// click sets t<N> in record and store, hands N to the engine and hides the object.
// `afterTake` runs after each take.
void armRewards(Clip& holder, const std::vector<Reward>& rewards,
                const std::function<void()>& afterTake = {});
bool allTaken(const Gamevar& record, const std::vector<Reward>& rewards);

}  // namespace et
