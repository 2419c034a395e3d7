#pragma once

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/painter.h"
#include "platform/stage.h"

namespace et {

// Finds what must be repainted since the last frame: the old and the new area of every object
// whose look changed (a property, its graphics, its place among its siblings, or being new),
// and the area of every object that left the tree. Objects keep their painted area in their
// PaintState, so an untouched subtree costs nothing to skip.
class DamageTracker {
 public:
  // More rectangles than this are merged into their common box.
  static constexpr std::size_t kMaxRects = 12;

  // Brings every painted area up to date and returns the device rectangles to repaint, merged
  // where they overlap. `full`: the whole canvas (first frame, new size).
  static std::vector<PixelRect> collect(Stage& stage, Canvas& canvas, bool full);
  // Overlapping or touching rectangles merged, then at most kMaxRects.
  static std::vector<PixelRect> merge(std::vector<PixelRect> rects);
};

}  // namespace et
