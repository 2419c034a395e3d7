#pragma once

#include <cstdint>
#include <functional>

#include "platform/geometry.h"
#include "platform/handle.h"

namespace et {

class DisplayObject;

enum class PointerType { Press, Release, Click, Over, Out, Leave };

struct PointerEvent {
  PointerType type = PointerType::Press;
  Handle<DisplayObject> target;         // innermost object that caught the pointer (or the stage)
  Handle<DisplayObject> currentTarget;  // object whose listener runs now
  Point stage;                          // pointer in stage coordinates
  bool stopped = false;

  // Innermost named object on the path from the target up; the target itself if none is named.
  DisplayObject* namedTarget() const;
  void stopPropagation() { stopped = true; }
};

using PointerListener = std::function<void(PointerEvent&)>;
using ListenerId = std::uint64_t;

}  // namespace et
