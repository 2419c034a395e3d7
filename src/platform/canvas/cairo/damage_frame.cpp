/*
 * Collects the dirty tiles, which also brings the prefix cache up to date, then paints and flushes
 * them.
 */
#include "platform/canvas/cairo/damage_frame.h"

#include "platform/canvas/damage.h"
#include "platform/stage.h"

namespace et {

DamageFrame::DamageFrame(cairo_surface_t* target, std::shared_ptr<CairoResources> resources)
    : canvas_(target, std::move(resources)) {}

std::vector<PixelRect> DamageFrame::update(Stage& stage, bool full) {
  const std::vector<PixelRect> tiles = DamageTracker::collect(stage, canvas_, full, &cache_);
  // Nothing is dirty, so painting and flushing are both skipped.
  if (tiles.empty()) return {};
  Painter::paintTiles(canvas_, stage, tiles, &cache_, &store_);
  canvas_.flush();
  return DamageTracker::joinTiles(tiles);
}

}  // namespace et
