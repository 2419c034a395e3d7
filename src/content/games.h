#pragma once

#include "engine/game_data.h"

namespace et::content {

// Each game's engine data; the rest of its content is in its artwork (assets/game<N>/).
GameData game1Data();
GameData game2Data();
GameData game3Data();

// Each game's words: item names and captions.
GameText game1Text();
GameText game2Text();
GameText game3Text();

// The content of game 1, 2 or 3, or null for any other number.
const GameData* gameData(int game);

}  // namespace et::content
