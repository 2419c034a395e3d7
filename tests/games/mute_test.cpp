// The sound switch on the selection page and the game page: off, nothing plays; the choice
// survives a restart and lives in the app's own store, never in a game's.
#include <gtest/gtest.h>

#include "app/shell/app_prefs.h"
#include "game_harness.h"

namespace et {
namespace {
using testing::GameHarness;

// Enters game 2 (a new game, else the saved one) and moves to another room, which plays the
// arrow sound.
bool walkOnce(GameHarness& h, bool fresh) {
  return h.run(std::string("press-on AppRoot/no2\nwait 200\nclick-on AppRoot/gmaemc2/") +
               (fresh ? "Playgame1" : "continuebtn") +
               "\nwait 200\nclick-on AppRoot/gmaemc2/Playgame2\nwait 800\n"
               "click-on AppRoot/gmaemc2/gameMc/pg2\nwait 200\npress-on AppRoot/menubtn\nwait 200");
}

int frameOf(GameHarness& h, const std::string& path) {
  DisplayObject* o = h.driver.find(path);
  return o && o->asClip() ? o->asClip()->currentFrame() : 0;
}

TEST(MuteTest, SoundOffSurvivesARestartAndStaysOutOfEveryGamesStore) {
  const std::string dir = testing::freshDir("mute");
  {
    GameHarness h(dir);
    ASSERT_TRUE(h.run("wait 9000")) << h.error();
    EXPECT_EQ(frameOf(h, "AppRoot/mutebtn"), 1) << "sound is on at first";
    ASSERT_TRUE(walkOnce(h, true)) << h.error();
    EXPECT_FALSE(h.doubles.sound.played.empty());
    ASSERT_TRUE(h.run("press-on AppRoot/mutebtn\nwait 100")) << h.error();
    EXPECT_EQ(frameOf(h, "AppRoot/mutebtn"), 2);
    h.doubles.sound.played.clear();
    ASSERT_TRUE(walkOnce(h, false)) << h.error();
    EXPECT_TRUE(h.doubles.sound.played.empty());
  }
  GameHarness h(dir);
  ASSERT_TRUE(h.run("wait 9000")) << h.error();
  EXPECT_EQ(frameOf(h, "AppRoot/mutebtn"), 2) << "remembered";
  ASSERT_TRUE(walkOnce(h, false)) << h.error();
  EXPECT_TRUE(h.doubles.sound.played.empty());
  StoreProvider& stores = *h.rt.services().stores;
  EXPECT_EQ(stores.open(AppPrefs::kStoreName).read("muted"), StoreValue(true));
  for (int game = 1; game <= 3; ++game)
    for (const auto& [key, value] : stores.open(AppContext::storeName(game)).entries())
      EXPECT_NE(key, "muted") << "game " << game;
  // The game page has its own switch, which turns sound back on.
  ASSERT_TRUE(
      h.run("press-on AppRoot/no2\nwait 200\nclick-on AppRoot/gmaemc2/continuebtn\n"
            "wait 200\nclick-on AppRoot/gmaemc2/Playgame2\nwait 800"))
      << h.error();
  EXPECT_EQ(frameOf(h, "AppRoot/mutebtn"), 2);
  ASSERT_TRUE(
      h.run("press-on AppRoot/mutebtn\nwait 100\nclick-on AppRoot/gmaemc2/gameMc/pg2\n"
            "wait 200"))
      << h.error();
  EXPECT_FALSE(h.doubles.sound.played.empty());
}

}  // namespace
}  // namespace et
