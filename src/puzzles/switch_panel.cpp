#include "puzzles/switch_panel.h"

#include "platform/debug_check.h"
#include "platform/runtime.h"
#include "puzzles/param_reader.h"
#include "puzzles/swap_puzzle.h"

namespace et {
namespace {

constexpr int kDefaultButtons = 3;
constexpr int kPanelFrame = 2;
constexpr int kLit = 2;

}  // namespace

SwitchPanelPuzzle::SwitchPanelPuzzle(Clip& clip, const Params& params) : Behaviour(clip) {
  len_ = ParamReader(params, "SwitchPanelPuzzle '" + clip.name() + "'")
             .number("buttons", kDefaultButtons);
  host_.emplace(*this, params, "SwitchPanelPuzzle");
  host_->setBoard([this] { armButtons(); });
}

std::vector<Requirement> SwitchPanelPuzzle::requirements(const Params& params,
                                                         const std::string& name) {
  using W = Requirement::Where;
  std::vector<Requirement> out;
  // Success shows the last frame instead of closing the view, so no opener is needed here.
  for (Requirement& r : PuzzleHost::requirements(params, name))
    if (r.where != W::Sibling) out.push_back(std::move(r));
  // With no child named, this asks only that frame 3 exists, so the last frame cannot be the panel
  // itself.
  out.push_back({W::Self, 3, {}, {}});
  out.push_back({W::Self, Requirement::kLastFrame, {}, "exitbtn"});
  const int n = ParamReader(params, name).number("buttons", kDefaultButtons);
  for (int k = 1; k <= n; ++k) {
    out.push_back({W::Self, kPanelFrame, {}, numbered("m", k)});
    out.push_back({W::Self, kPanelFrame, {}, numbered("n", k)});
  }
  return out;
}

void SwitchPanelPuzzle::armButtons() {
  for (int k = 1; k <= len_; ++k)
    if (DisplayObject* b = host_->need(numbered("m", k)))
      host_->armPress(*b, [this, k] { pressfunc(k); });
}

int SwitchPanelPuzzle::litLamps() const {
  int lit = 0;
  for (int k = 1; k <= len_; ++k)
    if (DisplayObject* o = clip().child(numbered("n", k)))
      if (Clip* lamp = o->asClip(); lamp && lamp->currentFrame() == kLit) ++lit;
  return lit;
}

void SwitchPanelPuzzle::pressfunc(int k) {
  if (host_->solved()) return;
  DisplayObject* o = host_->need(numbered("n", k));
  Clip* lamp = o ? o->asClip() : nullptr;
  if (!lamp) return;
  lamp->gotoAndStop(kLit);
  // A switch drawn with a second frame shows itself thrown.
  if (DisplayObject* b = clip().child(numbered("m", k)))
    if (Clip* button = b->asClip(); button && button->totalFrames() >= 2) button->gotoAndStop(2);
  if (litLamps() == len_ && host_->preconditionHolds()) succeed();
}

void SwitchPanelPuzzle::succeed() {
  // Not the host's success: the view stays open, so `zoomsvar` stays set and the opener waits.
  EscapeGame* game = host_->engine();
  const HostConfig& c = host_->config();
  if (!game || c.solvedFlag.empty()) return;
  game->persist(c.solvedFlag);
  // With no partner named the items go at once; otherwise they go only if the partner's flag is
  // already set.
  if (c.usesUpWith.empty() || game->record().flag(c.usesUpWith))
    for (int n : c.usesUp) game->objremfn(Gamevar::itemName(n));
  // The delay leaves the player free to exit first, which is why callfunc looks at the current
  // frame again.
  runtime().clock().delay(lifetime(), c.delayMs, [this] { callfunc(); });
}

void SwitchPanelPuzzle::callfunc() {
  // Closed meanwhile by exit: showing the picture now would reopen the view behind the player.
  if (clip().currentFrame() != kPanelFrame) return;
  clip().gotoAndStop(clip().totalFrames());
}

}  // namespace et
