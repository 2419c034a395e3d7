/*
 * Builds the game tables on the first call and hands out pointers that stay valid afterwards.
 */
#include "content/games.h"

namespace et::content {

const GameData* gameData(int game) {
  static const GameData games[] = {game1Data(), game2Data(), game3Data()};
  // Games count from 1, so game 3 is games[2].
  if (game < 1 || game > 3) return nullptr;
  return &games[game - 1];
}

}  // namespace et::content
