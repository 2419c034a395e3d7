/*
 * Checks the score formula, then runs the app's outer shell from the intro through the selection
 * page into a game and back. The root clip's frame labels tell which page is showing, while test
 * doubles record what reaches push, device and sound. Most page tests skip the intro first,
 * because the selection page comes up only after it.
 */
#include <gtest/gtest.h>

#include "app/shell/score.h"
#include "platform/text_field.h"
#include "shell_fixture.h"

namespace et {
namespace {
using testing::ShellFixture;

// The score is 12000000 divided by the seconds: 12000000 / 512 = 23437.5 rounds up to 23438, and
// 12000000 / 24000001 falls just below one half and gives 0. Zero and negative times count as 1,
// which also avoids a division by zero.
TEST(ScoreTest, RoundsHalvesUpAndCountsZeroAsOneSecond) {
  const std::pair<int, std::int64_t> cases[] = {{600, 20000},  {512, 23438},  {7, 1714286},
                                                {1, 12000000}, {0, 12000000}, {-3, 12000000},
                                                {24000001, 0}, {16000000, 1}};
  for (auto [seconds, score] : cases) EXPECT_EQ(scoreFor(seconds), score) << seconds;
}

TEST(AppRootTest, StartUpRegistersPushOnlyWhereSupportedAndWaitsForTheIntro) {
  Settings s;
  s.oneSignalAppId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
  s.gcmProjectNumber = "123456789012";
  ShellFixture with(true, s);
  ASSERT_EQ(with.doubles.push.calls.size(), 1u);
  EXPECT_EQ(with.doubles.push.calls[0].appId, s.oneSignalAppId);
  EXPECT_EQ(with.doubles.push.calls[0].projectNumber, s.gcmProjectNumber);
  EXPECT_TRUE(with.doubles.push.calls[0].autoRegister);
  EXPECT_TRUE(with.doubles.device.awake);
  EXPECT_TRUE(with.doubles.device.stretched);
  EXPECT_TRUE(with.doubles.device.focusOff);

  // The same settings without push support must lead to no registration at all.
  ShellFixture without(false, s);
  EXPECT_TRUE(without.doubles.push.calls.empty());
  // The intro lasts 209 frames at 24 a second, about 8708 ms. Five milliseconds before that the
  // root is still on frame 1; 60 ms more are longer than one frame of about 42 ms, so the page
  // must have changed.
  without.rt.clock().runFor(209 * 1000.0 / 24 - 5);
  EXPECT_EQ(without.appRoot()->currentFrame(), 1);
  without.rt.clock().runFor(60);
  EXPECT_EQ(without.appRoot()->currentLabel(), "selectionpage");
}

// The cups follow the records in memory and not the stores. Game 1 is finished only in its store
// and game 3 has only a time, so game 2 alone gets a cup, with 12000000 / 600 = 20000 as its
// score.
TEST(AppRootTest, CupsShowOnlyForGamesCompletedInThisRun) {
  ShellFixture f;
  // A completed run of an earlier start of the app, as its store keeps it, shows no cup.
  f.store(1).write("gameover", true);
  f.store(1).write("saved", std::string("saved"));
  f.records[2].gameover = true;
  f.records[2].timeCount = 600;
  f.records[3].timeCount = 50;  // time alone shows nothing
  f.skipIntro();
  Clip* root = f.appRoot();
  EXPECT_FALSE(root->child("cup1")->visible());
  EXPECT_TRUE(root->child("cup2")->visible());
  EXPECT_FALSE(root->child("cup3")->visible());
  EXPECT_EQ(textOf(*root->find("cup2/scrtx")), "20000");
  EXPECT_EQ(root->behaviourAs<AppRoot>()->score2, "20000");
}

TEST(AppRootTest, GameButtonsReactOnPressAndMenuLeavesWithoutShutdownOffTheGamePage) {
  ShellFixture f;
  f.skipIntro();
  // A bare press without a release shows that the button does not wait for a full click.
  f.driver.press(f.driver.reachablePoint(*f.appRoot()->child("no2")).value());
  EXPECT_EQ(f.appRoot()->currentLabel(), "gmae2");  // on press, before any release
  f.driver.release({0, 479});
  ASSERT_NE(f.host(2), nullptr);
  EXPECT_EQ(f.host(2)->clip().currentFrame(), 1);

  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  EXPECT_EQ(f.appRoot()->currentLabel(), "selectionpage");
  // The game's clip was still on frame 1 and had not reached its game page, so leaving it stops no
  // sounds.
  EXPECT_EQ(f.doubles.sound.stopAllCount, 0);
}

TEST(AppRootTest, MenuOnTheGamePageShutsTheEngineDown) {
  ShellFixture f;
  f.skipIntro();
  ASSERT_TRUE(f.driver.pressOn("AppRoot/no1"));
  ASSERT_TRUE(f.driver.clickOn("AppRoot/gmaemc1/Playgame1"));
  ASSERT_TRUE(f.driver.clickOn("AppRoot/gmaemc1/Playgame2"));
  EXPECT_EQ(f.host(1)->clip().currentLabel(), "gamepage");
  // Only whole seconds count, so 3500 ms give 3. The later 5000 ms would add five more if the
  // timer outlived the menu press.
  f.rt.clock().runFor(3500);
  EXPECT_EQ(f.records[1].timeCount, 3);
  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  EXPECT_EQ(f.doubles.sound.stopAllCount, 1);
  EXPECT_EQ(f.appRoot()->currentLabel(), "selectionpage");
  f.rt.clock().runFor(5000);
  EXPECT_EQ(f.records[1].timeCount, 3);
}

TEST(AppRootTest, CongratulationsSwitchesInputOnAndStopsSoundsAndEmpPassesThrough) {
  ShellFixture f;
  f.skipIntro();
  // Input is switched off first, so that the checks below can only pass if the cong frame switches
  // it on.
  f.appRoot()->setMouseEnabled(false);
  f.appRoot()->setMouseChildren(false);
  f.appRoot()->gotoAndStop("cong");
  EXPECT_TRUE(f.appRoot()->mouseEnabled());
  EXPECT_TRUE(f.appRoot()->mouseChildren());
  EXPECT_EQ(f.doubles.sound.stopAllCount, 1);
  // The root does not rest on emp: it has moved on to the selection page by the time the call
  // returns.
  f.appRoot()->gotoAndStop("emp");
  EXPECT_EQ(f.appRoot()->currentLabel(), "selectionpage");
}

}  // namespace
}  // namespace et
