#pragma once

#include "platform/behaviour.h"

namespace et {

// Registers the board puzzles (SwapPuzzle, AdjacentSwapPuzzle, ShuffledBoardPicture,
// CountLockPuzzle, SwitchPanelPuzzle) with their art requirements.
void registerBoardPuzzles(BehaviourRegistry& registry);

}  // namespace et
