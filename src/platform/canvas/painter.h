#pragma once

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/display_object.h"

namespace et {

class PrefixCache;
class TileStore;

// A rectangle of device pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// Walks the display tree and draws it on a canvas; it knows no backend. The stage is stretched
// to the canvas (x and y independently) and cleared to white.
//
// The canvas is painted in tiles on a fixed grid, each clipped to itself and skipping objects
// that do not reach it. A rasteriser rounds a shape cut by a clip slightly differently along
// the shape's edges; cutting always at the same lines is what makes repainting some tiles give
// exactly the pixels a full repaint gives.
class Painter {
 public:
  static constexpr int kTile = 32;
  static_assert(kTile <= Canvas::kSlotSide);
  // Anti-aliased edges reach a pixel past the geometry; one more keeps rounding safe.
  static constexpr int kEdgePx = 2;

  // Every tile of a canvas, row by row.
  static std::vector<PixelRect> allTiles(const Canvas& canvas);
  // Everything. Works out what each object covers by itself and leaves the objects'
  // PaintState alone.
  static void paintAll(Canvas& canvas, const DisplayObject& root);
  // Only the given tiles of the grid (from allTiles or DamageTracker), each repainted whole.
  // Skips objects by their recorded PaintState, which DamageTracker::collect brings up to date.
  // With a cache (brought up to date by the same collect) on a canvas that keeps pixels, the
  // still part of each tile is a copy; with a store too, on a canvas with tile slots, a tile
  // that shows what one kept there showed is a copy of it. The pixels are the same either way.
  static void paintTiles(Canvas& canvas, const DisplayObject& root,
                         const std::vector<PixelRect>& tiles, PrefixCache* cache = nullptr,
                         TileStore* store = nullptr);

  // What a shape can touch in its own coordinates: its box or points, with room for its
  // outline and, for text, the lines as laid out (which may spill past the box).
  static Bounds shapeBounds(Canvas& canvas, const Shape& shape);
  // The tiles of the canvas's grid that an object's own shapes come near, by its PaintState.
  static DisplayObject::PaintState::TileSpan tilesNear(const Canvas& canvas,
                                                       const DisplayObject& o);
  // Stage to device pixels for a canvas of this size.
  static Matrix stageToDevice(const Canvas& canvas);
  // The same for a box, and back: a scale, so a box stays a box and needs no corners turned.
  static Bounds toDevice(const Canvas& canvas, const Bounds& stage);
  static Bounds toStage(const Canvas& canvas, const Bounds& device);
};

}  // namespace et
