/*
 * Turns pointer positions into events on the display tree. Each handler stores the pointer first,
 * moves any dragged object, then searches the tree for what lies under the point and sends events
 * up from there through the parents. Hover, press and drag targets are kept as handles between
 * calls, because listeners may destroy objects while an event is under way. Presses and releases
 * use a more forgiving search than hovering does.
 */
#include "platform/stage.h"

#include <cmath>
#include <vector>

#include "platform/runtime.h"

namespace et {
namespace {

// An object scaled to zero on either axis covers no area, so it is left out together with its
// children.
bool shown(const DisplayObject& o) {
  return o.visible() && o.scaleX() != 0 && o.scaleY() != 0;
}

// Whether the subtree's drawn geometry covers `p` (mouse flags ignored): what a parent with
// mouseChildren off catches for its children.
bool geometryHit(const DisplayObject& o, const Matrix& m, Point p) {
  if (!shown(o)) return false;
  if (!o.graphics().empty() && m.invertible()) {
    const Point local = m.inverse().apply(p);
    for (const Shape& s : o.graphics())
      if (s.contains(local)) return true;
  }
  for (const auto& c : o.children())
    if (geometryHit(*c, m * c->localMatrix(), p)) return true;
  return false;
}

// Finds the object that takes the pointer at p, with m mapping o's own coordinates to the stage.
// Children are tried from last to first, so the later of two overlapping siblings wins, and o's
// own box and shapes count only when no child was hit. With mouseChildren off, a hit on a
// descendant's shapes is credited to o itself.
DisplayObject* hit(DisplayObject& o, const Matrix& m, Point p) {
  if (!shown(o)) return nullptr;
  if (!o.mouseEnabled() && !o.mouseChildren()) return nullptr;
  const bool inBox = o.catchesBox() && o.mouseEnabled() && o.globalDrawnBounds().contains(p);
  if (!o.mouseChildren()) return inBox || geometryHit(o, m, p) ? &o : nullptr;
  const auto& kids = o.children();
  for (std::size_t i = kids.size(); i-- > 0;) {
    DisplayObject& c = *kids[i];
    if (DisplayObject* h = hit(c, m * c.localMatrix(), p)) return h;
  }
  if (inBox) return &o;
  if (o.mouseEnabled() && !o.graphics().empty() && m.invertible()) {
    const Point local = m.inverse().apply(p);
    for (const Shape& s : o.graphics())
      if (s.contains(local)) return &o;
  }
  return nullptr;
}

// An object inside a pressable parent counts as pressable. The walk stops short of the stage, so a
// hand cursor set there does not make everything pressable.
bool pressable(const DisplayObject* o, const DisplayObject* stage) {
  for (; o && o != stage; o = o->parent())
    if (o->handCursor()) return true;
  return false;
}

}  // namespace

// Falls back to the stage, so the result is not null even over empty ground.
DisplayObject* Stage::hitTest(Point p) {
  for (std::size_t i = children().size(); i-- > 0;) {
    DisplayObject& c = *children()[i];
    if (DisplayObject* h = hit(c, c.localMatrix(), p)) return h;
  }
  return this;
}

// An exact hit on something pressable wins at once. Otherwise nearby points are probed, and if
// none finds a pressable object the exact hit is returned after all. With r = 2 and k = 4 the
// angle is a quarter turn, so the probe lies at (p.x, p.y + 2).
DisplayObject* Stage::pressTarget(Point p) {
  DisplayObject* t = hitTest(p);
  if (pressable(t, this)) return t;
  // Rings outwards, 2 px apart, 16 directions each: the first pressable found is the nearest
  // to within a ring.
  constexpr int kDirections = 16;
  constexpr double kPi = 3.14159265358979323846;
  for (double r = 2; r <= kReach; r += 2) {
    for (int k = 0; k < kDirections; ++k) {
      const double a = 2 * kPi * k / kDirections;
      const Point q{p.x + r * std::cos(a), p.y + r * std::sin(a)};
      if (q.x < 0 || q.y < 0 || q.x > kWidth || q.y > kHeight) continue;
      if (DisplayObject* h = hitTest(q); pressable(h, this)) return h;
    }
  }
  return t;
}

void Stage::dispatchTo(DisplayObject* target, PointerType type) {
  if (!target) return;
  PointerEvent e;
  e.type = type;
  e.target = Handle<DisplayObject>(target);
  e.stage = pointer_;
  // The path is fixed before anyone runs, so a listener that reparents or destroys cannot
  // redirect the bubble; dead objects on it are skipped.
  std::vector<Handle<DisplayObject>> path;
  for (DisplayObject* o = target; o; o = o->parent()) path.emplace_back(o);
  // A target detached from the tree has a chain that does not end at the stage, which is added so
  // its listeners still hear the event.
  if (path.back().get() != this) path.emplace_back(this);
  for (auto& h : path) {
    if (e.stopped) break;
    if (DisplayObject* o = h.get()) o->dispatch(e);
  }
}

void Stage::followDrag() {
  DisplayObject* d = drag_.get();
  if (!d) return;
  Point local = pointer_;
  if (DisplayObject* parent = d->parent()) local = parent->globalToLocal(pointer_);
  d->setPosition(local.x + dragOffset_.x, local.y + dragOffset_.y);
}

void Stage::updateHover() {
  DisplayObject* now = inside_ ? hitTest(pointer_) : nullptr;
  if (now == this) now = nullptr;
  DisplayObject* before = hover_.get();
  if (now == before) return;
  // Stored before the events go out, so listeners already see the new hover target. The handle is
  // tested again before Over because an Out listener may have destroyed that object.
  hover_ = Handle<DisplayObject>(now);
  if (before) dispatchTo(before, PointerType::Out);
  if (now && hover_) dispatchTo(now, PointerType::Over);
}

void Stage::handlePress(Point p) {
  pointer_ = p;
  inside_ = true;
  followDrag();
  DisplayObject* t = pressTarget(p);
  pressTarget_ = Handle<DisplayObject>(t);
  dispatchTo(t, PointerType::Press);
  updateHover();
}

void Stage::handleRelease(Point p) {
  pointer_ = p;
  inside_ = true;
  followDrag();
  DisplayObject* t = pressTarget(p);
  Handle<DisplayObject> releaseTarget(t);
  // Compared and cleared before Release is sent, so its listeners cannot alter the outcome. Click
  // follows only if the target also survives Release.
  const bool sameAsPress = pressTarget_ && pressTarget_ == releaseTarget;
  pressTarget_ = {};
  dispatchTo(t, PointerType::Release);
  if (sameAsPress && releaseTarget) dispatchTo(releaseTarget.get(), PointerType::Click);
  updateHover();
}

void Stage::handleMove(Point p) {
  pointer_ = p;
  inside_ = true;
  followDrag();
  updateHover();
}

void Stage::handleLeave() {
  inside_ = false;
  // With inside_ false the hover target becomes null, so the object last hovered gets its Out
  // before the stage gets Leave.
  updateHover();
  PointerEvent e;
  e.type = PointerType::Leave;
  e.target = Handle<DisplayObject>(this);
  e.stage = pointer_;
  dispatch(e);
}

bool Stage::wantsHandCursor() {
  for (DisplayObject* o = hover_.get(); o; o = o->parent())
    if (o->handCursor()) return true;
  return false;
}

// Keeps the gap between object and pointer in the parent's coordinates, so the object does not
// jump to the pointer. With x at 100 and the pointer at 130 the offset is -30, and moving the
// pointer to 150 puts x at 120.
void Stage::startDrag(DisplayObject& obj) {
  drag_ = Handle<DisplayObject>(&obj);
  Point local = pointer_;
  if (DisplayObject* parent = obj.parent()) local = parent->globalToLocal(pointer_);
  dragOffset_ = {obj.x() - local.x, obj.y() - local.y};
}

void Stage::stopDrag() {
  drag_ = {};
}

// Compares bounding boxes, not shapes, so two discs can overlap here while only the corners of
// their boxes cross.
bool overlaps(const DisplayObject& a, const DisplayObject& b) {
  return a.globalBounds().overlaps(b.globalBounds());
}

}  // namespace et
