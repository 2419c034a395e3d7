#pragma once

#include <memory>
#include <vector>

#include "platform/canvas/cairo/cairo_canvas.h"
#include "platform/canvas/painter.h"
#include "platform/canvas/prefix_cache.h"
#include "platform/canvas/tile_store.h"

namespace et {

class Stage;

// Keeps a picture of the stage up to date on a cairo image surface by repainting only the
// damaged tiles; the picture equals a full repaint pixel for pixel.
class DamageFrame {
 public:
  DamageFrame(cairo_surface_t* target, std::shared_ptr<CairoResources> resources);

  // Repaints what changed since the last call (everything when `full`) and returns the
  // rectangles of the picture that changed, joined for pushing. The still part of the page
  // is kept as a copy (PrefixCache), so repainting a tile of it is mostly a copy, and a tile
  // that shows again what it showed a few frames before is a copy of that (TileStore).
  std::vector<PixelRect> update(Stage& stage, bool full);
  CairoCanvas& canvas() { return canvas_; }
  PrefixCache& cache() { return cache_; }
  const PrefixCache& cache() const { return cache_; }
  TileStore& store() { return store_; }
  const TileStore& store() const { return store_; }

 private:
  CairoCanvas canvas_;
  PrefixCache cache_;
  TileStore store_;
};

}  // namespace et
