// Each game's words: every item has a name, and every "needs an item" caption belongs to an
// object that an item rule of that scene targets (a caption on anything else would never show).
#include <gtest/gtest.h>

#include <set>

#include "content/games.h"

namespace et {
namespace {

std::set<std::pair<std::string, std::string>> ruleTargets(const GameData& d) {
  std::set<std::pair<std::string, std::string>> out;
  for (const auto& r : d.singles) out.insert({r.scene, r.target});
  for (const auto& g : d.slotGroups) out.insert({g.scene, g.target});
  for (const auto& g : d.keyedGroups) out.insert({g.scene, g.target});
  return out;
}

TEST(GameText, EveryItemIsNamedAndEveryCaptionHasItsTarget) {
  for (int game = 1; game <= 3; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const GameData& d = *content::gameData(game);
    for (int n = 1; n <= d.itemCount; ++n) EXPECT_FALSE(d.text.itemName(n).empty()) << "item " << n;
    EXPECT_TRUE(d.text.itemName(d.itemCount + 1).empty());
    const auto targets = ruleTargets(d);
    for (const auto& [key, caption] : d.text.needsItem) {
      EXPECT_TRUE(targets.count(key)) << key.first << "/" << key.second;
      EXPECT_FALSE(caption.empty());
    }
  }
}

}  // namespace
}  // namespace et
