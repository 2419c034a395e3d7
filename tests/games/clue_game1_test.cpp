// Game 1's clue pictures against its locks, from the art: each clue, read in reading order, shows
// the lock's answer in the very glyphs its cells show.
#include <gtest/gtest.h>

#include "art_marks.h"
#include "platform/art/art_loader.h"

namespace et {
namespace {
using namespace testing;

struct ClueCase {
  std::string lock;      // the lock's placement under game1
  std::string clue;      // symbol holding the clue picture
  int clueFrame;         // its frame showing the clue
  Bounds area;           // where on it the clue is, in its coordinates
};

class Game1Clues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    ASSERT_TRUE(loadArtDirectory(ET_ASSETS_DIR, lib_, errors));
  }
  static SymbolLibrary lib_;
};
SymbolLibrary Game1Clues::lib_;

TEST_F(Game1Clues, EveryCodeClueShowsItsAnswerInTheCellsGlyphs) {
  const ClueCase cases[] = {
      {"pz10", "g1_orrery_room", 1, Bounds::of(216, 30, 176, 66)},
  };
  for (const ClueCase& c : cases) {
    const Placement* lock = placementAt(lib_, "game1", c.lock);
    ASSERT_NE(lock, nullptr) << c.lock;
    const Placement* cell = placementAt(lib_, lock->symbol, "dd1");
    ASSERT_NE(cell, nullptr) << c.lock;
    const auto faces = cellFaces(lib_, cell->symbol);
    const auto glyphs = glyphsInReadingOrder(marksOf(lib_, c.clue, c.clueFrame), c.area);
    EXPECT_EQ(framesShown(faces, glyphs), numbersOf(lock->params.at("answer"))) << c.lock;
  }
}

}  // namespace
}  // namespace et
