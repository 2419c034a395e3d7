/*
 * Pairs each linkage name with a factory for its behaviour and with the static function that lists
 * the art it needs, so a kind is entered for both in one call. The board puzzles are entered
 * through their own function, called last on the same registry.
 */
#include "puzzles/register_puzzles.h"

#include <memory>

#include "puzzles/board_puzzles.h"
#include "puzzles/code_puzzle.h"
#include "puzzles/opener.h"
#include "puzzles/popup.h"
#include "puzzles/sequence_puzzle.h"

namespace et {
namespace {

// T must be constructible from a clip and its params.
template <typename T>
BehaviourFactory factoryOf() {
  return [](Clip& clip, const Params& params) { return std::make_unique<T>(clip, params); };
}

}  // namespace

void registerPuzzleBehaviours(BehaviourRegistry& registry) {
  addPuzzleKind(registry, "PuzzleOpener", factoryOf<PuzzleOpener>(), &PuzzleOpener::requirements);
  addPuzzleKind(registry, "PopupClip", factoryOf<PopupClip>(), &PopupClip::requirements);
  addPuzzleKind(registry, "SelfContainedPopup", factoryOf<SelfContainedPopup>(),
                &SelfContainedPopup::requirements);
  addPuzzleKind(registry, "CodePuzzle", factoryOf<CodePuzzle>(), &CodePuzzle::requirements);
  addPuzzleKind(registry, "SequencePuzzle", factoryOf<SequencePuzzle>(),
                &SequencePuzzle::requirements);
  registerBoardPuzzles(registry);
}

}  // namespace et
