// Draws each game's progress chart from its engine data and artwork:
//   progress-chart ASSETS OUT_DIR          writes OUT_DIR/game<N>-chart.svg for N = 1..3
//   progress-chart ASSETS --describe N     prints game N's steps with their needs and gives
//   progress-chart ASSETS --hints N        prints the three hints of each of game N's steps
//   progress-chart ASSETS --figures N      prints game N's figures: steps, longest chain, start
//   progress-chart ASSETS --dot N          prints game N's chart as a Graphviz graph
// The charts in docs/ are made with `progress-chart assets docs`; Graphviz's dot lays them out.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "chart_render.h"
#include "content/game_manifest.h"
#include "content/games.h"
#include "hints/chart.h"
#include "hints/hint_text.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: progress-chart ASSETS OUT_DIR | ASSETS --describe N\n");
    return 2;
  }
  et::SymbolLibrary lib;
  std::vector<std::string> errors;
  et::content::loadAppArt(argv[1], lib, errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  const std::string out = argv[2];
  for (int g = 1; g <= 3; ++g) {
    const bool listing =
        out == "--describe" || out == "--dot" || out == "--hints" || out == "--figures";
    if (listing && (argc < 4 || std::to_string(g) != argv[3])) continue;
    std::vector<std::string> problems;
    const auto model = et::hints::ProgressModel::build(*et::content::gameData(g), lib,
                                                       "game" + std::to_string(g), problems);
    for (const auto& p : problems) std::fprintf(stderr, "game %d: %s\n", g, p.c_str());
    if (out == "--describe") {
      std::cout << et::hints::describe(model);
      continue;
    }
    if (out == "--hints") {
      const et::GameText text = g == 1   ? et::content::game1Text()
                                : g == 2 ? et::content::game2Text()
                                         : et::content::game3Text();
      const et::Gamevar fresh;
      for (const auto& s : model.steps()) {
        const auto h = et::hints::hintFor(model, s, text, fresh, "pg1");
        std::cout << s.id << "\n  1. " << h.levels[0] << "\n  2. " << h.levels[1] << "\n  3. "
                  << h.levels[2] << "\n";
      }
      continue;
    }
    if (out == "--figures") {
      // A new game: on the hub, with the clue the game shows as it starts.
      et::Gamevar start;
      const et::GameData& data = *et::content::gameData(g);
      if (data.startClue) start.setFlag(et::Gamevar::clueName(data.startClue), true);
      const auto f = et::hints::figures(model, start, "pg1");
      std::size_t needed = 0;
      for (const auto& s : model.steps())
        if (model.useful(s, et::Gamevar{})) ++needed;
      std::cout << "game " << g << ": " << f.steps << " steps (" << needed
                << " give something on a way to the ending), longest chain " << f.longestChain
                << ", " << f.availableAtStart << " possible at the start\n";
      continue;
    }
    if (out == "--dot") {
      std::cout << et::hints::chartDot(model, et::hints::chartTitle(g));
      continue;
    }
    std::string error;
    const auto svg =
        et::charts::renderSvg(et::hints::chartDot(model, et::hints::chartTitle(g)), error);
    if (!svg) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::ofstream f(out + "/game" + std::to_string(g) + "-chart.svg");
    f << *svg;
    if (!f) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}
