#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/handle.h"
#include "platform/lifetime.h"

namespace et {

class Stage;
class Clip;

// Transform properties; a bit per property records that code has taken it over from the timeline.
enum Prop : std::uint8_t {
  kPropX = 1 << 0,
  kPropY = 1 << 1,
  kPropScaleX = 1 << 2,
  kPropScaleY = 1 << 3,
  kPropRotation = 1 << 4,
  kPropAlpha = 1 << 5,
  kPropVisible = 1 << 6,
};

class DisplayObject {
 public:
  DisplayObject();
  explicit DisplayObject(std::string name);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Transform and look. Setters are "code" writes: the timeline stops driving that property.
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v) { setProp(kPropX, v); }
  void setY(double v) { setProp(kPropY, v); }
  void setScaleX(double v) { setProp(kPropScaleX, v); }
  void setScaleY(double v) { setProp(kPropScaleY, v); }
  void setRotation(double v) { setProp(kPropRotation, v); }
  void setAlpha(double v) { setProp(kPropAlpha, v); }
  void setVisible(bool v) { setProp(kPropVisible, v ? 1.0 : 0.0); }
  void setPosition(double px, double py) {
    setX(px);
    setY(py);
  }
  void setScale(double s) {
    setScaleX(s);
    setScaleY(s);
  }
  double prop(Prop p) const;
  void setProp(Prop p, double value);
  // Timeline write: leaves properties code has taken over alone.
  void setPropFromArt(Prop p, double value);
  bool codeOwns(Prop p) const { return (codeOwned_ & p) != 0; }

  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  bool handCursor() const { return handCursor_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  void setHandCursor(bool v) { handCursor_ = v; }
  // Caught anywhere in its bounding box, not only on its painted pixels (whatever lies above
  // it still wins where that is painted).
  bool catchesBox() const { return catchesBox_; }
  void setCatchesBox(bool v) { catchesBox_ = v; }

  const std::vector<Shape>& graphics() const { return graphics_; }
  void setGraphics(std::vector<Shape> g);
  void addShape(Shape s);

  // Tree. The parent owns its children.
  DisplayObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }
  DisplayObject* addChild(std::unique_ptr<DisplayObject> child);
  DisplayObject* addChildAt(std::unique_ptr<DisplayObject> child, std::size_t index);
  // Detaches and returns the child; its owner decides whether it lives on.
  std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
  // Removes and destroys; a timeline child stays away for the rest of its placement's span.
  void destroyChild(DisplayObject* child);
  void raiseToTop(DisplayObject* child);
  void setChildIndex(DisplayObject* child, std::size_t index);
  std::size_t childIndex(const DisplayObject* child) const;
  DisplayObject* child(const std::string& childName) const;  // first child with that name
  template <typename T>
  T* childAs(const std::string& childName) const {
    return dynamic_cast<T*>(child(childName));
  }
  // Resolves "a/b/c" through instance names.
  DisplayObject* find(const std::string& path) const;
  std::string path() const;  // names from the stage down, joined by '/'
  bool isAncestorOf(const DisplayObject* other) const;
  Stage* stage() const;  // the stage this object is attached to, or null

  // Coordinates.
  Matrix localMatrix() const;
  Matrix globalMatrix() const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Graphics and every child, hidden ones included, in stage coordinates.
  Bounds globalBounds() const;
  Bounds ownLocalBounds() const;
  // As globalBounds, counting the outlines drawn outside shapes' boxes, hidden children left out.
  Bounds globalDrawnBounds() const;
  // Graphics and every child in the parent's coordinates (what the object spans where it sits).
  Bounds boundsInParent() const;
  // The pointer's position in this object's coordinates (origin if not attached).
  Point pointer() const;

  // Pointer listeners; ids stay valid until removed or the object dies.
  ListenerId on(PointerType type, PointerListener fn);
  void off(ListenerId id);
  void offAll(PointerType type);
  bool hasListeners(PointerType type) const;
  void dispatch(PointerEvent& e);

  Handle<DisplayObject> handle() { return Handle<DisplayObject>(this); }
  const Lifetime& lifetime() const { return lifetime_; }

  virtual Clip* asClip() { return nullptr; }

  // Placement bookkeeping for timeline children (-1: added by code).
  int placementIndex() const { return placementIndex_; }
  void setPlacementIndex(int i) { placementIndex_ = i; }

  // Raised on every change that can alter what is drawn; render-on-demand compares it.
  static std::uint64_t changeSerial() { return changeSerial_; }
  static void markChanged() { ++changeSerial_; }

  // Damage bookkeeping for the painter. `lookChanged`: this object's own graphics, a property or
  // its place among its siblings changed since it was last painted (a new object starts so);
  // `belowChanged`: something in its subtree did. `painted` is what the subtree covered, in
  // stage coordinates, when it was last painted.
  // `replaced`: shapes of its own graphics changed in place since then, by index, with the
  // version that was painted (only while nothing else about the object changed).
  struct PaintState {
    Bounds painted;
    std::vector<Bounds> shapes;  // each own shape's part of `painted`
    bool lookChanged = true;
    bool belowChanged = true;
    std::vector<std::pair<std::size_t, Shape>> replaced;
    // Everything painting the object's own shapes takes (shapes, matrices, alpha), as
    // DamageTracker::collect last saw it; equal digests paint equal pixels. The shapes' part
    // is kept apart and taken again only after they change.
    PaintDigest digest;
    PaintDigest shapesDigest;
    bool shapesChanged = true;
    // The tiles of the painter's grid of `cols` x `rows` that its own shapes come near: columns
    // left..right, rows top..bottom (none when left > right). Found by the painter when it
    // needs them and kept until the object is painted again.
    struct TileSpan {
      int left = 0, top = 0, right = -1, bottom = -1;
      int cols = 0, rows = 0;
    };
    mutable TileSpan near;
  };
  PaintState& paintState() { return paint_; }
  const PaintState& paintState() const { return paint_; }

 private:
  friend class ObjectSlots;
  template <typename T>
  friend class Handle;

  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool mouseChildren_ = true;
  bool handCursor_ = false;
  bool catchesBox_ = false;
  std::uint8_t codeOwned_ = 0;
  int placementIndex_ = -1;
  std::vector<Shape> graphics_;
  DisplayObject* parent_ = nullptr;
  std::vector<std::unique_ptr<DisplayObject>> children_;
  struct Listener {
    ListenerId id;
    PointerType type;
    PointerListener fn;
  };
  std::vector<Listener> listeners_;
  Lifetime lifetime_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;

  void setRaw(Prop p, double value);
  // Marks this object's look changed and tells its ancestors.
  void touch();
  // Tells the ancestors (and this object) that something at or below it needs a look.
  void touchBelow();
  // A child leaving the painted tree leaves its old area to repaint.
  void leftBehind(const DisplayObject& child);
  PaintState paint_;

  static inline std::uint64_t changeSerial_ = 1;
  static inline ListenerId nextListenerId_ = 1;
};

template <typename T>
Handle<T>::Handle(T* obj) {
  if (obj) {
    slot_ = static_cast<const DisplayObject*>(obj)->slot_;
    generation_ = static_cast<const DisplayObject*>(obj)->generation_;
  }
}

template <typename T>
T* Handle<T>::get() const {
  if (generation_ == 0) return nullptr;
  return static_cast<T*>(ObjectSlots::lookup(slot_, generation_));
}

template <typename T>
template <typename U>
Handle<U> Handle<T>::as() const {
  Handle<U> h;
  if (dynamic_cast<U*>(static_cast<DisplayObject*>(get()))) {
    h.slot_ = slot_;
    h.generation_ = generation_;
  }
  return h;
}

}  // namespace et
