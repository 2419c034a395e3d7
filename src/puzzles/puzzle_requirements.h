#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace et {

// What a behaviour needs of its art, for the art checker: a frame (or label) of the clip, and
// optionally a named child that must be placed on it. `where` says whose timeline holds it:
// the clip's own, its parent's (a sibling), its host's (a nested board's parent clip) or the
// host's parent's (a sibling of the host).
struct Requirement {
  enum class Where { Self, Sibling, Host, HostSibling };
  static constexpr int kLastFrame = -1;
  Where where = Where::Self;
  int frame = 0;      // > 0 a frame number, kLastFrame the last frame, 0 with `label` or any frame
  std::string label;  // a label the clip must have (frame 0)
  std::string child;  // instance name; empty: only the frame or label
};
// Takes the placement's params and instance name.
using RequirementFn =
    std::function<std::vector<Requirement>(const Params&, const std::string& name)>;

// Linkage name -> requirements, for every puzzle behaviour registered with addPuzzleKind.
std::map<std::string, RequirementFn>& puzzleRequirements();
void addPuzzleKind(BehaviourRegistry& registry, const std::string& linkage,
                   BehaviourFactory factory, RequirementFn requirements);

}  // namespace et
