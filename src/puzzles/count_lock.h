#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "puzzles/puzzle_host.h"

namespace et {

// The press runs of a dial panel: each dial must be pressed exactly its number of times in one
// unbroken run. Tables follow the puzzles' convention: entry 0 is a placeholder.
class DialRuns {
 public:
  // answer[d] is the run dial d needs, for d from 1 to answer.size() - 1.
  explicit DialRuns(std::vector<int> answer);

  int len() const { return static_cast<int>(ansArr_.size()) - 1; }
  // One press on dial d (1 to len); out-of-range dials change nothing.
  void press(int dial);
  void reset();
  int counts(int dial) const { return valid(dial) ? counts_[dial] : 0; }
  bool fixed(int dial) const { return valid(dial) && fixsArr_[dial] != 0; }
  bool allFixed() const;

 private:
  bool valid(int dial) const { return dial >= 1 && dial <= len(); }
  std::vector<int> ansArr_;
  std::vector<int> counts_;
  std::vector<int> fixsArr_;
};

// Dials mc1..mc<n>, each to be pressed exactly its number of times in one run; a press beyond
// a dial's number returns the whole panel to its start; text fields run1..run<n>, where the art
// has them, show each dial's run. A nested board. Params, beside the
// hosting ones: answer (`ansArr`: the run of each dial, dial 1 first, e.g. "4 6 2 5").
class CountLockPuzzle final : public Behaviour {
 public:
  CountLockPuzzle(Clip& clip, const Params& params);

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

  void pressfunc(int dial);

  int len() const { return runs_.len(); }
  int nums(int dial) const { return dial >= 1 && dial <= len() ? dial : 0; }
  int counts(int dial) const { return runs_.counts(dial); }
  bool fixed(int dial) const { return runs_.fixed(dial); }
  const PuzzleHost& host() const { return *host_; }

 private:
  void armDials();
  // The optional tallies run<N> under the dials: the current run, and a tick once fixed.
  void showRuns();

  std::optional<PuzzleHost> host_;
  DialRuns runs_;
};

}  // namespace et
