// Every item-use rule of every game, on the real art: the item, taken into a fresh game's panel,
// dropped on its target in its scene, sets its flag; dropped where a rule of another scene's
// same-named clip would want it, it does nothing.
#include <gtest/gtest.h>

#include "case_name.h"
#include "content/games.h"
#include "game_harness.h"

namespace et {
namespace {
using testing::GameHarness;

// Plays item-use rules with real presses and drags and judges them by the flags left in the game's
// record. everyRule turns a game's data into Drops, and RuleDrop plays one Drop from start to end
// in its constructor: it opens the game, takes the item, jumps to the scene and lets the item go
// on the target. The tests then read the record, where h says that a drop took effect and i that
// the item is still held. ok() has to be checked first, since after a failed setup the record says
// nothing about the rule.
struct Drop {
  int item;
  std::string scene;
  std::string onto;          // path under gameMc
  int flag;                  // h<flag> expected set; 0: expect nothing set
  std::string farFrom = {};  // drop at the corner of `onto` farthest from this child of it
};

// Owns its own harness, so a drop is judged on a game in which no earlier rule has set a flag.
class RuleDrop {
 public:
  RuleDrop(int game, const Drop& d) : game_(game), h_(testing::freshDir("rule")) {
    const std::string g = std::to_string(game);
    ok_ = h_.run("wait 9000\npress-on AppRoot/no" + g + "\nwait 200\nclick-on AppRoot/gmaemc" + g +
                 "/Playgame1\nwait 200\nclick-on AppRoot/gmaemc" + g + "/Playgame2\nwait 800");
    // Game 1 opens with a letter over the hub that the player dismisses first.
    if (ok_ && h_.driver.find("AppRoot/gmaemc" + g + "/gameMc/conshet"))
      ok_ = h_.run("wait 4000\nclick-on AppRoot/gmaemc" + g + "/gameMc/conshet/con\nwait 1600");
    EscapeGame* e = h_.engine(game);
    if (!ok_ || !e) return;
    e->clickFunction(d.item);
    h_.rt.clock().runFor(800);
    // Going straight to the scene skips the walk there, so the drop does not depend on passages a
    // new game may still keep shut.
    e->clip().gotoAndStop(d.scene);
    h_.rt.clock().runFor(100);
    const std::string base = "AppRoot/gmaemc" + g + "/gameMc/";
    const std::string item = base + "inventary/i" + std::to_string(d.item);
    if (d.farFrom.empty()) {
      ok_ = h_.run("drag " + item + " " + base + d.onto);
      return;
    }
    DisplayObject* onto = h_.driver.find(base + d.onto);
    DisplayObject* child = h_.driver.find(base + d.onto + "/" + d.farFrom);
    DisplayObject* it = h_.driver.find(item);
    ok_ = onto && child && it;
    if (!ok_) return;
    const Bounds b = onto->globalBounds();
    const Point c = child->globalBounds().centre();
    // Picks the corner on the other side of the child, 2 inside the edges so that the point still
    // lies on the target. With a target from 0 to 100 across and 0 to 60 down and a child centred
    // at (30, 40), the drop goes to (98, 2).
    const Point at{c.x < b.centre().x ? b.right - 2 : b.left + 2,
                   c.y < b.centre().y ? b.bottom - 2 : b.top + 2};
    h_.driver.press(h_.driver.reachablePoint(*it).value());
    h_.driver.move(at);
    // Measured while the item is still held at the drop point, because the release may move or
    // remove it.
    clearOfChild_ = !overlaps(*it, *child);
    h_.driver.release(at);
  }
  bool ok() const { return ok_; }
  bool clearOfChild() const { return clearOfChild_; }
  std::string error() const { return h_.error(); }
  Gamevar& record() { return h_.ctx().records[game_]; }

 private:
  int game_;
  GameHarness h_;
  bool ok_ = false;
  // Stays true for plain drags, which do not measure it, so a test can assert it for every case.
  bool clearOfChild_ = true;
};

std::vector<Drop> everyRule(const GameData& d) {
  std::vector<Drop> out;
  for (const SingleRule& r : d.singles)
    out.push_back(
        {r.item, r.scene, r.target + (r.overlapChild.empty() ? "" : "/" + r.overlapChild), r.item});
  // One drop stands for the whole group: the last item on the first slot. The flag follows the
  // slot, not the item: items 4 and 5 with slots 7 and 8 give i5 onto obj7, expecting h7.
  for (const SlotGroup& g : d.slotGroups)
    out.push_back({g.items.back(), g.scene, g.target + "/obj" + std::to_string(g.slots.front()),
                   g.slots.front()});
  for (const KeyedGroup& g : d.keyedGroups)
    for (int n : g.items)
      out.push_back(
          {n, g.scene, g.target + (g.overlapOwnSlot ? "/obj" + std::to_string(n) : ""), n});
  return out;
}

class RulesTest : public ::testing::TestWithParam<int> {};

TEST_P(RulesTest, EveryRuleFiresOnItsTargetInTheRealArt) {
  for (const Drop& d : everyRule(*content::gameData(GetParam()))) {
    RuleDrop run(GetParam(), d);
    ASSERT_TRUE(run.ok()) << "i" << d.item << " onto " << d.onto << ": " << run.error();
    EXPECT_TRUE(run.record().h[static_cast<std::size_t>(d.flag)])
        << "i" << d.item << " onto " << d.onto << " in " << d.scene;
    EXPECT_FALSE(run.record().i[static_cast<std::size_t>(d.item)]) << "i" << d.item << " used up";
  }
}

INSTANTIATE_TEST_SUITE_P(Games, RulesTest, ::testing::Values(1, 2, 3), testing::gameName);

TEST(RulesEdgeTest, RulesOnlyFireOnTheirOwnSceneAndSlot) {
  struct Case {
    int game;
    Drop drop;
    const char* what;
  };
  const Case cases[] = {
      {1, {28, "pg6", "stars", 0}, "i28 belongs to the stars of pg7, not of pg6"},
      {1, {19, "pg7", "stars", 0}, "i19 belongs to the slots of pg6's stars"},
      {2,
       {18, "pg2", "doors1", 0, "obj18"},
       "i18 works only over obj18, not elsewhere on the door"},
      {2, {20, "pg7", "mainboards/obj19", 0}, "i20 fits only its own slot of mainboards"},
  };
  for (const Case& c : cases) {
    RuleDrop run(c.game, c.drop);
    ASSERT_TRUE(run.ok()) << c.what << ": " << run.error();
    // An item still touching the slot could rightly set the flag, and the case would then prove
    // nothing about the rest of the target.
    ASSERT_TRUE(run.clearOfChild()) << c.what << ": the drop point still overlaps the slot";
    bool any = false;
    // Looks at the whole used range of h, since a wrong rule could set a flag other than the
    // item's own.
    for (int n = 1; n <= Gamevar::kUsed; ++n)
      any = any || run.record().h[static_cast<std::size_t>(n)];
    EXPECT_FALSE(any) << c.what;
    EXPECT_TRUE(run.record().i[static_cast<std::size_t>(c.drop.item)]) << c.what;
  }
}

}  // namespace
}  // namespace et
