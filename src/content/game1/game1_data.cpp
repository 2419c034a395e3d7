/*
 * Builds the fixed tables of game 1 in one GameData and returns it by value. Items are given by
 * number, and puzzle places by scene name plus clip name. The same pairs are keys in game1Text(),
 * so renaming a clip means changing both.
 */
#include "content/games.h"

namespace et::content {

// Game 1, "The Clockmaker's Study": 42 items, store "nimbra143".
GameData game1Data() {
  using A = FollowStep::Action;
  GameData d;
  d.game = 1;
  d.itemCount = 42;
  d.flightSymbol = "tweenMc";
  d.startClue = 6;
  d.scenes = {
      {"pg2", {7, "", ""}}, {"pg5", {4, "", ""}}, {"pg6", {5, "", ""}}, {"pg7", {8, "", ""}}};
  d.inspection = {{1, {2, 0}}, {7, {3, 1}}, {3, {4, 0}}, {4, {5, 2}}, {5, {6, 3}}, {6, {7, 0}}};
  // Items 8 and 9, the number 8 and "papers" return in the second window rule below; change them
  // together.
  d.combining = {{8, 9}, {55, 56}, 8, "papers"};
  d.usedUp = {{200, 26, 1}, {400, 9, 3}, {100, 20, 19}};
  // The clip name alone is not unique: "stars" on pg7 takes item 28, while "stars" on pg6 is a
  // slot group for 19 to 21.
  d.singles = {
      {39, "pg2", "doors1", "", "", ""},    {37, "pg5", "boxes1", "", "", ""},
      {31, "pg4", "sirpi", "", "", ""},     {38, "pg5", "doors", "", "", ""},
      {32, "pg1", "butterfly", "", "", ""}, {42, "pg6", "doors3", "", "", ""},
      {34, "pg1", "lands", "", "", ""},     {28, "pg7", "stars", "", "", ""},
      {33, "pg5", "dusts", "", "", ""},     {41, "pg2", "box1d", "", "", ""},
      {2, "pg3", "boxesd1", "", "", ""},    {35, "pg2", "board1", "", "", ""},
      {40, "pg7", "boards2", "", "", ""},   {14, "pg6", "pots", "", "", ""},
  };
  // Both number lists of a row agree here. The ants stop at frame 2, while the other groups play
  // from it.
  d.slotGroups = {
      {{19, 20, 21}, "pg6", "stars", {19, 20, 21}, {"hh", {{"stars", A::PlayFrom2}}}},
      {{22, 23, 24}, "pg7", "masks", {22, 23, 24}, {"hh1", {{"masks", A::PlayFrom2}}}},
      {{29, 30}, "pg5", "leafs", {29, 30}, {"hh2", {{"leafs", A::PlayFrom2}}}},
      {{25, 26, 27}, "pg1", "ants", {25, 26, 27}, {"hh3", {{"ants", A::StopAt2}}}},
      {{15, 16, 17, 18}, "pg3", "flowers", {15, 16, 17, 18}, {"hh4", {{"flowers", A::PlayFrom2}}}},
      {{10, 11, 12, 13},
       "pg7",
       "maindoors",
       {10, 11, 12, 13},
       {"hh5", {{"maindoors", A::PlayFrom2}}}},
  };
  d.windowRules = {{{36}, 2, "cakes", false, true}, {{8, 9}, 8, "papers", true, false}};
  d.text = game1Text();
  return d;
}

}  // namespace et::content
