/*
 * Plays a game's ending on a headless clock and checks what it does to the record, the store and
 * the page shown. The fixture's ending locks the game on frame 2, wipes the run on frame 5, sets
 * gameover on frame 9 and has 12 frames, so the tests stop between those frames or run past them.
 * The last picture then stays for kHoldMs or until a tap, and the records of all three games
 * decide which page follows.
 */
#include <gtest/gtest.h>

#include "app/shell/game_end_clip.h"
#include "shell_fixture.h"

namespace et {
namespace {
using testing::ShellFixture;

class GameEndTest : public ::testing::Test {
 protected:
  void SetUp() override { f.skipIntro(); }
  // Starts a new run with the presses a player would make and returns the ending clip, or null if
  // it is not there.
  Clip* play(int game) {
    f.appRoot()->gotoAndStop("selectionpage");
    const std::string host = "AppRoot/gmaemc" + std::to_string(game);
    EXPECT_TRUE(f.driver.pressOn("AppRoot/no" + std::to_string(game)));
    EXPECT_TRUE(f.driver.clickOn(host + "/Playgame1"));
    EXPECT_TRUE(f.driver.clickOn(host + "/Playgame2"));
    DisplayObject* end = f.driver.find(host + "/gameMc/maindoors");
    return end ? end->asClip() : nullptr;
  }
  void frameStep() { f.rt.clock().runFor(1000.0 / 24); }
  ShellFixture f;
};

TEST_F(GameEndTest, EndingLocksWipesMarksAndLeavesForEmpOrCong) {
  Clip* end = play(1);
  ASSERT_NE(end, nullptr);
  Gamevar& rec = f.records[1];
  rec.h[10] = true;
  f.store(1).write("h10", true);
  f.rt.clock().runFor(4000);
  end->gotoAndPlay(2);
  EXPECT_FALSE(f.host(1)->clip().child("gameMc")->mouseChildren()) << "locked on frame 2";
  while (end->currentFrame() < 5) frameStep();
  EXPECT_FALSE(rec.h[10]);
  EXPECT_EQ(f.store(1).read("saved"), StoreValue());
  EXPECT_FALSE(rec.gameover);
  while (end->currentFrame() < 9) frameStep();
  EXPECT_TRUE(rec.gameover);
  EXPECT_EQ(f.store(1).read("gameover"), StoreValue(true));
  const int seconds = rec.timeCount;
  // The three frames from 9 to 12 take 125 ms, so the rest of this second checks that the last
  // picture is held.
  f.rt.clock().runFor(1000);
  EXPECT_EQ(f.appRoot()->currentLabel(), "gmae1") << "the last picture stays";
  f.rt.clock().runFor(GameEndClip::kHoldMs);
  EXPECT_EQ(f.appRoot()->currentLabel(), "selectionpage") << "through emp";
  EXPECT_TRUE(f.appRoot()->child("cup1")->visible());
  f.rt.clock().runFor(3000);
  EXPECT_EQ(rec.timeCount, seconds) << "the timer stopped with the ending";

  // The last of the three decides: all completed in this run gives the congratulations page.
  f.records[2].gameover = true;
  f.records[3].gameover = true;
  Clip* again = play(1);
  again->gotoAndPlay(2);
  f.rt.clock().runFor(1000);
  EXPECT_EQ(f.appRoot()->currentLabel(), "gmae1");
  // A tap ends the wait.
  f.rt.pointerPress({400, 240});
  f.rt.pointerRelease({400, 240});
  f.rt.clock().runFor(50);
  EXPECT_EQ(f.appRoot()->currentLabel(), "cong");
}

TEST_F(GameEndTest, LeavingBetweenResetAndGameOverLeavesAWipedRunNotCompleted) {
  Clip* end = play(1);
  // The loop below stops at frame 6, after the wipe on 5 and before gameover on 9. The second that
  // runs after leaving would reach 9 if the ending kept playing.
  end->gotoAndPlay(2);
  while (end->currentFrame() < 6) frameStep();
  // The menu button sits outside the locked engine.
  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  f.rt.clock().runFor(1000);
  EXPECT_FALSE(f.records[1].gameover);
  EXPECT_FALSE(f.appRoot()->child("cup1")->visible());
}

TEST_F(GameEndTest, ShownAgainWithItsTaskDoneTheEndingPlaysAgainFromFrameTwo) {
  Gamevar& rec = f.records[1];
  f.store(1).write("saved", std::string("saved"));
  // Written to the store and not to the record, so the flags in the ending's done list have to
  // arrive through continuebtn.
  for (int n : {10, 11, 12, 13}) f.store(1).write("h" + std::to_string(n), true);
  f.appRoot()->gotoAndStop("selectionpage");
  ASSERT_TRUE(f.driver.pressOn("AppRoot/no1"));
  ASSERT_TRUE(f.driver.clickOn("AppRoot/gmaemc1/continuebtn"));
  ASSERT_TRUE(f.driver.clickOn("AppRoot/gmaemc1/Playgame2"));
  Clip* end = f.driver.find("AppRoot/gmaemc1/gameMc/maindoors")->asClip();
  EXPECT_TRUE(end->child("obj12")->visible());
  EXPECT_TRUE(end->playing());
  f.rt.clock().runFor(1000 + GameEndClip::kHoldMs);
  EXPECT_TRUE(rec.gameover);
  EXPECT_EQ(f.appRoot()->currentLabel(), "selectionpage");
}

}  // namespace
}  // namespace et
