/*
 * Pairs each puzzle kind's factory with its art requirements under one linkage name.
 */
#include "puzzles/puzzle_requirements.h"

namespace et {

std::map<std::string, RequirementFn>& puzzleRequirements() {
  // Built on the first call, so every caller shares one table.
  static std::map<std::string, RequirementFn> table;
  return table;
}

void addPuzzleKind(BehaviourRegistry& registry, const std::string& linkage,
                   BehaviourFactory factory, RequirementFn requirements) {
  registry.add(linkage, std::move(factory));
  puzzleRequirements()[linkage] = std::move(requirements);
}

}  // namespace et
