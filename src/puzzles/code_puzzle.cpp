/*
 * Runs a board of symbol cells that step forward one frame per press until their last.
 * Construction reads the answer and gives the host the function that arms the cells; a press then
 * steps one cell and compares the whole board with the answer. The cells' own frames hold the
 * present code, and no separate copy is kept.
 */
#include "puzzles/code_puzzle.h"

#include "platform/debug_check.h"
#include "puzzles/param_reader.h"

namespace et {

CodePuzzle::CodePuzzle(Clip& clip, const Params& params)
    : Behaviour(clip), host_(*this, params, "CodePuzzle") {
  const ParamReader p(params, "CodePuzzle '" + clip.name() + "'");
  prefix_ = p.text("prefix", "dd");
  const std::vector<int> answer = p.numbers("answer");
  len_ = p.number("cells", static_cast<int>(answer.size()));
  if (len_ < 1 || len_ != static_cast<int>(answer.size()))
    debugCheckFailed(p.owner() + ": answer has " + std::to_string(answer.size()) + " entries for " +
                     std::to_string(len_) + " cells");
  // Keeps cell numbers inside the answer: 5 cells with 3 entries are cut to 3, so pressfunc does
  // not read past ansArr_.
  if (len_ > static_cast<int>(answer.size())) len_ = static_cast<int>(answer.size());
  ansArr_.push_back(0);
  ansArr_.insert(ansArr_.end(), answer.begin(), answer.end());
  host_.setBoard([this] { armCells(); });
}

Clip* CodePuzzle::cell(int i) const {
  DisplayObject* o = clip().child(prefix_ + std::to_string(i));
  return o ? o->asClip() : nullptr;
}

void CodePuzzle::armCells() {
  for (int i = 1; i <= len_; ++i) {
    Clip* c = cell(i);
    if (!c) {
      host_.need(prefix_ + std::to_string(i));
      continue;
    }
    c->stop();
    host_.armPress(*c, [this, i] { pressfunc(i); });
  }
}

void CodePuzzle::pressfunc(int i) {
  if (host_.solved()) return;
  Clip* pressed = cell(i);
  if (!pressed) return;
  // Cells never wrap: the last symbol stays, and the press says so.
  if (pressed->currentFrame() < pressed->totalFrames()) {
    pressed->nextFrame();
  } else if (EscapeGame* g = host_.engine()) {
    g->say(g->data().text.dialAtEnd);
  }
  // Recounted from the frames on each press, even one that moved nothing. A missing cell does not
  // count as right, so the board then stays unsolved.
  int right = 0;
  for (int k = 1; k <= len_; ++k) {
    const Clip* c = cell(k);
    if (c && c->currentFrame() == ansArr_[static_cast<std::size_t>(k)]) ++right;
  }
  if (right == len_) host_.trySucceed();
}

std::vector<Requirement> CodePuzzle::requirements(const Params& params, const std::string& name) {
  std::vector<Requirement> out = PuzzleHost::requirements(params, name);
  const ParamReader p(params, "CodePuzzle '" + name + "'");
  const std::string prefix = p.text("prefix", "dd");
  const std::vector<int> answer = p.numbers("answer");
  const int board = p.text("form", "split") == "nested" ? 1 : 2;
  for (std::size_t i = 0; i < answer.size(); ++i)
    out.push_back({Requirement::Where::Self, board, {}, prefix + std::to_string(i + 1)});
  return out;
}

}  // namespace et
