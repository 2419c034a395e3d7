// Whole games on the real art and content, driven as a player would.
#include <gtest/gtest.h>

#include "app/shell/score.h"
#include "case_name.h"
#include "game_harness.h"
#include "platform/text_field.h"

namespace et {
namespace {
using testing::GameHarness;

std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) != 0) out.push_back(l);
  return out;
}

class PlaythroughTest : public ::testing::TestWithParam<int> {
 protected:
  int game() const { return GetParam(); }
  std::string num() const { return std::to_string(GetParam()); }
  std::vector<std::string> lines() const {
    return testing::walkthrough("game" + num() + ".script");
  }
};

TEST_P(PlaythroughTest, EndsOnTheSelectionPageWithItsCupAndOnlyGameoverStored) {
  GameHarness h(testing::freshDir("end" + num()));
  ASSERT_TRUE(h.run(lines())) << h.error();
  EXPECT_EQ(h.appRoot()->currentLabel(), "selectionpage");
  const Gamevar& rec = h.ctx().records[game()];
  EXPECT_TRUE(rec.gameover);
  DisplayObject* cup = h.appRoot()->child("cup" + num());
  ASSERT_NE(cup, nullptr);
  EXPECT_TRUE(cup->visible());
  EXPECT_EQ(textOf(*cup->child("scrtx")), std::to_string(scoreFor(rec.timeCount)));
  KeyValueStore& store = h.rt.services().stores->open(AppContext::storeName(game()));
  const auto entries = store.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "gameover");
  EXPECT_EQ(entries[0].second, StoreValue(true));
}

// Leaves the game by the menu button half-way (at a moment when the walkthrough stands on the
// hub with nothing open and at most four items held), restarts the process, continues and
// plays the rest of the walkthrough to the ending.
TEST_P(PlaythroughTest, LeftHalfWayRestartedAndContinuedItStillFinishes) {
  const std::vector<std::string> all = lines();
  std::vector<std::size_t> calm;
  {
    GameHarness probe(testing::freshDir("probe" + num()));
    for (std::size_t i = 0; i < all.size(); ++i) {
      ASSERT_TRUE(probe.run(std::vector<std::string>{all[i]})) << i << ": " << probe.error();
      EscapeGame* e = probe.engine(game());
      if (!e || !e->bound() || e->clip().currentLabel() != "pg1" || e->zoomsvar ||
          !e->windowClosed() || e->clicked || e->panel().collectArr.size() > 4 ||
          !e->clip().mouseChildren() || e->panel().collectArr.empty())
        continue;
      calm.push_back(i);
    }
  }
  ASSERT_FALSE(calm.empty()) << "the walkthrough never rests on the hub";
  const std::size_t split = calm[calm.size() / 2];
  const std::string dir = testing::freshDir("split" + num());
  {
    GameHarness first(dir);
    ASSERT_TRUE(first.run(std::vector<std::string>(all.begin(), all.begin() + split + 1)))
        << first.error();
    ASSERT_TRUE(first.run("press-on AppRoot/menubtn\nwait 200")) << first.error();
  }
  GameHarness second(dir);
  const std::string host = "AppRoot/gmaemc" + num();
  ASSERT_TRUE(second.run("wait 9000\npress-on AppRoot/no" + num() + "\nwait 200\nclick-on " + host +
                         "/continuebtn\nwait 200\nclick-on " + host + "/Playgame2\nwait 800"))
      << second.error();
  // A letter the game shows on every start of its engine is read and put away first.
  const std::string letter = host + "/gameMc/conshet";
  if (second.driver.find(letter)) {
    ASSERT_TRUE(second.run("wait 4000\nclick-on " + letter + "/con\nwait 1600")) << second.error();
  }
  // The continued panel lists the held items by number, not in the order they were taken, so
  // an item the walkthrough expects in view may need a scroll, as it would for a player.
  ASSERT_TRUE(second.runScrolling(std::vector<std::string>(all.begin() + split + 1, all.end())))
      << "continued after line " << split + 1 << ": " << second.error();
  EXPECT_TRUE(second.appRoot()->child("cup" + num())->visible());
}

DisplayObject* named(DisplayObject& o, const std::string& name) {
  for (const auto& c : o.children()) {
    if (c->name() == name) return c.get();
    if (DisplayObject* found = named(*c, name)) return found;
  }
  return nullptr;
}

// Each arrow scrolls the way it points: the lower one brings later items up into view, the
// upper one earlier items down.
TEST_P(PlaythroughTest, TheLowerScrollArrowShowsLaterItemsAndTheUpperOneEarlierOnes) {
  GameHarness h(testing::freshDir("arrows" + num()));
  const std::string host = "AppRoot/gmaemc" + num();
  ASSERT_TRUE(h.run("wait 9000\npress-on AppRoot/no" + num() + "\nwait 200\nclick-on " + host +
                    "/Playgame1\nwait 200\nclick-on " + host + "/Playgame2\nwait 800"))
      << h.error();
  const std::string letter = host + "/gameMc/conshet";
  if (h.driver.find(letter)) {
    ASSERT_TRUE(h.run("wait 4000\nclick-on " + letter + "/con\nwait 1600")) << h.error();
  }
  EscapeGame* e = h.engine(game());
  ASSERT_NE(e, nullptr);
  for (int n = 1; n <= 6; ++n) e->panel().sharedinvfn(n);
  DisplayObject* inup = named(e->clip(), "inup");
  DisplayObject* indown = named(e->clip(), "indown");
  ASSERT_TRUE(inup && indown);
  const double upY = inup->globalBounds().centre().y, downY = indown->globalBounds().centre().y;
  DisplayObject* lower = upY > downY ? inup : indown;
  DisplayObject* upper = upY > downY ? indown : inup;
  const DisplayObject* first = e->panel().child("i1");
  const double top = first->y();
  ASSERT_TRUE(h.run("click-on " + lower->path() + "\nwait 300")) << h.error();
  EXPECT_LT(first->y(), top) << "the lower arrow moves the column up";
  ASSERT_TRUE(h.run("click-on " + upper->path() + "\nwait 300")) << h.error();
  EXPECT_DOUBLE_EQ(first->y(), top) << "the upper arrow moves it back down";
}

INSTANTIATE_TEST_SUITE_P(Games, PlaythroughTest, ::testing::Values(1, 2, 3), testing::gameName);

TEST(AllThreeTest, OneRunOfAllThreeEndsOnCongratulationsInAnyOrderAndARestartShowsNoCup) {
  for (const std::vector<int>& order : {std::vector<int>{1, 2, 3}, std::vector<int>{3, 1, 2}}) {
    const std::string dir = testing::freshDir("all" + std::to_string(order[0]));
    {
      GameHarness h(dir);
      for (int g : order) {
        const auto lines =
            without(testing::walkthrough("game" + std::to_string(g) + ".script"), "dump");
        ASSERT_TRUE(h.run(lines)) << "game " << g << ": " << h.error();
      }
      EXPECT_EQ(h.appRoot()->currentLabel(), "cong");
      EXPECT_TRUE(h.appRoot()->mouseEnabled());
      EXPECT_TRUE(h.appRoot()->mouseChildren());
      EXPECT_GE(h.doubles.sound.stopAllCount, 1);
    }
    GameHarness restarted(dir);
    ASSERT_TRUE(restarted.run("wait 9000")) << restarted.error();
    for (int n = 1; n <= 3; ++n)
      EXPECT_FALSE(restarted.appRoot()->child("cup" + std::to_string(n))->visible()) << n;
  }
}

}  // namespace
}  // namespace et
