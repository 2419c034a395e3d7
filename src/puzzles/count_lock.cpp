/*
 * Counts presses on dials and solves when each has been pressed its exact number of times without
 * a break. DialRuns holds the rules and knows nothing of clips; the puzzle passes presses to it,
 * redraws the tallies and asks the host for success once all dials are fixed. Entering frame 1
 * starts the counts again.
 */
#include "puzzles/count_lock.h"

#include <algorithm>

#include "platform/debug_check.h"
#include "platform/text_field.h"
#include "puzzles/param_reader.h"
#include "puzzles/swap_puzzle.h"

namespace et {

DialRuns::DialRuns(std::vector<int> answer) : ansArr_(std::move(answer)) {
  // The placeholder must exist: allFixed() starts at begin() + 1 and len() subtracts one.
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
  // With runs 2 and 1, pressing dials 1, 2, 1, 1 fixes dial 2 first and then dial 1, whose opening
  // press was lost to dial 2. One more press on a fixed dial exceeds its number and clears the
  // whole panel.
  if (counts_[dial] == ansArr_[dial])
    fixsArr_[dial] = 1;
  else if (counts_[dial] > ansArr_[dial])
    reset();
}

bool DialRuns::allFixed() const {
  return len() > 0 && std::all_of(fixsArr_.begin() + 1, fixsArr_.end(), [](int f) { return f; });
}

namespace {

std::vector<int> answerOf(const Params& params, const std::string& owner) {
  std::vector<int> ans{0};
  const std::vector<int> runs = ParamReader(params, owner).numbers("answer");
  if (runs.empty()) debugCheckFailed(owner + ": param 'answer' (the run of each dial) is missing");
  for (int n : runs) {
    if (n < 1) debugCheckFailed(owner + ": a dial's run is at least 1, not " + std::to_string(n));
    // A run of 0 could not be met, since the first press already makes 1 and would reset the
    // panel.
    ans.push_back(std::max(n, 1));
  }
  return ans;
}

}  // namespace

CountLockPuzzle::CountLockPuzzle(Clip& clip, const Params& params)
    : Behaviour(clip), runs_(answerOf(params, "CountLockPuzzle '" + clip.name() + "'")) {
  onFrame(1, [this] { runs_.reset(); });
  host_.emplace(*this, params, "CountLockPuzzle");
  host_->setBoard([this] { armDials(); });
}

std::vector<Requirement> CountLockPuzzle::requirements(const Params& params,
                                                       const std::string& name) {
  std::vector<Requirement> out = PuzzleHost::requirements(params, name);
  const std::size_t n = ParamReader(params, name).numbers("answer").size();
  for (std::size_t d = 1; d <= n; ++d)
    out.push_back({Requirement::Where::Self, 1, {}, numbered("mc", static_cast<int>(d))});
  return out;
}

void CountLockPuzzle::armDials() {
  for (int d = 1; d <= len(); ++d)
    if (DisplayObject* dial = host_->need(numbered("mc", d)))
      host_->armPress(*dial, [this, d] { pressfunc(d); });
  showRuns();
}

void CountLockPuzzle::pressfunc(int d) {
  if (host_->solved()) return;
  // The dial's own animation says nothing about the count.
  if (DisplayObject* o = clip().child(numbered("mc", d)))
    if (Clip* dial = o->asClip()) dial->play();
  runs_.press(d);
  showRuns();
  // If the host declines, the dials stay fixed and the next press on any of them clears the panel.
  if (runs_.allFixed()) host_->trySucceed();
}

void CountLockPuzzle::showRuns() {
  for (int d = 1; d <= len(); ++d) {
    DisplayObject* tally = clip().child(numbered("run", d));
    if (!tally) continue;
    const int n = counts(d);
    std::string line = n > 0 ? std::to_string(n) : "";
    if (fixed(d)) line += " \u2713";
    setText(*tally, line);
  }
}

}  // namespace et
