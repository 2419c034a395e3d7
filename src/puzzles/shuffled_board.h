#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "puzzles/puzzle_host.h"

namespace et {

// A picture of a dealt board: on every entry to its frame 1 the tiles m1..m<n> are dealt onto
// the slots h1..h<n> at random, as a shuffled SwapPuzzle deals; it takes no input and stores
// nothing. Params: tiles (default 16).
class ShuffledBoardPicture final : public Behaviour {
 public:
  ShuffledBoardPicture(Clip& clip, const Params& params);

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

  const std::vector<int>& randsArr() const { return randsArr_; }

 private:
  void enter();

  int len_ = 16;
  std::vector<int> randsArr_;
};

}  // namespace et
