/*
 * Runs a clip's timeline: which children exist on a frame, where they sit and which scripts fire.
 * advance() and goTo() both go through enterFrame(), which moves the playhead, builds and destroys
 * children, applies keyframes and queues the frame's actions. The queue runs only after that, so
 * scripts see the finished tree. build() enters frame 1 of a new clip the same way but leaves
 * running the queue to its caller. Scripts may move the playhead or destroy clips, so queued
 * entries are checked before use.
 */
#include "platform/clip.h"

#include <algorithm>

#include "platform/debug_check.h"
#include "platform/runtime.h"

namespace et {

Clip::Clip(Runtime& runtime, std::shared_ptr<const Symbol> symbol, std::string name)
    : DisplayObject(std::move(name)), runtime_(runtime), symbol_(std::move(symbol)) {
  // One slot per placement, under the same index; reconcile() and applyKeyframes() rely on the
  // match.
  slots_.resize(symbol_->placements.size());
  setGraphics(symbol_->graphics);
}

Clip::~Clip() {
  // The behaviour goes first: it may still look at the clip, never the other way round.
  behaviour_.reset();
}

std::unique_ptr<Clip> Clip::build(Runtime& runtime, const std::string& symbolName, std::string name,
                                  const Placement* placement, std::vector<Pending>& pending) {
  std::shared_ptr<const Symbol> symbol = runtime.library().share(symbolName);
  if (!symbol) {
    debugCheckFailed("unknown symbol '" + symbolName + "'");
    return nullptr;
  }
  auto clip = std::make_unique<Clip>(runtime, symbol, std::move(name));
  if (placement) {
    clip->params_ = placement->params;
    if (placement->mouseEnabled) clip->setMouseEnabled(*placement->mouseEnabled);
    if (placement->mouseChildren) clip->setMouseChildren(*placement->mouseChildren);
    if (placement->handCursor) clip->setHandCursor(*placement->handCursor);
  }
  const std::string& linkage =
      placement && !placement->className.empty() ? placement->className : symbol->linkage;
  // Made before frame 1 is entered, so scripts the constructor registers for that frame still run,
  // while the timeline children do not exist yet.
  if (!linkage.empty()) clip->behaviour_ = runtime.behaviours().make(linkage, *clip, clip->params_);
  // Assigned after the constructor, so a play() or stop() called there does not last. A stop on
  // frame 1 keeps the clip still from the start.
  clip->playing_ = symbol->totalFrames > 1 && !symbol->stops.count(1);
  if (clip->playing_) runtime.wakeTicks();
  clip->enterFrame(1, pending);
  return clip;
}

void Clip::runPending(std::vector<Pending>& pending) {
  for (const Pending& p : pending) {
    Clip* c = p.clip.get();
    // A clip that has already left that frame (or re-entered it since) skips it.
    if (!c || c->frame_ != p.frame || c->entry_ != p.entry) continue;
    c->runActions(p.frame);
  }
}

void Clip::enterFrame(int frame, std::vector<Pending>& pending) {
  frame_ = frame;
  // Tells two visits to the same frame apart: leaving frame 3 and coming back makes actions queued
  // on the first visit stale.
  ++entry_;
  markChanged();
  reconcile(pending);
  applyKeyframes();
  // Comes after reconcile(), where new children queue their own frame 1, so their scripts run
  // before the parent's.
  pending.push_back({Handle<Clip>(this), frame_, entry_});
}

void Clip::insertByDepth(std::unique_ptr<DisplayObject> child, int depth) {
  // Below the first timeline child that lies deeper; code's own children stay on top.
  const auto& kids = children();
  // With timeline depths 1 and 5 present, depth 3 goes in just before the 5 and depth 7 right
  // after it.
  std::size_t index = kids.size();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const int pi = kids[i]->placementIndex();
    if (pi >= 0 && symbol_->placements[static_cast<std::size_t>(pi)].depth > depth) {
      index = i;
      break;
    }
  }
  if (index == kids.size()) {
    // No deeper timeline child: go just above the last timeline child.
    std::size_t lastTimeline = 0;
    bool any = false;
    for (std::size_t i = 0; i < kids.size(); ++i)
      if (kids[i]->placementIndex() >= 0) {
        lastTimeline = i;
        any = true;
      }
    index = any ? lastTimeline + 1 : 0;
    // Children added by code before any timeline child existed still stay on top.
  }
  addChildAt(std::move(child), index);
}

void Clip::reconcile(std::vector<Pending>& pending) {
  const auto& placements = symbol_->placements;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& pl = placements[i];
    Slot& slot = slots_[i];
    DisplayObject* inst = slot.instance.get();
    // Code may have moved the child to another parent; the timeline then forgets it without
    // destroying it.
    const bool mine = inst && inst->parent() == this;
    if (!pl.covers(frame_)) {
      if (mine) destroyChild(inst);
      slot = Slot{};
      continue;
    }
    if (slot.inSpan) continue;  // kept, or removed by code for the rest of the span
    // Set before building, so a failed build is not retried on each frame of the span. With a span
    // of 1 to 10, a child removed by code at 3 stays away until the playhead has entered a frame
    // outside the span.
    slot.inSpan = true;
    std::unique_ptr<Clip> child = build(runtime_, pl.symbol, pl.name, &pl, pending);
    if (!child) continue;
    child->setPlacementIndex(static_cast<int>(i));
    slot.instance = Handle<DisplayObject>(child.get());
    insertByDepth(std::move(child), pl.depth);
  }
}

void Clip::applyKeyframes() {
  const auto& placements = symbol_->placements;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    DisplayObject* inst = slots_[i].instance.get();
    if (!inst || inst->parent() != this) continue;
    if (placements[i].keys.empty()) continue;
    const Keyframe v = placements[i].lookAt(frame_);
    inst->setPropFromArt(kPropX, v.x);
    inst->setPropFromArt(kPropY, v.y);
    inst->setPropFromArt(kPropScaleX, v.scaleX);
    inst->setPropFromArt(kPropScaleY, v.scaleY);
    inst->setPropFromArt(kPropRotation, v.rotation);
    inst->setPropFromArt(kPropAlpha, v.alpha);
    inst->setPropFromArt(kPropVisible, v.visible ? 1.0 : 0.0);
  }
}

void Clip::runActions(int frame) {
  // Done before the scripts, so a play() in one of them can override the stop.
  if (symbol_->stops.count(frame)) playing_ = false;
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  Handle<Clip> self(this);
  const unsigned entry = entry_;
  // Copy: a script may add scripts. Stop as soon as one moves the playhead or destroys us.
  const std::vector<std::function<void()>> scripts = it->second;
  for (const auto& fn : scripts) {
    // The handle is tested first, since frame_ and entry_ cannot be read once a script has
    // destroyed the clip.
    if (!self || frame_ != frame || entry_ != entry) return;
    fn();
  }
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
  if (frame < 1 || frame > symbol_->totalFrames) {
    debugCheckFailed(symbol_->name + ": frame script for missing frame " + std::to_string(frame));
    return;
  }
  scripts_[frame].push_back(std::move(fn));
}

void Clip::addFrameScript(const std::string& label, std::function<void()> fn) {
  int frame = 0;
  if (resolve(label, frame)) addFrameScript(frame, std::move(fn));
}

bool Clip::resolve(const std::string& label, int& frame) const {
  auto f = symbol_->frameOf(label);
  if (!f) {
    debugCheckFailed(path() + " (" + symbol_->name + "): no frame labelled '" + label + "'");
    return false;
  }
  frame = *f;
  return true;
}

void Clip::goTo(int frame, bool andPlay) {
  if (frame < 1 || frame > symbol_->totalFrames) {
    debugCheckFailed(path() + " (" + symbol_->name + "): no frame " + std::to_string(frame) +
                     " (has " + std::to_string(symbol_->totalFrames) + ")");
    return;
  }
  // Set before the actions run, so a stop on the target frame still wins over gotoAndPlay().
  playing_ = andPlay;
  if (andPlay) runtime_.wakeTicks();
  // Going to the current frame changes only the play state; its scripts do not run again.
  if (frame == frame_) return;
  std::vector<Pending> pending;
  enterFrame(frame, pending);
  // A script may destroy this clip, so no member is touched after this call.
  runPending(pending);
}

void Clip::play() {
  if (playing_) return;
  playing_ = true;
  runtime_.wakeTicks();
}

void Clip::stop() {
  playing_ = false;
}
void Clip::gotoAndStop(int frame) {
  goTo(frame, false);
}
void Clip::gotoAndPlay(int frame) {
  goTo(frame, true);
}

void Clip::gotoAndStop(const std::string& label) {
  int f = 0;
  if (resolve(label, f)) goTo(f, false);
}

void Clip::gotoAndPlay(const std::string& label) {
  int f = 0;
  if (resolve(label, f)) goTo(f, true);
}

void Clip::nextFrame() {
  if (frame_ < symbol_->totalFrames)
    goTo(frame_ + 1, false);
  else
    playing_ = false;
}

void Clip::prevFrame() {
  if (frame_ > 1)
    goTo(frame_ - 1, false);
  else
    playing_ = false;
}

void Clip::advance() {
  if (!playing_) return;
  // Wraps from the last frame to 1: with 5 frames, 4 leads to 5 and 5 to 1. With a single frame
  // next equals frame_, and nothing is entered again.
  const int next = frame_ >= symbol_->totalFrames ? 1 : frame_ + 1;
  if (next == frame_) return;
  std::vector<Pending> pending;
  enterFrame(next, pending);
  runPending(pending);
}

}  // namespace et
