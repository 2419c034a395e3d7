/*
 * Implements the display tree: ownership of children, transforms, bounds, pointer listeners and
 * the record of what must be repainted. Property and shape changes end in touch or touchBelow,
 * which mark the object and its ancestors so that a painter can find the changed branches from the
 * root. Objects that leave or change their place in the order hand their last painted area to the
 * stage instead, since their new state no longer tells where they were. Coordinates and bounds are
 * computed on demand by walking parent links or children, so nothing derived from a transform is
 * cached here.
 */
#include "platform/display_object.h"

#include <algorithm>

#include "platform/stage.h"

namespace et {

DisplayObject::DisplayObject() {
  slot_ = ObjectSlots::acquire(this, generation_);
}

DisplayObject::DisplayObject(std::string name) : DisplayObject() {
  name_ = std::move(name);
}

DisplayObject::~DisplayObject() {
  // Handles go dark before the children die, so nothing reaches a half-destroyed subtree.
  ObjectSlots::release(slot_);
  // Children die from last to first, each taken out of the list and cut from its parent first, so
  // its destructor can't walk up into this half-destroyed object.
  while (!children_.empty()) {
    std::unique_ptr<DisplayObject> last = std::move(children_.back());
    children_.pop_back();
    last->parent_ = nullptr;
  }
  markChanged();
}

double DisplayObject::prop(Prop p) const {
  switch (p) {
    case kPropX:
      return x_;
    case kPropY:
      return y_;
    case kPropScaleX:
      return scaleX_;
    case kPropScaleY:
      return scaleY_;
    case kPropRotation:
      return rotation_;
    case kPropAlpha:
      return alpha_;
    case kPropVisible:
      return visible_ ? 1.0 : 0.0;
  }
  return 0;
}

void DisplayObject::setRaw(Prop p, double v) {
  // Writing the current value costs no repaint, which matters for timelines that set the same
  // values again.
  if (prop(p) == v) return;
  switch (p) {
    case kPropX:
      x_ = v;
      break;
    case kPropY:
      y_ = v;
      break;
    case kPropScaleX:
      scaleX_ = v;
      break;
    case kPropScaleY:
      scaleY_ = v;
      break;
    case kPropRotation:
      rotation_ = v;
      break;
    case kPropAlpha:
      alpha_ = v;
      break;
    case kPropVisible:
      visible_ = v != 0.0;
      break;
  }
  touch();
}

void DisplayObject::touch() {
  paint_.lookChanged = true;
  // The in-place shape records hold only while nothing else changed; a full look change replaces
  // them.
  paint_.replaced.clear();
  touchBelow();
}

void DisplayObject::touchBelow() {
  markChanged();
  paint_.belowChanged = true;
  // Stops at the first ancestor already marked, relying on everything above it being marked too.
  // This object's own mark is not tested, because a new child starts marked while the parent it
  // joins may not be.
  for (DisplayObject* o = parent_; o && !o->paint_.belowChanged; o = o->parent_)
    o->paint_.belowChanged = true;
}

// Uses the area from the last painting, so it must run before the child's paint state is reset.
// Without a stage there is nothing to repaint.
void DisplayObject::leftBehind(const DisplayObject& child) {
  if (Stage* s = stage()) s->addDamage(child.paint_.painted);
}

void DisplayObject::setProp(Prop p, double value) {
  // Ownership is taken even when the value stays the same, so the timeline can't change the
  // property afterwards.
  codeOwned_ = static_cast<std::uint8_t>(codeOwned_ | p);
  setRaw(p, value);
}

void DisplayObject::setPropFromArt(Prop p, double value) {
  if (!codeOwns(p)) setRaw(p, value);
}

void DisplayObject::setGraphics(std::vector<Shape> g) {
  if (g == graphics_) return;
  // Shapes changed in place (a text, a colour) repaint only where they were and are.
  if (!paint_.lookChanged && g.size() == graphics_.size()) {
    for (std::size_t i = 0; i < g.size(); ++i) {
      if (g[i] == graphics_[i]) continue;
      // Only the first replaced version is kept, as that is the one on screen: if a shape goes
      // from A to B to C between two paintings, the record stays A.
      const bool known = std::any_of(paint_.replaced.begin(), paint_.replaced.end(),
                                     [i](const auto& r) { return r.first == i; });
      if (!known) paint_.replaced.emplace_back(i, std::move(graphics_[i]));
    }
    graphics_ = std::move(g);
    paint_.shapesChanged = true;
    touchBelow();
    return;
  }
  // A different number of shapes, or a look already marked as changed, repaints the object as a
  // whole.
  graphics_ = std::move(g);
  paint_.shapesChanged = true;
  touch();
}

void DisplayObject::addShape(Shape s) {
  graphics_.push_back(std::move(s));
  paint_.shapesChanged = true;
  touch();
}

DisplayObject* DisplayObject::addChild(std::unique_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), children_.size());
}

DisplayObject* DisplayObject::addChildAt(std::unique_ptr<DisplayObject> child, std::size_t index) {
  if (!child) return nullptr;
  if (child->parent_) {
    // Moving an object that another parent still owns would leave that parent dangling.
    return nullptr;
  }
  DisplayObject* raw = child.get();
  raw->parent_ = this;
  // An index past the end appends.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  // Runs once the parent link is set, so that the marks reach the new ancestors.
  raw->touch();
  return raw;
}

// Returns null when the object is not a direct child. Otherwise the caller becomes the owner, and
// dropping the result destroys the object.
std::unique_ptr<DisplayObject> DisplayObject::removeChild(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<DisplayObject> out = std::move(*it);
  leftBehind(*out);
  children_.erase(it);
  out->parent_ = nullptr;
  // Back to the state of a new object, so adding it again paints it in full and no area from its
  // old place is carried along.
  out->paint_ = PaintState{};
  markChanged();
  return out;
}

void DisplayObject::destroyChild(DisplayObject* child) {
  removeChild(child).reset();
}

void DisplayObject::raiseToTop(DisplayObject* child) {
  setChildIndex(child, children_.size());
}

void DisplayObject::setChildIndex(DisplayObject* child, std::size_t index) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // Its old place in the painting order is left as a removed object's is: what was painted
  // before it may have been kept.
  leftBehind(*child);
  std::unique_ptr<DisplayObject> keep = std::move(*it);
  children_.erase(it);
  // The index counts positions after the child is taken out: with A, B, C, moving A to 2 gives B,
  // C, A. An index of 3, as raiseToTop would pass here, is clamped to 2 with the same result.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
  child->touch();
}

std::size_t DisplayObject::childIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return i;
  // The child count stands for "not found", so callers must compare before using it as an index.
  return children_.size();
}

DisplayObject* DisplayObject::child(const std::string& childName) const {
  for (const auto& c : children_)
    if (c->name_ == childName) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "a//b" and "a/b/" both resolve like "a/b", and an empty path gives
// this object itself. The first missing name ends the walk with null.
DisplayObject* DisplayObject::find(const std::string& path) const {
  const DisplayObject* cur = this;
  std::size_t start = 0;
  while (cur && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) cur = cur->child(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<DisplayObject*>(cur);
}

// The root's own name is left out, so the result can be passed to find on the root; it leads back
// here if no earlier sibling on the way shares a name. For the root it is empty.
std::string DisplayObject::path() const {
  std::string out;
  for (const DisplayObject* o = this; o && o->parent_; o = o->parent_)
    out = out.empty() ? o->name_ : o->name_ + "/" + out;
  return out;
}

bool DisplayObject::isAncestorOf(const DisplayObject* other) const {
  for (const DisplayObject* o = other ? other->parent_ : nullptr; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  // A detached tree has some other object at its root, so the cast gives null.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

Matrix DisplayObject::localMatrix() const {
  return Matrix::fromProps(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::globalMatrix() const {
  Matrix m = localMatrix();
  // Each parent goes on the left, so a point passes through the innermost transform first.
  for (const DisplayObject* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const {
  return globalMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
  return globalMatrix().inverse().apply(p);
}

Bounds DisplayObject::ownLocalBounds() const {
  Bounds b;
  for (const Shape& s : graphics_) b.include(s.localBounds());
  return b;
}

namespace {
// The matrix passed in already includes the object's own transform, and its choice sets the
// coordinates of the result: the local matrix gives the parent's, the global one the stage's.
void collectBounds(const DisplayObject& o, const Matrix& m, Bounds& out) {
  out.include(m.apply(o.ownLocalBounds()));
  for (const auto& c : o.children()) collectBounds(*c, m * c->localMatrix(), out);
}
void collectDrawnBounds(const DisplayObject& o, const Matrix& m, Bounds& out) {
  // A hidden object drops its whole subtree. This applies to the starting object too, but hidden
  // ancestors above it are not looked at.
  if (!o.visible()) return;
  for (const Shape& s : o.graphics()) out.include(m.apply(s.drawnBounds()));
  for (const auto& c : o.children()) collectDrawnBounds(*c, m * c->localMatrix(), out);
}
}  // namespace

Bounds DisplayObject::globalDrawnBounds() const {
  Bounds b;
  collectDrawnBounds(*this, globalMatrix(), b);
  return b;
}

Bounds DisplayObject::boundsInParent() const {
  Bounds b;
  collectBounds(*this, localMatrix(), b);
  return b;
}

Bounds DisplayObject::globalBounds() const {
  Bounds b;
  collectBounds(*this, globalMatrix(), b);
  return b;
}

Point DisplayObject::pointer() const {
  Stage* s = stage();
  if (!s) return {};
  return globalToLocal(s->pointerPosition());
}

ListenerId DisplayObject::on(PointerType type, PointerListener fn) {
  // The counter is shared by all objects, so an id from one object matches no listener on another.
  const ListenerId id = nextListenerId_++;
  listeners_.push_back({id, type, std::move(fn)});
  return id;
}

void DisplayObject::off(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DisplayObject::offAll(PointerType type) {
  std::erase_if(listeners_, [type](const Listener& l) { return l.type == type; });
}

bool DisplayObject::hasListeners(PointerType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [type](const Listener& l) { return l.type == type; });
}

// Listeners added during the run wait for the next event, and those removed before their turn are
// skipped. The stopped flag is not read here, so the remaining listeners of this object still run
// after a stop.
void DisplayObject::dispatch(PointerEvent& e) {
  // Listeners may add or remove listeners, or destroy this object: run from a snapshot of ids
  // and look each one up again before calling it.
  std::vector<ListenerId> ids;
  for (const Listener& l : listeners_)
    if (l.type == e.type) ids.push_back(l.id);
  Handle<DisplayObject> self(this);
  for (ListenerId id : ids) {
    // Checked before the list is touched again, since the previous listener may have destroyed
    // this object and its list with it.
    if (!self) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    PointerListener fn = it->fn;  // the listener may remove itself while running
    e.currentTarget = self;
    fn(e);
  }
}

}  // namespace et
