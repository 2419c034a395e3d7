// The charts in docs/ are what the chart tool draws from the games as they are now.
#include "hints/chart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chart_render.h"
#include "content/game_manifest.h"
#include "content/games.h"

namespace et {
namespace {

// Loads the art once, then for each game builds the progress model, renders its chart to SVG and
// compares that with the file in the docs directory.
TEST(ChartTest, EachCommittedChartIsTheOneDrawnNow) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  ASSERT_TRUE(content::loadAppArt(ET_ASSETS_DIR, lib, errors)) << errors.front();
  for (int g = 1; g <= 3; ++g) {
    const auto model =
        hints::ProgressModel::build(*content::gameData(g), lib, "game" + std::to_string(g), errors);
    ASSERT_EQ(errors, std::vector<std::string>{});
    std::string error;
    const auto svg = charts::renderSvg(hints::chartDot(model, hints::chartTitle(g)), error);
    ASSERT_TRUE(svg) << error;
    const std::string file = std::string(ET_DOCS_DIR) + "/game" + std::to_string(g) + "-chart.svg";
    // A file that cannot be opened leaves this stream empty, so a missing chart fails with the
    // same advice to redraw it.
    std::stringstream committed;
    committed << std::ifstream(file).rdbuf();
    // Compared as a plain bool, so a failure prints the advice and not two whole SVG texts.
    EXPECT_TRUE(committed.str() == *svg)
        << file << " is not the chart of the game as it is: redraw it with\n"
        << "  ./build/default/tools/charts/progress-chart assets docs";
  }
}

}  // namespace
}  // namespace et
