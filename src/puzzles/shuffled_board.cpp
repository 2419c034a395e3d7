/*
 * Deals tiles onto slots at random whenever the clip enters frame 1, borrowing the order and
 * placement helpers of the swap puzzle. No pointer handlers are armed, so the result is only
 * looked at.
 */
#include "puzzles/shuffled_board.h"

#include "platform/runtime.h"
#include "puzzles/param_reader.h"
#include "puzzles/swap_puzzle.h"

namespace et {
namespace {

// Shared by the constructor and requirements(), so the art asked for matches the tiles dealt.
constexpr int kDefaultTiles = 16;

}  // namespace

ShuffledBoardPicture::ShuffledBoardPicture(Clip& clip, const Params& params) : Behaviour(clip) {
  len_ = ParamReader(params, "ShuffledBoardPicture '" + clip.name() + "'")
             .number("tiles", kDefaultTiles);
  onFrame(1, [this] { enter(); });
}

std::vector<Requirement> ShuffledBoardPicture::requirements(const Params& params,
                                                            const std::string& name) {
  std::vector<Requirement> out;
  const int n = ParamReader(params, name).number("tiles", kDefaultTiles);
  for (int k = 1; k <= n; ++k) {
    out.push_back({Requirement::Where::Self, 1, {}, numbered("m", k)});
    out.push_back({Requirement::Where::Self, 1, {}, numbered("h", k)});
  }
  return out;
}

void ShuffledBoardPicture::enter() {
  clip().stop();
  // Kept in the member so that randsArr() reports the deal now on show.
  randsArr_ = dealOrder(len_, runtime().random());
  dealTiles(clip(), randsArr_, "ShuffledBoardPicture '" + clip().name() + "'");
}

}  // namespace et
