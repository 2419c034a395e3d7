/*
 * Checks the title page of a game: when it offers to continue, when it asks before discarding a
 * run, and what each choice does to the record and the store. open() goes to the selection page
 * and presses a game's button, and later clicks take the host from its unlabelled title page to
 * inst and on to the game page. The tests compare the in-memory record with the store, since a
 * visit, a new game and a continue each change them differently.
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace et {
namespace {
using testing::ShellFixture;

class GameHostTest : public ::testing::Test {
 protected:
  void SetUp() override { f.skipIntro(); }
  void open(int game) {
    f.appRoot()->gotoAndStop("selectionpage");
    ASSERT_TRUE(f.driver.pressOn("AppRoot/no" + std::to_string(game)));
  }
  DisplayObject* obj(const std::string& path) { return f.driver.find("AppRoot/" + path); }
  bool click(const std::string& path) { return f.driver.clickOn("AppRoot/" + path); }
  std::string hostLabel(int game) { return f.host(game)->clip().currentLabel(); }
  ShellFixture f;
};

TEST_F(GameHostTest, WithoutASavedRunThereIsNoContinueAndPlayStartsAtOnce) {
  // The flag is planted in both record and store but without the saved marker, so it counts as
  // leftovers and not as a run to continue.
  f.records[1].h[39] = true;
  f.store(1).write("h39", true);
  open(1);
  EXPECT_FALSE(obj("gmaemc1/continuebtn")->visible());
  EXPECT_FALSE(f.records[1].h[39]) << "a title page without a saved run resets the record";
  EXPECT_TRUE(f.store(1).entries().empty()) << "and clears the store";
  ASSERT_TRUE(click("gmaemc1/Playgame1"));
  EXPECT_EQ(hostLabel(1), "inst");
  EXPECT_EQ(f.records[1].stageIns.get(), &f.host(1)->clip());
}

TEST_F(GameHostTest, EnteringTheGamePageMarksTheRunSavedAndNextVisitOffersContinue) {
  open(3);
  ASSERT_TRUE(click("gmaemc3/Playgame1"));
  ASSERT_TRUE(click("gmaemc3/Playgame2"));
  EXPECT_EQ(f.store(3).read("saved"), StoreValue(std::string("saved")));
  EXPECT_GE(f.store(3).flushes, 1);
  // Leaving and coming back makes the title page look at the store again, where it now finds the
  // marker.
  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  open(3);
  EXPECT_TRUE(obj("gmaemc3/continuebtn")->visible());
  ASSERT_TRUE(click("gmaemc3/continuebtn"));
  EXPECT_EQ(hostLabel(3), "inst");
}

TEST_F(GameHostTest, WithASavedRunPlayAsksAndTheConfirmationStaysUntilAnswered) {
  f.store(2).write("saved", std::string("saved"));
  f.store(2).write("t4", true);
  open(2);
  ASSERT_TRUE(click("gmaemc2/Playgame1"));
  EXPECT_TRUE(obj("gmaemc2/img")->visible());
  EXPECT_EQ(hostLabel(2), "");  // still the title page
  EXPECT_TRUE(f.store(2).read("t4") == StoreValue(true)) << "nothing thrown away yet";
  // The panel is a 300 square placed at (250, 90), covering x 250 to 550 and y 90 to 390, so this
  // point lies outside it.
  f.driver.click({5, 470});  // elsewhere: nothing closes it
  EXPECT_TRUE(obj("gmaemc2/img")->visible());

  ASSERT_TRUE(click("gmaemc2/img/Playgame1"));
  EXPECT_EQ(hostLabel(2), "inst");
  EXPECT_TRUE(f.store(2).entries().empty()) << "a new game empties the store at once";
  EXPECT_FALSE(f.records[2].t[4]);

  // Leaving before the game page: the next visit offers no continue.
  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  open(2);
  // The new game removed the marker, and it is written again on entering the game page, which this
  // visit did not reach.
  EXPECT_FALSE(obj("gmaemc2/continuebtn")->visible());
}

TEST_F(GameHostTest, ContinueFromTitleAndFromConfirmationLoadTheSameRecord) {
  auto prepare = [&] {
    f.store(1).clear();
    f.store(1).write("saved", std::string("saved"));
    f.store(1).write("i7", true);
    f.store(1).write("Clue2_Saw", true);
    f.store(1).write("innerwindow1", true);
    f.records[1] = Gamevar{};
    // These two are set in the record but absent from the store; a continue must turn them back to
    // false instead of merging old and loaded values.
    f.records[1].innerwindow = true;
    f.records[1].gameover = true;
  };
  prepare();
  open(1);
  ASSERT_TRUE(click("gmaemc1/continuebtn"));
  // Kept as a copy, because the second round overwrites the same record.
  const Gamevar fromTitle = f.records[1];

  prepare();
  open(1);
  ASSERT_TRUE(click("gmaemc1/Playgame1"));
  ASSERT_TRUE(click("gmaemc1/img/continuebtn"));
  const Gamevar fromConfirm = f.records[1];

  for (const Gamevar* g : {&fromTitle, &fromConfirm}) {
    EXPECT_TRUE(g->i[7]);
    EXPECT_TRUE(g->clue[2]);
    EXPECT_TRUE(g->innerwindow1);
    EXPECT_FALSE(g->innerwindow);
    EXPECT_FALSE(g->gameover);
  }
  // Comparing every flag catches a difference between the two routes that the five checks above
  // would miss.
  for (const auto& name : Gamevar::flagNames())
    EXPECT_EQ(fromTitle.flag(name), fromConfirm.flag(name)) << name;
}

TEST_F(GameHostTest, NewGameClearsGameoverSoTheCupGoesButVisitingAloneKeepsIt) {
  f.records[1].gameover = true;
  f.records[1].timeCount = 100;
  open(1);
  EXPECT_TRUE(f.records[1].gameover) << "the title page alone keeps the cup";
  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  EXPECT_TRUE(obj("cup1")->visible());
  open(1);
  ASSERT_TRUE(click("gmaemc1/Playgame1"));
  // Starting the new game is enough to lose the cup, even when the player leaves before the game
  // page.
  ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  EXPECT_FALSE(obj("cup1")->visible());
}

TEST_F(GameHostTest, EachVisitSetsTheWalkthroughAddressAndDrawsTheLookAgain) {
  EXPECT_TRUE(f.records[2].WalkThrough_url.empty());
  // Changed after the fixture was built, so the address has to be taken from the settings during a
  // visit.
  f.ctx.settings.walkthrough2 = "https://walkthrough.example/2";
  std::set<int> looks;
  // With even, independent draws, 40 visits miss one of the five looks about once in 1500 runs (5
  // * 0.8^40).
  for (int visit = 0; visit < 40; ++visit) {
    open(2);
    looks.insert(f.records[2].palno);
    ASSERT_TRUE(f.driver.pressOn("AppRoot/menubtn"));
  }
  EXPECT_EQ(f.records[2].WalkThrough_url, "https://walkthrough.example/2");
  EXPECT_EQ(looks, (std::set<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace et
