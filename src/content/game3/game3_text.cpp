/*
 * Supplies the words of game 3: a name for each item number and a line for each place that still
 * wants an item. game3Data() stores the result in its text member, so the words travel with the
 * rules they describe.
 */
#include "content/games.h"

namespace et::content {

// Game 3's words: the star observatory, told plainly.
GameText game3Text() {
  GameText t;
  // The numbers run from 1 to 42, matching itemCount in game3Data(). Pressing an item that opens
  // nothing shows its name beside the panel, so item 32 gives "Candle".
  t.items = {
      {1, "Astronomer's letter"},
      {2, "Almanac"},
      {3, "Star card"},
      {4, "Route map"},
      {5, "Lamp card"},
      {6, "Moon notebook"},
      {7, "Colour legend"},
      {8, "Star chart, north-west quarter"},
      {9, "Star chart, north-east quarter"},
      {10, "Star chart, south-west quarter"},
      {11, "Star chart, south-east quarter"},
      {12, "Red planet"},
      {13, "Blue planet"},
      {14, "Ringed planet"},
      {15, "Gold crystal"},
      {16, "Rose crystal"},
      {17, "Aqua crystal"},
      {18, "Violet crystal"},
      {19, "White crystal"},
      {20, "Sun mask"},
      {21, "Moon mask"},
      {22, "Brass plate N"},
      {23, "Brass plate E"},
      {24, "Brass plate S"},
      {25, "Brass plate W"},
      {26, "Red lens"},
      {27, "Green lens"},
      {28, "Blue lens"},
      {29, "Star chocolate"},
      {30, "Moon chocolate"},
      {31, "Planet chocolate"},
      {32, "Candle"},
      {33, "Compass"},
      {34, "Gear"},
      {35, "Sponge"},
      {36, "Feather"},
      {37, "Old key"},
      {38, "Battery"},
      {39, "Wind-up key"},
      {40, "Gold star key"},
      {41, "Screwdriver"},
      {42, "Silver crescent key"},
  };
  // Each key is the scene label and target clip of a rule in game3Data(): eleven singles, three
  // slot groups and three keyed groups make these 17 lines. If a scene or target is renamed there,
  // its key here must change with it.
  t.needsItem = {
      {{"pg1", "ducks"}, "The swan's wing has a gap the shape of a feather."},
      {{"pg1", "rounds1"}, "The globe's stand has a keyhole. An old key would fit."},
      {{"pg2", "boxs6"}, "The lantern is dark. It needs a light."},
      {{"pg2", "box1"}, "Locked. The keyhole is shaped like a star."},
      {{"pg3", "balls"}, "The orrery's three rings have no planets."},
      {{"pg3", "boxs2"}, "The cabinet's clockwork is missing a gear."},
      {{"pg3", "lands"}, "The globe has an empty socket for a compass."},
      {{"pg4", "board1"}, "The blackboard is too dusty to read."},
      {{"pg4", "pz11"}, "Three lens sockets are empty: red, green and blue."},
      {{"pg4", "chacholate"}, "Three hollows in the box: a star, a moon and a planet."},
      {{"pg4", "boxs4"}, "The cupboard is screwed shut."},
      {{"pg5", "torts"}, "The tortoise has run down. Its key is missing."},
      {{"pg5", "toys"}, "The rocket has no power."},
      {{"pg5", "pz13"}, "Four sockets round the altar: N, E, S and W."},
      {{"pg6", "masks"}, "The sun and moon mounts are empty."},
      {{"pg7", "lotus"}, "The lotus lamp has five empty crystal sockets."},
      {{"pg7", "boxs3"}, "Locked. The keyhole is shaped like a crescent."},
  };
  return t;
}

}  // namespace et::content
