#include "content/games.h"

namespace et::content {

// Game 2's words: the winter greenhouse, told plainly.
GameText game2Text() {
  GameText t;
  t.items = {
      {1, "Frosted tin"},
      {2, "Seed packet"},
      {3, "Chime music card"},
      {4, "Bird postcard"},
      {5, "Planting plan"},
      {6, "Heating card"},
      {7, "Tulip bulb"},
      {8, "Daisy bulb"},
      {9, "Blossom bulb"},
      {10, "Hyacinth bulb"},
      {11, "Silver snowflake key"},
      {12, "Gold sun key"},
      {13, "Candle"},
      {14, "Seed ball"},
      {15, "Matches"},
      {16, "Sunflower head"},
      {17, "Wooden duck"},
      {18, "Iron door key"},
      {19, "Snowflake seal"},
      {20, "Leaf seal"},
      {21, "Sun seal"},
      {22, "Water seal"},
      {23, "Pine cone"},
      {24, "Pine cone"},
      {25, "Pine cone"},
      {26, "Small toolbox key"},
      {27, "Apple"},
  };
  t.needsItem = {
      {{"pg1", "boxsd22"}, "The hedgehog is fast asleep. Something tasty might wake it."},
      {{"pg1", "boxs1"}, "The bird feeder's two hooks are empty."},
      {{"pg1", "boxs2"}, "The cabinet has two locks: a snowflake and a sun."},
      {{"pg2", "KeyHit"}, "The toolbox is locked. Its keyhole has a toolbox tag."},
      {{"pg2", "doors1"}, "Locked. The iron keyhole wants its key."},
      {{"pg3", "boxs3"}, "A key is frozen in the fountain's ice."},
      {{"pg4", "flowers"}, "Four empty pots wait for bulbs."},
      {{"pg5", "ducks"}, "One duck is missing from the ring."},
      {{"pg6", "boxesd"}, "The stove is cold. Its firebox is empty."},
      {{"pg7", "mainboards"}, "Four sockets wait for their seals."},
  };
  return t;
}

}  // namespace et::content
