/*
 * Drives clips and tweens from ticks on the clock and sends pointer input through the same queue.
 * A tick schedules its successor while something still plays; otherwise the chain stops until
 * wakeTicks() starts it again.
 */
#include "platform/runtime.h"

#include <cmath>

namespace et {
namespace {
// Worked out from the index each time, so rounding does not add up: tick 1 is at 41,667 us, tick 2
// at 83,333 and tick 24 at exactly 1,000,000.
std::int64_t tickTimeUs(std::uint64_t index) {
  return static_cast<std::int64_t>(
      std::llround(static_cast<double>(index) * 1e6 / Runtime::kFramesPerSecond));
}

// Lists children before their parent, as handles because advancing one clip can destroy another.
void collectPlaying(DisplayObject& o, std::vector<Handle<Clip>>& out) {
  for (const auto& c : o.children()) collectPlaying(*c, out);
  if (Clip* clip = o.asClip(); clip && clip->playing()) out.emplace_back(clip);
}

bool anyPlaying(const DisplayObject& o) {
  for (const auto& c : o.children()) {
    // A clip with a single frame does not keep the ticks going by itself.
    if (Clip* clip = c->asClip(); clip && clip->playing() && clip->totalFrames() > 1) return true;
    if (anyPlaying(*c)) return true;
  }
  return false;
}
}  // namespace

Runtime::Runtime(std::uint64_t seed)
    : tweens_(clock_, [this] { wakeTicks(); }),
      random_(std::make_unique<SeededRandom>(seed)),
      stage_(std::make_unique<Stage>(*this)) {}

Runtime::~Runtime() {
  // Tear the tree down while the clock and library still exist for behaviours' destructors.
  stage_.reset();
}

Clip* Runtime::createChild(DisplayObject& parent, const std::string& symbol, std::string name) {
  std::vector<Clip::Pending> pending;
  std::unique_ptr<Clip> clip = Clip::build(*this, symbol, std::move(name), nullptr, pending);
  if (!clip) return nullptr;
  Clip* raw = clip.get();
  parent.addChild(std::move(clip));
  // Runs once the clip hangs under its parent, so its actions can reach the tree around it.
  Clip::runPending(pending);
  return raw;
}

Clip* Runtime::setRoot(const std::string& symbol) {
  while (stage_->numChildren() > 0) stage_->destroyChild(stage_->children().back().get());
  Clip* root = createChild(*stage_, symbol, symbol);
  return root;
}

void Runtime::post(std::function<void()> fn) {
  clock_.post(std::move(fn));
  clock_.advanceToUs(clock_.nowUs());
}

void Runtime::pointerPress(Point p) {
  post([this, p] { stage_->handlePress(p); });
}
void Runtime::pointerRelease(Point p) {
  post([this, p] { stage_->handleRelease(p); });
}
void Runtime::pointerMove(Point p) {
  post([this, p] { stage_->handleMove(p); });
}
void Runtime::pointerLeave() {
  post([this] { stage_->handleLeave(); });
}

void Runtime::wakeTicks() {
  if (!tickScheduled_) scheduleTick();
}

// A tick due exactly now is skipped as well. Waking at 100,000 us passes tick 2 and picks tick 3,
// at 125,000.
void Runtime::scheduleTick() {
  // Ticks sit on a fixed 24 fps grid from the clock's start, so sleeping never shifts them.
  const std::int64_t now = clock_.nowUs();
  while (tickTimeUs(tickCount_) <= now) ++tickCount_;
  tickScheduled_ = true;
  clock_.atUs(tickTimeUs(tickCount_), [this] { tick(); });
}

bool Runtime::anythingPlaying() const {
  return anyPlaying(*stage_) || tweens_.active();
}

void Runtime::tick() {
  // Cleared first, so that wakeTicks() called during this tick can schedule the next one.
  tickScheduled_ = false;
  std::vector<Handle<Clip>> playing;
  collectPlaying(*stage_, playing);
  for (auto& h : playing) {
    Clip* c = h.get();
    // Checked again because clips advanced earlier in this loop may have destroyed, stopped or
    // detached this one.
    if (c && c->playing() && c->stage() == stage_.get()) c->advance();
  }
  tweens_.update();
  // A clip that started playing during this tick has already asked for the next one.
  if (!tickScheduled_ && anythingPlaying()) scheduleTick();
}

}  // namespace et
