#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display_object.h"
#include "platform/handle.h"

namespace et {

// Listeners on children that are re-armed on every entry of a frame: arming an object again
// replaces its earlier listener, so a child kept across frames never reacts twice.
class Arming {
 public:
  void arm(DisplayObject& obj, PointerType type, std::function<void()> fn);
  void disarm(DisplayObject& obj);
  // Disarms the holder's child `name` (if placed) and takes its hand cursor away: art may keep a
  // hotspot on a look where it must no longer answer.
  void disarmChild(DisplayObject& holder, const std::string& name);

 private:
  std::vector<std::pair<Handle<DisplayObject>, ListenerId>> armed_;
};

}  // namespace et
