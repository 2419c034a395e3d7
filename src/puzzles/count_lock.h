#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"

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

}  // namespace et
