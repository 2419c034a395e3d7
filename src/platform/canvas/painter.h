#pragma once

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/display_object.h"

namespace et {

// A rectangle of device pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Walks the display tree and draws it on a canvas; it knows no backend. The stage is stretched
// to the canvas (x and y independently) and cleared to white.
class Painter {
 public:
  // Everything.
  static void paintAll(Canvas& canvas, const DisplayObject& root);
  // Only inside the rectangles, each repainted whole. Objects whose recorded painted bounds (see
  // DamageTracker) miss a rectangle are skipped there.
  static void paintRects(Canvas& canvas, const DisplayObject& root,
                         const std::vector<PixelRect>& rects);

  // What a shape can touch in its own coordinates: its box or points, with room for its
  // outline and, for text, the lines as laid out (which may spill past the box).
  static Bounds shapeBounds(Canvas& canvas, const Shape& shape);
  // Stage to device pixels for a canvas of this size.
  static Matrix stageToDevice(const Canvas& canvas);
};

}  // namespace et
