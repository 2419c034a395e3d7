#include "puzzles/count_lock.h"

#include <algorithm>

namespace et {

DialRuns::DialRuns(std::vector<int> answer) : ansArr_(std::move(answer)) {
  if (ansArr_.empty()) ansArr_.push_back(0);
  reset();
}

void DialRuns::reset() {
  counts_.assign(ansArr_.size(), 0);
  fixsArr_.assign(ansArr_.size(), 0);
}

void DialRuns::press(int dial) {
  if (!valid(dial)) return;
  ++counts_[dial];
  // Another press breaks every open run; fixed dials keep theirs.
  for (int d = 1; d <= len(); ++d)
    if (d != dial && fixsArr_[d] == 0) counts_[d] = 0;
  if (counts_[dial] == ansArr_[dial])
    fixsArr_[dial] = 1;
  else if (counts_[dial] > ansArr_[dial])
    reset();
}

bool DialRuns::allFixed() const {
  return len() > 0 && std::all_of(fixsArr_.begin() + 1, fixsArr_.end(), [](int f) { return f; });
}

}  // namespace et
