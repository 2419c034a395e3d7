#include "content/games.h"

namespace et::content {

const GameData* gameData(int game) {
  static const GameData game1 = game1Data();
  switch (game) {
    case 1:
      return &game1;
    default:
      return nullptr;
  }
}

}  // namespace et::content
