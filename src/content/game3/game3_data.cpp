/*
 * Fills the tables the engine works from in game 3: which item acts on which clip, in which scene,
 * and what follows. Drops are matched by item number, scene label and clip name, so these strings
 * must agree with the artwork. Clue numbers 1 to 9 are shared out: 1 to 3 to inspected items, 4 to
 * the start, 5 to 9 to scenes.
 */
#include "content/games.h"

namespace et::content {

// Game 3, "The Star Observatory": 42 items, store "nimbra143ddd".
GameData game3Data() {
  using A = FollowStep::Action;
  GameData d;
  d.game = 3;
  d.itemCount = 42;
  d.flightSymbol = "tweenMc3";
  d.startClue = 4;
  // Scene pg5 records no clue; it hides the hotspot pg6 until flag h39 is set, and the single rule
  // for item 39 reveals that same hotspot.
  d.scenes = {{"pg2", {5, "", ""}},       {"pg3", {6, "", ""}}, {"pg4", {7, "", ""}},
              {"pg5", {0, "pg6", "h39"}}, {"pg6", {8, "", ""}}, {"pg7", {9, "", ""}}};
  d.inspection = {{1, {2, 0}}, {2, {3, 0}}, {3, {4, 1}}, {4, {5, 0}},
                  {5, {6, 2}}, {6, {7, 3}}, {7, {8, 0}}};
  d.combining = {{8, 9, 10, 11}, {55, 56, 57, 58}, 9, "pencil"};
  d.usedUp = {{2, 26, 1}, {400, 9, 3}, {100, 20, 19}};
  d.singles = {
      {39, "pg5", "torts", "", "", "pg6"}, {40, "pg2", "box1", "", "", ""},
      {36, "pg1", "ducks", "", "", ""},    {37, "pg1", "rounds1", "", "", ""},
      {34, "pg3", "boxs2", "", "", ""},    {38, "pg5", "toys", "", "", ""},
      {42, "pg7", "boxs3", "", "", ""},    {33, "pg3", "lands", "", "", ""},
      {41, "pg4", "boxs4", "", "", ""},    {32, "pg2", "boxs6", "", "", ""},
      {35, "pg4", "board1", "", "", ""},
  };
  d.slotGroups = {
      {{20, 21},
       "pg6",
       "masks",
       {20, 21},
       {"hh", {{"masks", A::PlayFrom2}, {"doors2", A::PlayFrom2}}}},
      {{12, 13, 14},
       "pg3",
       "balls",
       {12, 13, 14},
       {"hh1", {{"doors1", A::PlayFrom2}, {"balls", A::PlayFrom2}}}},
      {{15, 16, 17, 18, 19},
       "pg7",
       "lotus",
       {15, 16, 17, 18, 19},
       {"hh4", {{"lotus", A::PlayFrom2}}}},
  };
  // Here an item fills the slot with its own number, while in slotGroups it may fill any free slot
  // of the group.
  d.keyedGroups = {
      {{22, 23, 24, 25}, "pg5", "pz13", false, {"hh2", {{"pz13", A::StopAt2}}}},
      {{26, 27, 28}, "pg4", "pz11", false, {"hh3", {{"pz11", A::StopAt2}}}},
      {{29, 30, 31}, "pg4", "chacholate", false, {"", {{"chacholate", A::PlayFrom2}}}},
  };
  d.windowRules = {{{8, 9, 10, 11}, 9, "pencil", true, false}};
  d.text = game3Text();
  return d;
}

}  // namespace et::content
