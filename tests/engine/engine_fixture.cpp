/*
 * Supplies the rule set the engine tests run on, and turns panel pixel positions back into row
 * numbers so that tests can assert rows instead of coordinates.
 */
#include "engine_fixture.h"

#include <cmath>

namespace et::testing {

GameData testGameData() {
  using A = FollowStep::Action;
  GameData d;
  d.game = 1;
  d.itemCount = 12;
  d.flightSymbol = "t_flight";
  d.startClue = 3;
  d.scenes["pg2"] = {2, "", ""};
  d.scenes["pg5"] = {0, "pg6", "h4"};
  d.inspection = {{1, {2, 1}}, {2, {3, 0}}, {12, {5, 0}}};
  d.combining = {{8, 9}, {55, 56}, 4, "papers"};
  d.usedUp = {{3, 11, 2}, {400, 9, 3}};
  d.singles = {{3, "pg2", "doors1", "", "", ""}, {4, "pg5", "torts", "", "", "pg6"}};
  d.slotGroups = {{{5, 6}, "pg3", "stars", {5, 6}, {"hh", {{"stars", A::PlayFrom2}}}}};
  d.keyedGroups = {{{7, 10}, "pg4", "boxs1", false, {"", {{"boxs1", A::StopAt2}}}}};
  d.windowRules = {{{8, 9}, 4, "papers", true, false}, {{11}, 5, "cakes", false, true}};
  return d;
}

EngineTest::EngineTest() : FixtureGame("testgame", "teststore") {
  data = testGameData();
  loadArt({ET_TEST_FIXTURES "/testgame.json"});
}

double EngineTest::rowOf(int n) {
  const InventoryPanel& p = game().panel();
  // An item's y is the middle of its row, hence the half row taken off: with basey 10 and baseh
  // 60, y 40 gives row 0 and y -20 gives row -1.
  return (item(n)->y() - p.basey - p.baseh / 2) / p.baseh;
}

double EngineTest::boxRow(const std::string& box) {
  const InventoryPanel& p = game().panel();
  return (obj("inventary/" + box)->y() - p.basey) / p.baseh;
}

}  // namespace et::testing
