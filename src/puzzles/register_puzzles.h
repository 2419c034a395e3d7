#pragma once

#include "platform/behaviour.h"

namespace et {

// Registers the puzzle behaviours by linkage name (PuzzleOpener, PopupClip, SelfContainedPopup,
// CodePuzzle, SequencePuzzle, and the board puzzles) and records what each needs of its art in
// puzzleRequirements() (puzzle_host.h).
void registerPuzzleBehaviours(BehaviourRegistry& registry);

}  // namespace et
