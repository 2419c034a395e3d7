#pragma once

#include <string>

#include "hints/progress_model.h"

namespace et::hints {

// The model as a Graphviz graph: one node per step and per scene passage, an edge from each
// step to the steps that need what it gives, the ending at the bottom.
std::string chartDot(const ProgressModel& model, const std::string& title);

// The heading of game N's chart.
inline std::string chartTitle(int game) {
  return "Game " + std::to_string(game) + ": the steps and what each needs";
}

// A plain listing of every step with its needs and gives, for people and for diffs.
std::string describe(const ProgressModel& model);

// Figures of a model: steps, the longest chain of steps to the ending, the steps possible on a
// new game.
struct ChartFigures {
  int steps = 0;
  int longestChain = 0;
  int availableAtStart = 0;
};
ChartFigures figures(const ProgressModel& model, const Gamevar& start, const std::string& scene);

}  // namespace et::hints
