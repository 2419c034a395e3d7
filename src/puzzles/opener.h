#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle_host.h"

namespace et {

// The scene object that calls up a close-up: `pz<K>` calls up its sibling `pz<K>0`. While its
// gate is false its hotspot `hits` (pointer down) sets `zoomsvar` and sends the popup to frame 2;
// once the gate holds it shows its end frame, whose takeable objects are armed. A solved puzzle
// plays it from frame 2.
//
// Params: gate (flags, all must hold), popup (default the opener's name + "0"), lock and unlock
// (frames of the input lock), end (end frame, default the last), protocol ("frame1Only": no step
// but frame 1's, the clip plays through and wraps), obj and obj1 (items offered on the end frame),
// slots (item numbers: frame 1 is a slot gate showing obj<N> for every h<N>, and the opener
// stands on frame 2 once all are filled).
class PuzzleOpener final : public Behaviour, public PuzzleStarted {
 public:
  PuzzleOpener(Clip& clip, const Params& params);

  void startFromPuzzle() override;
  // Press on `hits`.
  void hitsfunc();
  bool armed() const;

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

 private:
  void slotGate();
  void stage();
  void endFrame();
  void disarmHits();
  EscapeGame* engine() const;
  int stageFrame() const { return slots_.empty() ? 1 : 2; }

  std::string owner_;
  Precondition gate_;
  std::string popup_;
  int lock_ = 0, unlock_ = 0, end_ = 0;
  bool frame1Only_ = false;
  std::vector<Reward> rewards_;
  std::vector<int> slots_;
  Arming arming_;
};

}  // namespace et
