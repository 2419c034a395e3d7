// Draws each game's progress chart from its engine data and artwork:
//   progress-chart ASSETS OUT_DIR          writes OUT_DIR/game<N>-chart.dot for N = 1..3
//   progress-chart ASSETS --describe N     prints game N's steps with their needs and gives
// The SVGs in docs/ are `dot -Tsvg` of the .dot files (scripts/draw-charts.sh does both).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "content/games.h"
#include "hints/chart.h"
#include "platform/art/art_loader.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: progress-chart ASSETS OUT_DIR | ASSETS --describe N\n");
    return 2;
  }
  et::SymbolLibrary lib;
  std::vector<std::string> errors;
  et::loadArtDirectory(argv[1], lib, errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  const std::string out = argv[2];
  for (int g = 1; g <= 3; ++g) {
    if (out == "--describe" && (argc < 4 || std::to_string(g) != argv[3])) continue;
    std::vector<std::string> problems;
    const auto model = et::hints::ProgressModel::build(*et::content::gameData(g), lib,
                                                       "game" + std::to_string(g), problems);
    for (const auto& p : problems) std::fprintf(stderr, "game %d: %s\n", g, p.c_str());
    if (out == "--describe") {
      std::cout << et::hints::describe(model);
      continue;
    }
    std::ofstream f(out + "/game" + std::to_string(g) + "-chart.dot");
    f << et::hints::chartDot(model, "Game " + std::to_string(g) + ": what leads to the ending");
    if (!f) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}
