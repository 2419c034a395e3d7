/*
 * Runs a scene object that opens a close-up until its gate holds, then rests on an end frame where
 * rewards are offered. The constructor only reads params and registers frame scripts; the slot
 * gate, the stage and the end frame do their work as the playhead reaches them. Each reads the
 * game's record at that moment, so a flag set elsewhere takes effect on the next entry. A solved
 * puzzle starts the clip through `startFromPuzzle`.
 */
#include "puzzles/opener.h"

#include "platform/debug_check.h"
#include "platform/runtime.h"
#include "puzzles/frame_scripts.h"
#include "puzzles/param_reader.h"

namespace et {

PuzzleOpener::PuzzleOpener(Clip& clip, const Params& params)
    : Behaviour(clip), owner_("PuzzleOpener '" + clip.name() + "'") {
  const ParamReader p(params, owner_);
  gate_ = p.flags("gate");
  if (gate_.empty()) debugCheckFailed(owner_ + ": param 'gate' is missing");
  popup_ = p.text("popup", clip.name() + "0");
  lock_ = p.number("lock", 0);
  unlock_ = p.number("unlock", 0);
  frame1Only_ = p.text("protocol") == "frame1Only";
  // Under "frame1Only" an `end` param is ignored.
  end_ = frame1Only_ ? clip.totalFrames() : p.number("end", clip.totalFrames());
  rewards_ = rewardsFrom(p);
  slots_ = p.numbers("slots");
  FrameScripts frames(clip, owner_);
  auto script = [&frames](int frame, std::function<void()> fn) {
    frames.add(frame, std::move(fn));
  };
  if (!slots_.empty()) script(1, [this] { slotGate(); });
  script(stageFrame(), [this] { stage(); });
  if (frame1Only_) {
    // This script does not stop the clip, so a playing one wraps to frame 1 and is judged there
    // again.
    script(end_, [this] {
      disarmHits();
      armRewards(this->clip(), rewards_);
    });
    return;
  }
  frames.lockBetween(lock_, unlock_, [this]() -> Gamevar* {
    EscapeGame* g = engine();
    return g ? &g->record() : nullptr;
  });
  // If the end frame is also the stage, `stage` stays the only script there.
  if (end_ != stageFrame()) script(end_, [this] { endFrame(); });
}

EscapeGame* PuzzleOpener::engine() const {
  EscapeGame* g = engineOf(clip());
  return g && g->bound() ? g : nullptr;
}

void PuzzleOpener::slotGate() {
  Clip& c = clip();
  c.stop();
  EscapeGame* g = engine();
  // With slots "3 5", both used flags must be set to reach 2 of 2 and move to frame 2, where
  // `stage` takes over. With no running game every piece is hidden.
  std::size_t filled = 0;
  for (int n : slots_) {
    DisplayObject* piece = c.child("obj" + std::to_string(n));
    if (!piece) {
      debugCheckFailed(owner_ + ": no slot child 'obj" + std::to_string(n) + "'");
      continue;
    }
    const bool in = g && g->record().flag(Gamevar::usedName(n));
    piece->setVisible(in);
    if (in) ++filled;
  }
  if (filled == slots_.size()) c.gotoAndStop(2);
}

void PuzzleOpener::stage() {
  Clip& c = clip();
  c.stop();
  EscapeGame* g = engine();
  if (g && gate_.holds(g->record())) {
    disarmHits();
    // The jump is skipped when the clip already stands on its end frame.
    if (end_ != c.currentFrame()) c.gotoAndStop(end_);
    return;
  }
  DisplayObject* hits = c.child("hits");
  if (!hits) {
    debugCheckFailed(owner_ + ": no hotspot 'hits' on frame " + std::to_string(c.currentFrame()));
    return;
  }
  arming_.arm(*hits, PointerType::Press, [this] { hitsfunc(); });
}

void PuzzleOpener::disarmHits() {
  // Art may keep the hotspot on the open look; it must not call the popup up there.
  arming_.disarmChild(clip(), "hits");
}

void PuzzleOpener::endFrame() {
  clip().stop();
  disarmHits();
  armRewards(clip(), rewards_);
}

bool PuzzleOpener::armed() const {
  const EscapeGame* g = engine();
  // Without a running game this is true on the stage frame, although a press then does nothing.
  return clip().currentFrame() == stageFrame() && !(g && gate_.holds(g->record()));
}

void PuzzleOpener::hitsfunc() {
  EscapeGame* g = engine();
  if (!g) return;
  DisplayObject* p = clip().parent() ? clip().parent()->child(popup_) : nullptr;
  Clip* popup = p ? p->asClip() : nullptr;
  if (!popup) {
    debugCheckFailed(owner_ + ": no popup '" + popup_ + "' beside it");
    return;
  }
  // Set only after the popup is found, so a failed lookup leaves the flag as it was.
  g->zoomsvar = true;
  popup->gotoAndStop(2);
}

void PuzzleOpener::startFromPuzzle() {
  // Only from its closed stage: an opener already on its way never replays.
  if (clip().currentFrame() == stageFrame()) clip().gotoAndPlay(2);
}

// Works from the params and name alone, so it repeats the constructor's defaults, and a change to
// one must be made in both. For `pz4` with no params it asks for `hits` on frame 1, a sibling
// `pz40` and a last frame.
std::vector<Requirement> PuzzleOpener::requirements(const Params& params, const std::string& name) {
  using W = Requirement::Where;
  const ParamReader p(params, "PuzzleOpener '" + name + "'");
  std::vector<Requirement> out;
  const std::vector<int> slots = p.numbers("slots");
  for (int n : slots) out.push_back({W::Self, 1, {}, "obj" + std::to_string(n)});
  out.push_back({W::Self, slots.empty() ? 1 : 2, {}, "hits"});
  out.push_back({W::Sibling, 0, {}, p.text("popup", name + "0")});
  const bool frame1Only = p.text("protocol") == "frame1Only";
  const int end = frame1Only ? Requirement::kLastFrame : p.number("end", Requirement::kLastFrame);
  out.push_back({W::Self, end, {}, {}});
  for (const char* key : {"lock", "unlock"})
    if (int f = p.number(key, 0)) out.push_back({W::Self, f, {}, {}});
  for (const Reward& r : rewardsFrom(p)) out.push_back({W::Self, end, {}, r.child});
  return out;
}

}  // namespace et
