// Every step of every game has three hints in the game's own words, each saying more.
#include "hints/hint_text.h"

#include <gtest/gtest.h>

#include <regex>

#include "content/game_manifest.h"
#include "content/games.h"

namespace et {
namespace {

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
      }
      EXPECT_NE(h.levels[0], h.levels[1]);
      EXPECT_NE(h.levels[1], h.levels[2]);
    }
  }
}

}  // namespace
}  // namespace et
