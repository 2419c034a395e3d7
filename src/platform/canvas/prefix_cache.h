#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/painter.h"
#include "platform/display_object.h"

namespace et {

class Stage;

// What the painter keeps of the still part of a page: for each tile, a copy of its pixels as
// they were once everything painted before the first changing object (the cut) was painted.
// A tile whose copy is good is repainted by putting the copy back and drawing from the cut on,
// so a still background costs a copy; the pixels are the same as painting it again, because
// the copy was painted in that same tile under the same clip.
//
// The cut follows the damage: it moves back at once to the first object in painting order
// whose look changed, which would otherwise change the kept pixels; it moves forward only
// after the frames with damage have all started later for a while, so two animations taking
// turns do not keep dropping the copies.
class PrefixCache {
 public:
  // Frames with damage only past the cut before the cut moves up to the first of it.
  static constexpr int kFramesToMoveForward = 48;

  // Called by DamageTracker::collect after it has brought the painted areas up to date.
  // `first`: the first object in painting order that was damaged (null: none); `removed`:
  // device areas of objects that left the tree; `full`: everything is repainted.
  void update(Stage& stage, int width, int height, const DisplayObject* first,
              const std::vector<PixelRect>& removedTiles, bool full);

  // The object painting stops before (null: nothing is left out of the copies).
  const DisplayObject* cut() const { return cut_.get(); }
  bool good(const PixelRect& tile) const {
    const std::size_t i = index(tile);
    return i < good_.size() && good_[i];
  }
  void kept(const PixelRect& tile);
  // Something drawn after the cut but outside its subtree changed in these tiles (or left
  // them): their copies stay good, but they get new generations.
  void changedPastCut(const std::vector<PixelRect>& tiles);
  // Names all a tile shows but what the cut's subtree draws: a new number each time its copy is
  // kept and each time something else after the cut changes in it, so equal numbers mean the
  // same pixels before the cut and the same drawing after it outside the cut's subtree.
  std::uint64_t generation(const PixelRect& tile) const {
    const std::size_t i = index(tile);
    return i < generation_.size() ? generation_[i] : 0;
  }
  void dropAll();

  // Whether `a` starts before `b` in painting order (both in the same tree).
  static bool before(const DisplayObject& a, const DisplayObject& b);

 private:
  std::size_t index(const PixelRect& tile) const {
    return static_cast<std::size_t>(tile.y / Painter::kTile) * cols_ + tile.x / Painter::kTile;
  }
  void moveCut(const DisplayObject* to);

  Handle<DisplayObject> cut_;
  bool everything_ = true;  // no cut yet: the whole tree is still
  int cols_ = 0, rows_ = 0;
  std::vector<char> good_;
  std::vector<std::uint64_t> generation_;
  std::uint64_t copies_ = 0;
  int laterFrames_ = 0;
};

}  // namespace et
