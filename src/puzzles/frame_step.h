#pragma once

#include <string>

#include "platform/clip.h"

namespace et {

// A move of a clip's playhead, written "playFrom 3" or "stopAt 2" (a label also serves).
struct FrameStep {
  enum class Kind { None, PlayFrom, StopAt };
  Kind kind = Kind::None;
  int frame = 0;
  std::string label;
  static FrameStep parse(const std::string& text, const std::string& owner);
  explicit operator bool() const { return kind != Kind::None; }
  void applyTo(Clip& clip) const;
};

}  // namespace et
