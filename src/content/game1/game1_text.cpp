/*
 * Supplies the English words of game 1: a name for each item number and a line for each place that
 * wants an item. The numbers and the scene and clip pairs have to match those in game1Data(),
 * which stores the result in its `text`.
 */
#include "content/games.h"

namespace et::content {

// Game 1's words: the clockmaker's house, told plainly.
GameText game1Text() {
  GameText t;
  // Numbers run from 1 to 42 without a gap, as many as `itemCount` says. Items of one set share a
  // name, such as the gears 10 to 13, and only the number tells them apart.
  t.items = {
      {1, "Birthday cake"},
      {2, "Brass pendulum"},
      {3, "Notebook page with grapes"},
      {4, "Day-and-night card"},
      {5, "Weather house card"},
      {6, "Notebook page with numbers"},
      {7, "Animal card"},
      {8, "Torn note, left half"},
      {9, "Torn note, right half"},
      {10, "Brass gear"},
      {11, "Brass gear"},
      {12, "Brass gear"},
      {13, "Brass gear"},
      {14, "Watering can"},
      {15, "Tulip"},
      {16, "Tulip"},
      {17, "Tulip"},
      {18, "Tulip"},
      {19, "Star"},
      {20, "Star"},
      {21, "Star"},
      {22, "Theatre mask"},
      {23, "Theatre mask"},
      {24, "Theatre mask"},
      {25, "Ant"},
      {26, "Ant"},
      {27, "Ant"},
      {28, "Moon"},
      {29, "Maple leaf"},
      {30, "Maple leaf"},
      {31, "Pearl"},
      {32, "Sunflower"},
      {33, "Feather"},
      {34, "Compass"},
      {35, "Sponge"},
      {36, "Candle"},
      {37, "Screwdriver"},
      {38, "Key with a green bow"},
      {39, "Key with a red bow"},
      {40, "Claw hammer"},
      {41, "Drawer handle"},
      {42, "Key with a blue bow"},
  };
  // The 20 keys are the 14 singles and 6 slot groups of game1Data(). Several lines state facts
  // held there: three ants for items 25 to 27, two leaves for 29 and 30, four gears for 10 to 13.
  // Keyhole colours follow the key names too: the red bow is item 39, which pg2 "doors1" takes.
  // Changing a group's size or a key's item means changing its line.
  t.needsItem = {
      {{"pg1", "butterfly"}, "The vase beside the butterfly stands empty."},
      {{"pg1", "lands"}, "The globe's socket is empty. Something to point the way belongs here."},
      {{"pg1", "ants"}, "Three ants are missing from the ant hill."},
      {{"pg2", "doors1"}, "Locked. The keyhole is red."},
      {{"pg2", "box1d"}, "The middle drawer has no handle to pull."},
      {{"pg2", "board1"}, "The blackboard is smudged. It needs wiping."},
      {{"pg3", "flowers"}, "The vase has room for four tulips."},
      {{"pg3", "boxesd1"}, "The clock is silent. Its pendulum is missing."},
      {{"pg4", "sirpi"}, "The shell has an empty hollow. A pearl would fit."},
      {{"pg5", "doors"}, "Locked. The keyhole is green."},
      {{"pg5", "dusts"}, "The portrait is thick with dust."},
      {{"pg5", "leafs"}, "The brass tree is missing two leaves."},
      {{"pg5", "boxes1"}, "The crate is screwed shut."},
      {{"pg6", "doors3"}, "Locked. The keyhole is blue."},
      {{"pg6", "stars"}, "Three stars are missing from the chart."},
      {{"pg6", "pots"}, "The sprout in the pot is dry."},
      {{"pg7", "stars"}, "The night window has no moon."},
      {{"pg7", "masks"}, "Three mask hooks on the theatre clock are empty."},
      {{"pg7", "boards2"}, "The cupboard is nailed shut with boards."},
      {{"pg7", "maindoors"}, "The front door's clockwork is missing four gears."},
  };
  // Scene and thing names are not filled in for this game.
  return t;
}

}  // namespace et::content
