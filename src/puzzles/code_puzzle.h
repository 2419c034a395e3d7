#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle_host.h"

namespace et {

// A row or grid of cells `<prefix>1` … `<prefix><n>`, each a clip whose frame is its symbol. A
// press (pointer down) steps the cell one frame on; a cell on its last frame stays there. The
// press that leaves every cell on its answer frame, while the precondition holds, solves it.
//
// Params: the hosting params (puzzle_host.h), answer (the required frame of each cell, cell 1
// first), cells (count, default the answer's length), prefix (default "dd").
class CodePuzzle final : public Behaviour {
 public:
  CodePuzzle(Clip& clip, const Params& params);

  void hitsfunc() { host_.hitsfunc(); }
  void pressfunc(int cell);
  void exitbtnfunc() { host_.exitbtnfunc(); }
  const PuzzleHost& host() const { return host_; }

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

 private:
  void armCells();
  Clip* cell(int i) const;

  PuzzleHost host_;
  std::string prefix_;
  std::vector<int> ansArr_;  // entry 0 unused
  int len_ = 0;
};

}  // namespace et
