/*
 * Counts pointer presses against a fixed order and asks the host for success when the last entry
 * is matched. The host calls armButtons on entry to the unsolved board, which resets the count and
 * routes each button to pressfunc. There the gate comes first, then the button's own movement,
 * then the comparison.
 */
#include "puzzles/sequence_puzzle.h"

#include <algorithm>

#include "platform/debug_check.h"
#include "puzzles/param_reader.h"

namespace et {

SequencePuzzle::SequencePuzzle(Clip& clip, const Params& params)
    : Behaviour(clip), host_(*this, params, "SequencePuzzle") {
  const ParamReader p(params, "SequencePuzzle '" + clip.name() + "'");
  prefix_ = p.text("prefix", "mc");
  const std::vector<int> order = p.numbers("order");
  if (order.empty()) debugCheckFailed(p.owner() + ": param 'order' is missing");
  const int highest = order.empty() ? 0 : *std::max_element(order.begin(), order.end());
  buttons_ = p.number("buttons", highest);
  if (highest > buttons_ || *std::min_element(order.begin(), order.end()) < 1)
    debugCheckFailed(p.owner() + ": the order names a button outside 1 to " +
                     std::to_string(buttons_));
  // The padding lets counts_ index the expected press directly: order 3, 1, 2 becomes {0, 3, 1, 2}
  // with len_ 3, and counts_ 1 expects button 3.
  ansArr_.push_back(0);
  ansArr_.insert(ansArr_.end(), order.begin(), order.end());
  len_ = static_cast<int>(order.size());
  const std::string action = p.text("press", "play");
  stepAction_ = action == "step";
  if (action != "play" && action != "step")
    debugCheckFailed(p.owner() + ": press is play or step, not '" + action + "'");
  pressGate_ = p.flags("pressGate");
  host_.setBoard([this] { armButtons(); });
}

Clip* SequencePuzzle::button(int b) const {
  DisplayObject* o = clip().child(prefix_ + std::to_string(b));
  return o ? o->asClip() : nullptr;
}

void SequencePuzzle::armButtons() {
  counts_ = 1;
  for (int b = 1; b <= buttons_; ++b) {
    Clip* c = button(b);
    if (!c) {
      // Called for its report only; the remaining buttons are still armed.
      host_.need(prefix_ + std::to_string(b));
      continue;
    }
    host_.armPress(*c, [this, b] { pressfunc(b); });
  }
}

void SequencePuzzle::step(Clip& c) {
  if (c.currentFrame() < c.totalFrames()) {
    c.nextFrame();
  } else {
    c.gotoAndStop(1);
  }
}

void SequencePuzzle::pressfunc(int b) {
  if (host_.solved()) return;
  Clip* pressed = button(b);
  if (!pressed) return;
  const Gamevar* record = host_.record();
  if (!record) return;
  if (!pressGate_.empty() && !pressGate_.holds(*record)) {
    // A gated press steps the button even when `press` is play, and leaves counts_ as it was.
    step(*pressed);
    if (EscapeGame* g = host_.engine()) g->say(g->data().text.lockWaits);
    return;
  }
  if (stepAction_) {
    step(*pressed);
  } else {
    pressed->play();
  }
  // A wrong press is not a first press: the order starts again from its first entry.
  if (counts_ <= len_ && ansArr_[static_cast<std::size_t>(counts_)] == b) {
    ++counts_;
  } else {
    // With order 1, 2 the presses 1, 1, 2 do not solve it: the second 1 resets the count, and 2
    // then fails against entry 1.
    counts_ = 1;
  }
  // If the precondition fails, counts_ stays at len_ + 1; the next press then fails the range test
  // and resets it, so the full order must be entered again.
  if (counts_ == len_ + 1) host_.trySucceed();
}

std::vector<Requirement> SequencePuzzle::requirements(const Params& params,
                                                      const std::string& name) {
  std::vector<Requirement> out = PuzzleHost::requirements(params, name);
  const ParamReader p(params, "SequencePuzzle '" + name + "'");
  const std::string prefix = p.text("prefix", "mc");
  const std::vector<int> order = p.numbers("order");
  const int highest = order.empty() ? 0 : *std::max_element(order.begin(), order.end());
  const int buttons = p.number("buttons", highest);
  // A nested form has its board on frame 1, other forms on frame 2.
  const int board = p.text("form", "split") == "nested" ? 1 : 2;
  for (int b = 1; b <= buttons; ++b)
    out.push_back({Requirement::Where::Self, board, {}, prefix + std::to_string(b)});
  return out;
}

}  // namespace et
