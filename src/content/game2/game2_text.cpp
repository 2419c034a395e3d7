/*
 * Supplies the English words of game 2: item names, lines for places that want an item, and names
 * for scenes and things. game2Data() stores the result in its `text`, and the item numbers and the
 * scene and clip pairs have to match the tables there.
 */
#include "content/games.h"

namespace et::content {

// Game 2's words: the winter greenhouse, told plainly.
GameText game2Text() {
  GameText t;
  // Numbers run from 1 to 27 without a gap, matching `itemCount`. Only the pine cones 23 to 25
  // share a name; the bulbs 7 to 10 form one slot group too, yet each has its own.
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
  // The ten keys are the 4 singles, 2 slot groups and 4 keyed groups of game2Data(). "maindoors"
  // has no line because the seals go to "mainboards". Some lines hint at the items: the snowflake
  // and sun locks of "boxs2" take keys 11 and 12.
  t.needsItem = {
      {{"pg1", "boxsd22"}, "The hedgehog is fast asleep. Something tasty might wake it."},
      {{"pg1", "boxs1"}, "The bird feeder's hooks wait for food."},
      {{"pg1", "boxs2"}, "The cabinet has two locks: a snowflake and a sun."},
      {{"pg2", "KeyHit"}, "The toolbox is locked. Its keyhole has a toolbox tag."},
      {{"pg2", "doors1"}, "Locked. The iron keyhole wants its key."},
      {{"pg3", "boxs3"}, "A key is frozen in the fountain's ice."},
      {{"pg4", "flowers"}, "Bulbs belong in the planter's pots."},
      {{"pg5", "ducks"}, "One duck is missing from the ring."},
      {{"pg6", "boxesd"}, "The stove is cold. Its firebox needs filling."},
      {{"pg7", "mainboards"}, "Each socket on the plate takes its own seal."},
  };
  // As the signs on the doors read.
  t.scenes = {
      {"pg1", "the Palm house (the first room)"},
      {"pg2", "the Potting shed"},
      {"pg3", "the Fern grotto"},
      {"pg4", "the Seed loft"},
      {"pg5", "the Pond"},
      {"pg6", "the Boiler room"},
      {"pg7", "the Way out room"},
  };
  // Each name starts with a small "the" so that it can stand inside a sentence. Every place with a
  // line in `needsItem` is named here too, next to others that take no item there, such as "pz1"
  // to "pz7".
  t.things = {
      {{"pg1", "boxsd22"}, "the hedgehog"},
      {{"pg1", "boxs1"}, "the bird feeder"},
      {{"pg1", "boxs2"}, "the cabinet with two locks"},
      {{"pg1", "pz3"}, "the hatch"},
      {{"pg2", "KeyHit"}, "the toolbox"},
      {{"pg2", "pz1"}, "the drawer"},
      {{"pg2", "doors1"}, "the shed door"},
      {{"pg3", "boxs3"}, "the fountain"},
      {{"pg3", "pz7"}, "the birdcage"},
      {{"pg3", "snowdrift"}, "the snowdrift"},
      {{"pg3", "seedcabinet"}, "the seed cabinet"},
      {{"pg4", "flowers"}, "the planter"},
      {{"pg4", "pz4"}, "the weather box"},
      {{"pg4", "soilsack"}, "the sack of soil"},
      {{"pg5", "pz6"}, "the boathouse"},
      {{"pg5", "basket"}, "the basket"},
      {{"pg5", "vegbed"}, "the vegetable bed"},
      {{"pg5", "ducks"}, "the ring of ducks"},
      {{"pg6", "boxesd"}, "the stove"},
      {{"pg6", "pz5"}, "the icicle box"},
      {{"pg6", "radiator"}, "the radiator's lock"},
      {{"pg7", "frostwindow"}, "the frosted window"},
      {{"pg7", "pz2"}, "the chime rack"},
      {{"pg7", "mainboards"}, "the seal plate by the door"},
      {{"", "tinlock"}, "the tin's lid"},
  };
  return t;
}

}  // namespace et::content
