// Each game's words: every item has a name, and every "needs an item" caption belongs to an
// object that an item rule of that scene targets (a caption on anything else would never show).
#include <cairo.h>
#include <gtest/gtest.h>

#include <set>

#include "content/games.h"
#include "engine/caption.h"
#include "platform/canvas/cairo/cairo_canvas.h"
#include "platform/canvas/cairo/screenshot.h"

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

// A caption's box is sized from its text's estimated width: every item name and every one-line
// caption, measured in the font the screen draws it in, fits, so none wraps out of its box.
TEST(GameText, EveryNameAndCaptionFitsTheWidthItsBoxIsGiven) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  CairoCanvas canvas(surface.get(), makeCairoResources());
  const Font font{Caption::kFontSize, false};
  auto fits = [&](const std::string& text) {
    EXPECT_GE(Caption::textWidth(text), canvas.measureText(text, font)) << text;
  };
  for (const char* probe : {"Wind-up key", "Moon mask", "WWWWWMMMMM", "iiiiillll", "Ünïcödé"})
    fits(probe);
  for (int game = 1; game <= 3; ++game) {
    const GameData& d = *content::gameData(game);
    for (int n = 1; n <= d.itemCount; ++n) fits(d.text.itemName(n));
    for (const auto& [key, caption] : d.text.needsItem) fits(caption);
  }
}

}  // namespace
}  // namespace et
