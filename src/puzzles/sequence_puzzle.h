#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle_host.h"

namespace et {

// Buttons `<prefix>1` … `<prefix><m>` pressed (pointer down) in a fixed order. Progress is
// counted unseen from 1 on every entry to the board; a wrong press starts it over without
// counting itself. The press that passes the last entry, while the precondition holds, solves it.
//
// Params: the hosting params (puzzle_host.h), order (button numbers, first press first), buttons
// (count, default the highest number in the order), prefix (default "mc"), press ("play": the
// button plays its animation from where it stands, default; "step": one frame on, wrapping after
// the last), pressGate (flags: while they do not all hold a press only steps its button).
class SequencePuzzle final : public Behaviour {
 public:
  SequencePuzzle(Clip& clip, const Params& params);

  void pressfunc(int button);
  void exitbtnfunc() { host_.exitbtnfunc(); }
  void hitsfunc() { host_.hitsfunc(); }
  int counts() const { return counts_; }
  const PuzzleHost& host() const { return host_; }

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

 private:
  void armButtons();
  Clip* button(int b) const;
  static void step(Clip& c);

  PuzzleHost host_;
  std::string prefix_;
  std::vector<int> ansArr_;  // entry 0 unused
  int len_ = 0;
  int buttons_ = 0;
  bool stepAction_ = false;
  Precondition pressGate_;
  int counts_ = 1;
};

}  // namespace et
