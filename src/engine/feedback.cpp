#include <array>

#include "engine/escape_game.h"
#include "platform/runtime.h"

namespace et {
namespace {

// A head-shake: quick turns either way, dying out, back to upright. Rotation only, so the
// item's home and its overlaps with targets never move.
constexpr std::array<double, 5> kShakeTurns = {-14, 11, -7, 3, 0};
constexpr double kShakeStep = 0.055;

void shakeFrom(Runtime& rt, const Handle<DisplayObject>& item, std::size_t step,
               const Lifetime& owner) {
  DisplayObject* it = item.get();
  if (!it || step >= kShakeTurns.size()) return;
  TweenTo to;
  to.rotation = kShakeTurns[step];
  rt.tweens().to(
      *it, kShakeStep, to, [&rt, item, step, &owner] { shakeFrom(rt, item, step + 1, owner); },
      Ease::Linear, &owner);
}

}  // namespace

void EscapeGame::refuseDrop(DisplayObject& item) {
  playsound("nosnd");
  shakeFrom(runtime(), Handle<DisplayObject>(&item), 0, lifetime());
}

DisplayObject* EscapeGame::sceneObjectOf(DisplayObject* obj) const {
  for (DisplayObject* o = obj; o; o = o->parent())
    if (o->parent() == &clip()) return o;
  return nullptr;
}

bool EscapeGame::dropLandsOnSomething(DisplayObject& item) {
  Stage& stage = runtime().stage();
  // Under the item, not the item itself.
  const bool wasVisible = item.visible();
  item.setVisible(false);
  DisplayObject* hit = stage.hitTest(stage.pointerPosition());
  item.setVisible(wasVisible);
  DisplayObject* obj = sceneObjectOf(hit);
  // Named placed clips are the scene's objects, its popups and the window; the room behind
  // them is unnamed.
  return obj && obj != panel_.object() && !obj->name().empty() && obj->asClip();
}

// An object wants its item while it stands on its first frame, as the item rules see it.
bool EscapeGame::stillWantsItem(const std::string& object) const {
  DisplayObject* o = clip().child(object);
  const Clip* c = o ? o->asClip() : nullptr;
  return c && c->currentFrame() == 1;
}

void EscapeGame::sayWhatItWants(PointerEvent& e) {
  if (!bound()) return;
  DisplayObject* obj = sceneObjectOf(e.target.get());
  if (!obj || obj->name().empty()) return;
  const std::string& line = data_->text.needsItemCaption(clip().currentLabel(), obj->name());
  if (line.empty() || zoomsvar || !windowClosed() || !stillWantsItem(obj->name())) return;
  caption_.show(runtime(), clip(), line, {e.stage, Caption::Side::Above});
}

void EscapeGame::say(const std::string& line) {
  if (!bound() || line.empty()) return;
  caption_.show(runtime(), clip(), line,
                {runtime().stage().pointerPosition(), Caption::Side::Above});
}

void EscapeGame::pressBox(PointerEvent& e) {
  DisplayObject* box = e.target.get();
  if (!box || box->parent() != panel_.object() || box->name().rfind("box", 0) != 0) return;
  const Bounds b = box->globalBounds();
  for (const std::string& name : panel_.collectArr) {
    DisplayObject* it = panel_.child(name);
    if (!it || !it->visible()) continue;
    const Point c = it->globalBounds().centre();
    if (c.x < b.left || c.x > b.right || c.y < b.top || c.y > b.bottom) continue;
    PointerEvent onItem = e;
    onItem.currentTarget = Handle<DisplayObject>(it);
    downFun(onItem);
    return;
  }
}

void EscapeGame::markWhatWantsItems() {
  // Pressable while they want an item, so a press there is answered rather than passed to a
  // neighbour within reach.
  const std::string& scene = clip().currentLabel();
  for (const auto& [key, line] : data_->text.needsItem)
    if (key.first == scene)
      if (DisplayObject* o = clip().child(key.second); o && stillWantsItem(key.second))
        o->setHandCursor(true);
}

}  // namespace et
