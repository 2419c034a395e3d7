/*
 * Ties the linkage name of each board puzzle to a function that builds it and to its static
 * requirements(), so that one call makes these kinds known to the registry.
 */
#include "puzzles/board_puzzles.h"

#include <memory>

#include "puzzles/adjacent_swap_puzzle.h"
#include "puzzles/count_lock.h"
#include "puzzles/puzzle_host.h"
#include "puzzles/shuffled_board.h"
#include "puzzles/swap_puzzle.h"
#include "puzzles/switch_panel.h"

namespace et {
namespace {

// T needs a constructor taking (Clip&, const Params&) and a static requirements(); the lambda
// stands in because a constructor has no address to pass.
template <typename T>
void add(BehaviourRegistry& registry, const char* linkage) {
  addPuzzleKind(
      registry, linkage,
      [](Clip& c, const Params& p) -> std::unique_ptr<Behaviour> {
        return std::make_unique<T>(c, p);
      },
      &T::requirements);
}

}  // namespace

void registerBoardPuzzles(BehaviourRegistry& registry) {
  add<SwapPuzzle>(registry, "SwapPuzzle");
  add<AdjacentSwapPuzzle>(registry, "AdjacentSwapPuzzle");
  add<ShuffledBoardPicture>(registry, "ShuffledBoardPicture");
  add<CountLockPuzzle>(registry, "CountLockPuzzle");
  add<SwitchPanelPuzzle>(registry, "SwitchPanelPuzzle");
}

}  // namespace et
