/*
 * Builds the fixed tables of game 2 in one GameData and returns it by value. Its puzzle places
 * pair a scene with a clip, and game2Text() uses the same pairs as keys.
 */
#include "content/games.h"

namespace et::content {

// Game 2, "The Winter Greenhouse": 27 items, store "nimbra1433". No window rules, no combining.
GameData game2Data() {
  using A = FollowStep::Action;
  GameData d;
  d.game = 2;
  d.itemCount = 27;
  d.flightSymbol = "tweenMc2";
  d.scenes = {{"pg2", {6, "", ""}}, {"pg3", {7, "", ""}}};
  d.inspection = {{1, {2, 0}}, {2, {3, 1}}, {3, {4, 2}}, {4, {5, 3}}, {5, {6, 4}}, {6, {7, 5}}};
  d.usedUp = {{2, 25, 1}, {400, 9, 3}, {100, 20, 19}};
  d.singles = {
      {18, "pg2", "doors1", "obj18", "obj18", ""},
      {17, "pg5", "ducks", "", "", ""},
      {26, "pg2", "KeyHit", "", "", ""},
      {27, "pg1", "boxsd22", "", "", ""},
  };
  d.slotGroups = {
      {{7, 8, 9, 10}, "pg4", "flowers", {7, 8, 9, 10}, {"hh", {{"flowers", A::PlayFrom2}}}},
      {{23, 24, 25}, "pg6", "boxesd", {23, 24, 25}, {"hh1", {{"boxesd", A::PlayFrom2}}}},
  };
  // Unlike the slot groups' pine cones, the items here all have different names. The four seals
  // are placed on "mainboards", but two clips play when the group follows on: "maindoors" and
  // "mainboards".
  d.keyedGroups = {
      {{19, 20, 21, 22},
       "pg7",
       "mainboards",
       true,
       {"hh3", {{"maindoors", A::PlayFrom2}, {"mainboards", A::PlayFrom2}}}},
      {{14, 16}, "pg1", "boxs1", false, {"", {{"boxs1", A::PlayFrom2}}}},
      {{11, 12}, "pg1", "boxs2", false, {"", {{"boxs2", A::PlayFrom2}}}},
      {{13, 15}, "pg3", "boxs3", false, {"", {{"boxs3", A::PlayFrom2}}}},
  };
  d.text = game2Text();
  return d;
}

}  // namespace et::content
