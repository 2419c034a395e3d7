// Every step of every game has three hints in the game's own words, each saying more.
#include "hints/hint_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>

#include "content/game_manifest.h"
#include "content/games.h"

namespace et {
namespace {

// Builds the model of each game and asks for a hint on every step, possible yet or not, then
// checks the wording alone: no empty line, no internal name, no double space, and neighbouring
// levels that differ.
TEST(HintTextTest, EveryStepHasThreeHintsInWordsWithNoInternalNames) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  ASSERT_TRUE(content::loadAppArt(ET_ASSETS_DIR, lib, errors));
  // Names of the code and the art, never a player's words.
  const std::regex internal("(pz|obj|win|pg|item |h|i|t)[0-9]|clickNum|_Saw|iner");
  const GameText texts[] = {content::game1Text(), content::game2Text(), content::game3Text()};
  for (int g = 1; g <= 3; ++g) {
    const auto m =
        hints::ProgressModel::build(*content::gameData(g), lib, "game" + std::to_string(g), errors);
    const GameText& t = texts[g - 1];
    // Stays as constructed, so every hint is worded as for a fresh record standing in pg1.
    Gamevar rec;
    for (const auto& sc : m.scenes()) EXPECT_FALSE(t.sceneName(sc).empty()) << g << " " << sc;
    for (const hints::Step& s : m.steps()) {
      const bool named = s.kind == hints::StepKind::Look || s.kind == hints::StepKind::Enter ||
                         s.holder == "PickupClip" || !hints::thingOf(s, t).empty();
      EXPECT_TRUE(named) << "game " << g << ": " << s.id << " acts on a thing with no name";
      const auto h = hints::hintFor(m, s, t, rec, "pg1");
      for (const auto& line : h.levels) {
        EXPECT_FALSE(line.empty()) << s.id;
        EXPECT_FALSE(std::regex_search(line, internal))
            << "game " << g << " " << s.id << ": " << line;
        // A name that came out empty between two spaces would show up here as a double space.
        EXPECT_EQ(line.find("  "), std::string::npos)
            << "game " << g << " " << s.id << ": " << line;
      }
      EXPECT_NE(h.levels[0], h.levels[1]);
      EXPECT_NE(h.levels[1], h.levels[2]);
    }
  }
}

// The symbol placed at an engine-relative path, or null.
const Symbol* symbolAt(const SymbolLibrary& lib, const std::string& engine,
                       const std::string& path) {
  // Walks one path segment per turn, from a symbol to its first placement of that name and on to
  // the symbol placed. For "a/b", at goes 0, 2, npos. An unknown engine or segment makes sym null,
  // which ends the walk and is returned.
  const Symbol* sym = lib.find(engine);
  for (std::size_t at = 0; sym && at != std::string::npos;) {
    const std::size_t slash = path.find('/', at);
    const std::string name = path.substr(at, slash == std::string::npos ? slash : slash - at);
    const Symbol* next = nullptr;
    for (const Placement& p : sym->placements)
      if (p.name == name) {
        next = lib.find(p.symbol);
        break;
      }
    sym = next;
    at = slash == std::string::npos ? slash : slash + 1;
  }
  return sym;
}

TEST(HintTextTest, ThePiecesAHintCountsStandRowByRowFromTheTopLeft) {
  SymbolLibrary lib;
  std::vector<std::string> errors;
  ASSERT_TRUE(content::loadAppArt(ET_ASSETS_DIR, lib, errors));
  // Counted so that the test cannot pass by finding no boards to check.
  int boards = 0;
  for (int g = 1; g <= 3; ++g) {
    const std::string engine = "game" + std::to_string(g);
    const auto m = hints::ProgressModel::build(*content::gameData(g), lib, engine, errors);
    for (const hints::Step& s : m.steps()) {
      const std::string prefix = hints::countedPieces(s);
      if (prefix.empty()) continue;
      const Symbol* board = symbolAt(lib, engine, s.object);
      ASSERT_NE(board, nullptr) << s.id;
      ++boards;
      std::optional<Keyframe> last;
      // Pieces are numbered from 1 and the first missing number ends the board, so pieces after a
      // gap in the numbering are not checked.
      for (int k = 1;; ++k) {
        const Placement* piece = nullptr;
        for (const Placement& p : board->placements)
          if (p.name == prefix + std::to_string(k) && !p.keys.empty()) piece = &p;
        if (!piece) break;
        const Keyframe& at = piece->keys.front();
        if (last) {
          // Heights within 12 count as one row. From y 100 to 110 the x must grow; from 100 to 113
          // a new row has begun and any x will do; from 100 to 80 fails.
          const bool sameRow = std::abs(at.y - last->y) <= 12;
          EXPECT_TRUE(sameRow ? at.x > last->x : at.y > last->y)
              << "game " << g << " " << s.id << ": " << prefix << k << " is out of reading order";
        }
        last = at;
      }
      // Fails when not even piece 1 was found, which would otherwise pass with nothing compared.
      EXPECT_TRUE(last) << s.id << ": no pieces " << prefix;
    }
  }
  EXPECT_GT(boards, 30);
}

}  // namespace
}  // namespace et
