/*
 * Gives close-ups their open and closed states through frame scripts: frame 1 is closed and frame
 * 2 is open with an exit button. One kind is opened from outside by another clip; the other
 * carries its own hotspot and skips to an end frame once its gate holds. Opening and leaving keep
 * the game's `zoomsvar` in step with the playhead, so the two must change together.
 */
#include "puzzles/popup.h"

#include "platform/debug_check.h"
#include "puzzles/frame_scripts.h"
#include "puzzles/param_reader.h"

namespace et {
namespace {

DisplayObject* needChild(Clip& c, const std::string& owner, const std::string& child) {
  DisplayObject* o = c.child(child);
  if (!o)
    debugCheckFailed(owner + ": no child '" + child + "' on frame " +
                     std::to_string(c.currentFrame()));
  return o;
}

EscapeGame* boundEngine(const Clip& c) {
  EscapeGame* g = engineOf(c);
  return g && g->bound() ? g : nullptr;
}

}  // namespace

PopupClip::PopupClip(Clip& clip, const Params&) : Behaviour(clip) {
  onFrame(1, [this] { this->clip().stop(); });
  // A one-frame clip keeps only its stop on frame 1, with no exit to arm.
  if (clip.totalFrames() < 2) {
    debugCheckFailed("PopupClip '" + clip.name() + "': needs a close-up on frame 2");
    return;
  }
  onFrame(2, [this] {
    Clip& c = this->clip();
    c.stop();
    if (DisplayObject* exit = needChild(c, "PopupClip '" + c.name() + "'", "exitbtn"))
      arming_.arm(*exit, PointerType::Press, [this] { exitbtnfunc(); });
  });
}

void PopupClip::exitbtnfunc() {
  // The clip closes even without a running game; only the flag needs one.
  if (EscapeGame* g = boundEngine(clip())) g->zoomsvar = false;
  clip().gotoAndStop(1);
}

std::vector<Requirement> PopupClip::requirements(const Params&, const std::string& name) {
  using W = Requirement::Where;
  std::vector<Requirement> out{{W::Self, 2, {}, "exitbtn"}};
  // A name outside the pz<K>0 pattern gives no opener name, so no sibling is asked for.
  const std::string opener = openerNameFor(name);
  if (!opener.empty()) out.push_back({W::Sibling, 0, {}, opener});
  return out;
}

SelfContainedPopup::SelfContainedPopup(Clip& clip, const Params& params)
    : Behaviour(clip), owner_("SelfContainedPopup '" + clip.name() + "'") {
  const ParamReader p(params, owner_);
  gate_ = p.flags("gate");
  if (gate_.empty()) debugCheckFailed(owner_ + ": param 'gate' is missing");
  lock_ = p.number("lock", 0);
  unlock_ = p.number("unlock", 0);
  end_ = p.number("end", clip.totalFrames());
  rewards_ = rewardsFrom(p);
  FrameScripts frames(clip, owner_);
  auto script = [&frames](int frame, std::function<void()> fn) {
    frames.add(frame, std::move(fn));
  };
  // Frame 1 decides between the closed look and the end frame each time it is entered, so
  // returning from the close-up checks the gate again.
  script(1, [this] { closed(); });
  script(2, [this] { open(); });
  frames.lockBetween(lock_, unlock_, [this]() -> Gamevar* {
    EscapeGame* g = engine();
    return g ? &g->record() : nullptr;
  });
  script(end_, [this] {
    this->clip().stop();
    // The hotspot is dropped before rewards are armed, so that a press here cannot send the clip
    // back to frame 2.
    disarmHits();
    armRewards(this->clip(), rewards_);
  });
}

EscapeGame* SelfContainedPopup::engine() const {
  return boundEngine(clip());
}

void SelfContainedPopup::closed() {
  Clip& c = clip();
  c.stop();
  EscapeGame* g = engine();
  if (g && gate_.holds(g->record())) {
    // The close-up is skipped altogether, and the script on the end frame arms the rewards.
    c.gotoAndStop(end_);
    return;
  }
  if (DisplayObject* hits = needChild(c, owner_, "hits"))
    arming_.arm(*hits, PointerType::Press, [this] { hitsfunc(); });
}

void SelfContainedPopup::disarmHits() {
  arming_.disarmChild(clip(), "hits");
}

void SelfContainedPopup::open() {
  Clip& c = clip();
  c.stop();
  // If the art keeps `hits` on frame 2, a press there would otherwise run `hitsfunc` again.
  disarmHits();
  if (DisplayObject* exit = needChild(c, owner_, "exitbtn"))
    arming_.arm(*exit, PointerType::Press, [this] { exitbtnfunc(); });
}

void SelfContainedPopup::hitsfunc() {
  EscapeGame* g = engine();
  // With no game there is no flag to set, so the clip stays closed.
  if (!g) return;
  g->zoomsvar = true;
  clip().gotoAndStop(2);
}

void SelfContainedPopup::exitbtnfunc() {
  if (EscapeGame* g = engine()) g->zoomsvar = false;
  clip().gotoAndStop(1);
}

std::vector<Requirement> SelfContainedPopup::requirements(const Params& params,
                                                          const std::string& name) {
  using W = Requirement::Where;
  const ParamReader p(params, "SelfContainedPopup '" + name + "'");
  // No clip is at hand here, so the last frame is asked for by a marker and resolved against the
  // symbol later.
  const int end = p.number("end", Requirement::kLastFrame);
  std::vector<Requirement> out{{W::Self, 1, {}, "hits"}, {W::Self, 2, {}, "exitbtn"}};
  for (const char* key : {"lock", "unlock"})
    if (int f = p.number(key, 0)) out.push_back({W::Self, f, {}, {}});
  out.push_back({W::Self, end, {}, {}});
  for (const Reward& r : rewardsFrom(p)) out.push_back({W::Self, end, {}, r.child});
  return out;
}

}  // namespace et
