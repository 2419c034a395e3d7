// The shell's real artwork: loads without a fault, holds every name the logic expects, and the
// pages that only a finished game reaches are drawn to PNGs for a person to look at.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/app_context.h"
#include "app/shell/game_host.h"
#include "content/game_manifest.h"
#include "platform/canvas/cairo/screenshot.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/text_field.h"

namespace et {
namespace {

// Runs the shell on its real artwork with headless services and takes it through its pages by
// clock and pointer. Each test gets a fresh runtime and loads the art again, so records changed in
// one do not reach another.
class ShellArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.services() = doubles.services();
    std::vector<std::string> errors;
    content::loadAppArt(ET_ASSETS_DIR, rt.library(), errors);
    // Each loading error is a failure of its own, so one run lists them all.
    for (const auto& e : errors) ADD_FAILURE() << e;
    registerShell(rt.behaviours(), ctx);
    // The root comes last because it is built from the loaded symbols and the registered
    // behaviours; root() relies on the context pointer being set by then.
    rt.setRoot("AppRoot");
  }
  Clip* root() { return ctx.appRoot.get(); }
  void shoot(const std::string& name) {
    const auto dir = std::filesystem::path(ET_SCREENS_DIR);
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(writeScreenshot(rt.stage(), (dir / name).string(), 1, error)) << error;
  }

  // Declaration order matters: the members below are initialised from rt, and ctx also from
  // records, so rt has to come first.
  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameRecords records{rt.random()};
  AppContext ctx{rt, records, Settings{}};
  HeadlessDriver driver{rt};
};

TEST_F(ShellArtTest, EveryNameTheLogicNeedsIsThereAndReachable) {
  const Symbol* app = rt.library().find("AppRoot");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->linkage, "AppRoot");
  // addShellSymbols uses the same labels and frames, so the screens built in code match the
  // artwork only while both lists agree.
  for (const auto& [label, frame] : std::map<std::string, int>{{"selectionpage", 8},
                                                               {"gmae1", 16},
                                                               {"gmae2", 23},
                                                               {"gmae3", 31},
                                                               {"cong", 38},
                                                               {"emp", 46}})
    EXPECT_EQ(app->frameOf(label), frame) << label;
  ASSERT_NE(root()->child("intro"), nullptr);
  EXPECT_EQ(root()->child("intro")->asClip()->totalFrames(), 210);

  // The intro's 210 frames last 8750 ms at 24 frames a second, so 9000 ms ends just past it on the
  // selection page.
  rt.clock().runFor(9000);
  ASSERT_EQ(root()->currentLabel(), "selectionpage");
  for (int n = 1; n <= 3; ++n) {
    const std::string num = std::to_string(n);
    EXPECT_TRUE(driver.reachablePoint(*root()->child("no" + num))) << n;
    ASSERT_NE(root()->find("cup" + num + "/scrtx"), nullptr) << n;
  }
  for (int n = 1; n <= 3; ++n) {
    root()->gotoAndStop("selectionpage");
    ASSERT_TRUE(driver.pressOn("AppRoot/no" + std::to_string(n)));
    const std::string host = "AppRoot/gmaemc" + std::to_string(n);
    // Looked up before Playgame1 is clicked, while the host still shows its opening page.
    for (const char* name : {"/Playgame1", "/continuebtn", "/img/Playgame1", "/img/continuebtn"})
      EXPECT_NE(driver.find(host + name), nullptr) << host << name;
    EXPECT_TRUE(driver.clickOn(host + "/Playgame1")) << host;
    EXPECT_TRUE(driver.clickOn(host + "/Playgame2")) << host;
    EXPECT_NE(driver.find(host + "/gameMc"), nullptr) << host;
    EXPECT_TRUE(driver.pressOn("AppRoot/menubtn")) << host;
  }
}

TEST_F(ShellArtTest, CupsShowReadableScoresAndTheCongratulationsPageLeadsBack) {
  rt.clock().runFor(9000);
  records[1].gameover = true;
  records[1].timeCount = 1;  // the longest score there is
  records[3].gameover = true;
  records[3].timeCount = 600;
  // The records changed while the selection page was already up, so it is left and entered again
  // to make the cups show them. The expected scores fit 12000000 / timeCount: 1 gives 12000000 and
  // 600 gives 20000.
  root()->gotoAndStop("cong");
  root()->gotoAndStop("selectionpage");
  EXPECT_EQ(textOf(*root()->find("cup1/scrtx")), "12000000");
  EXPECT_EQ(textOf(*root()->find("cup3/scrtx")), "20000");
  EXPECT_FALSE(root()->child("cup2")->visible());
  // The whole score stays inside its plaque.
  const Bounds cup = root()->child("cup1")->globalBounds();
  const Bounds text = root()->find("cup1/scrtx")->globalBounds();
  EXPECT_GE(text.left, cup.left);
  EXPECT_LE(text.right, cup.right);
  shoot("selection-cups.png");

  root()->gotoAndStop("cong");
  rt.clock().runFor(2000);
  shoot("congratulations.png");
  ASSERT_TRUE(driver.pressOn("AppRoot/congback"));
  EXPECT_EQ(root()->currentLabel(), "selectionpage");
}

// Decodes UTF-8; malformed bytes come back as U+FFFD so they fail the font check.
std::vector<Uint32> codepoints(const std::string& s) {
  std::vector<Uint32> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 110 for two bytes, 1110 for three, 11110 for four. A stray
    // continuation byte such as 0xA9 matches none and gets 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      // Skips a single byte, so decoding picks up again at the very next one.
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; the loop then adds six from each further byte. For
    // é, 0xC3 & 0x1F is 3, and 3 << 6 joined with 0x29 gives 0xE9.
    Uint32 cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Text is drawn with DejaVu Sans; a character it lacks shows as an empty box to the player.
TEST_F(ShellArtTest, EveryCharacterOfEveryTextIsInTheTextFont) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* regular = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
  TTF_Font* bold = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 16);
  ASSERT_TRUE(regular && bold);
  for (const auto& [name, symbol] : rt.library().all()) {
    for (const Shape& shape : symbol->graphics) {
      if (shape.kind != ShapeKind::Text) continue;
      // Bold text is checked against the bold file, since the two fonts need not hold the same
      // characters.
      TTF_Font* font = shape.bold ? bold : regular;
      for (Uint32 cp : codepoints(shape.text))
        EXPECT_TRUE(cp == '\n' || TTF_GlyphIsProvided32(font, cp))
            << name << ": \"" << shape.text << "\" has U+" << std::hex << cp
            << ", which the text font lacks (use an emoji shape for pictures)";
    }
  }
  // Fonts have to be closed before TTF_Quit shuts the library down.
  TTF_CloseFont(regular);
  TTF_CloseFont(bold);
  TTF_Quit();
}

}  // namespace
}  // namespace et
