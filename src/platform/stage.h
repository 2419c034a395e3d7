#pragma once

#include <vector>

#include "platform/display_object.h"

namespace et {

class Runtime;

// Root of the display tree; turns raw pointer input into display events.
class Stage final : public DisplayObject {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 480;

  explicit Stage(Runtime& runtime) : DisplayObject("stage"), runtime_(runtime) {}
  Runtime& runtime() const { return runtime_; }

  // Raw input in stage coordinates. Each runs as one event turn; front ends post them to the
  // clock (Runtime::pointer*) rather than calling these directly.
  void handlePress(Point p);
  void handleRelease(Point p);
  void handleMove(Point p);
  void handleLeave();

  // Innermost object that catches the pointer at `p`; this stage if none does.
  DisplayObject* hitTest(Point p);
  // How far (stage pixels) a press or release that catches nothing pressable reaches for the
  // nearest thing that is: about 2 mm, a fingertip's aim, on a 6-inch phone showing the stage.
  static constexpr double kReach = 12;
  // The target of a press or release at `p`: what it hits when that is pressable (asks for the
  // hand cursor, itself or through an ancestor), else the nearest pressable object within
  // kReach, else what it hits.
  DisplayObject* pressTarget(Point p);
  Point pointerPosition() const { return pointer_; }
  bool pointerInside() const { return inside_; }
  // True when the pointer rests over an object that asks for the hand cursor.
  bool wantsHandCursor();

  // The object follows the pointer, keeping its offset from it at this moment.
  void startDrag(DisplayObject& obj);
  void stopDrag();
  DisplayObject* dragging() const { return drag_.get(); }

  // Areas, in stage coordinates, left by objects that have gone since the last paint; the
  // painter takes them.
  void addDamage(const Bounds& b) {
    if (!b.empty()) damage_.push_back(b);
  }
  std::vector<Bounds> takeDamage() { return std::move(damage_); }

 private:
  void dispatchTo(DisplayObject* target, PointerType type);
  void updateHover();
  void followDrag();

  Runtime& runtime_;
  Point pointer_;
  bool inside_ = false;
  Handle<DisplayObject> pressTarget_;
  Handle<DisplayObject> hover_;
  Handle<DisplayObject> drag_;
  Point dragOffset_;
  std::vector<Bounds> damage_;
};

// Bounding-box overlap in stage coordinates, hidden objects included.
bool overlaps(const DisplayObject& a, const DisplayObject& b);

}  // namespace et
