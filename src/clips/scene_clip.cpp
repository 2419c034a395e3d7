/*
 * Gives clip behaviours guarded reach into the running game. Access goes through game() to
 * record(), which is null until the engine is bound; the input lock calls then do nothing,
 * persist() reports, and withRecord() tries once more later. ClickArm keeps a listener id and its
 * object as a pair, set and cleared together.
 */
#include "clips/scene_clip.h"

#include "platform/debug_check.h"
#include "platform/runtime.h"

namespace et::clips {

// The source is emptied so that its destructor's disarm() cannot remove the listener that now
// belongs to this object.
ClickArm::ClickArm(ClickArm&& other) noexcept : obj_(other.obj_), id_(other.id_) {
  other.obj_ = {};
  other.id_ = 0;
}

void ClickArm::arm(DisplayObject& obj, std::function<void()> onClick) {
  // The earlier callback stays in place here and the new onClick is dropped; call disarm() first
  // to change the callback.
  if (armed() && obj_.get() == &obj) return;
  disarm();
  obj.setHandCursor(true);
  obj_ = Handle<DisplayObject>(&obj);
  id_ = obj.on(PointerType::Click, [fn = std::move(onClick)](PointerEvent&) { fn(); });
}

void ClickArm::disarm() {
  if (DisplayObject* o = obj_.get()) o->off(id_);
  obj_ = {};
  id_ = 0;
}

EscapeGame* SceneClip::game() const {
  return engineOf(clip());
}

Gamevar* SceneClip::record() const {
  EscapeGame* g = game();
  return g && g->bound() ? &g->record() : nullptr;
}

void SceneClip::persist(const std::string& flag) {
  EscapeGame* g = game();
  if (!g || !g->bound()) {
    report("cannot set " + flag + ": not inside a running escape game");
    return;
  }
  g->persist(flag);
}

void SceneClip::lockInput() {
  if (Gamevar* r = record()) r->enablefalse();
}

void SceneClip::unlockInput() {
  if (Gamevar* r = record()) r->enabletrue();
}

DisplayObject* SceneClip::need(const std::string& child) const {
  DisplayObject* c = clip().child(child);
  if (!c) report("no child '" + child + "' on frame " + std::to_string(clip().currentFrame()));
  return c;
}

void SceneClip::report(const std::string& problem) const {
  // While it is being built the clip hangs nowhere yet: its own name is all there is.
  std::string where = clip().stage() ? clip().path() : clip().name();
  if (!where.empty() && where.front() == '/') where.erase(0, 1);
  debugCheckFailed(kind_ + " '" + where + "' (" + clip().symbol().name + "): " + problem);
}

void SceneClip::withRecord(int frame, std::function<void(Gamevar&)> step) {
  if (Gamevar* r = record()) {
    step(*r);
    return;
  }
  // The engine finds its record in its own first-frame step, after its children's.
  runtime().clock().delay(lifetime(), 0, [this, frame, step = std::move(step)] {
    // The playhead may have moved on during the delay, and a step meant for a frame already left
    // must not run.
    if (clip().currentFrame() != frame) return;
    if (Gamevar* r = record())
      step(*r);
    else
      report("not inside a running escape game");
  });
}

StoppedClip::StoppedClip(Clip& clip, std::string kind) : SceneClip(clip, std::move(kind)) {
  // The constructor parameter hides the clip() method, hence this->; the lambda captures only the
  // behaviour.
  onFrame(1, [this] { this->clip().stop(); });
}

}  // namespace et::clips
