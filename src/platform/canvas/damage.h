#pragma once

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/painter.h"
#include "platform/canvas/prefix_cache.h"
#include "platform/stage.h"

namespace et {

// Finds what must be repainted since the last frame: the old and the new area of every object
// whose look changed (a property, its graphics, its place among its siblings, or being new),
// and the area of every object that left the tree. Objects keep their painted area in their
// PaintState, so an untouched subtree costs nothing to skip.
class DamageTracker {
 public:
  // More rectangles than this are pushed as their common box.
  static constexpr std::size_t kMaxRects = 24;

  // Brings every painted area up to date and returns the tiles of the painter's grid to
  // repaint, row by row. `full`: every tile (first frame, new size). With a cache, tells it
  // what changed before the painter uses it.
  static std::vector<PixelRect> collect(Stage& stage, Canvas& canvas, bool full,
                                        PrefixCache* cache = nullptr);
  // Tiles joined into few rectangles for pushing to the screen: runs along a row, then runs of
  // the same span in the rows below.
  static std::vector<PixelRect> joinTiles(const std::vector<PixelRect>& tiles);
};

}  // namespace et
