/*
 * Decides which tile copies can be reused and where the still part of the tree ends. An update
 * fits the grid to the canvas, checks that the cut is still under the stage, moves the cut if
 * needed, then marks tiles of removed objects stale. Generations come from one counter that is not
 * reset, even on a resize, so a number is not given out twice.
 */
#include "platform/canvas/prefix_cache.h"

#include <algorithm>

#include "platform/stage.h"

namespace et {
namespace {

int depth(const DisplayObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

}  // namespace

bool PrefixCache::before(const DisplayObject& a, const DisplayObject& b) {
  const DisplayObject *pa = &a, *pb = &b;
  int da = depth(pa), db = depth(pb);
  for (; da > db; --da) pa = pa->parent();
  for (; db > da; --db) pb = pb->parent();
  // Equal after levelling: one holds the other, or both are the same object. Only if b had to
  // climb does a start first.
  if (pa == pb) return pb != &b;  // a holds b: a starts first
  while (pa->parent() != pb->parent()) {
    pa = pa->parent();
    pb = pb->parent();
  }
  if (!pa->parent()) return false;  // not in one tree
  for (const auto& child : pa->parent()->children()) {
    if (child.get() == pa) return true;
    if (child.get() == pb) return false;
  }
  return false;
}

void PrefixCache::kept(const PixelRect& tile) {
  const std::size_t i = index(tile);
  if (i >= good_.size()) return;
  good_[i] = 1;
  generation_[i] = ++copies_;
}

void PrefixCache::changedPastCut(const std::vector<PixelRect>& tiles) {
  for (const PixelRect& t : tiles)
    if (const std::size_t i = index(t); i < generation_.size()) generation_[i] = ++copies_;
}

void PrefixCache::dropAll() {
  std::fill(good_.begin(), good_.end(), 0);
}

void PrefixCache::moveCut(const DisplayObject* to) {
  cut_ = Handle<DisplayObject>(const_cast<DisplayObject*>(to));
  everything_ = to == nullptr;
  laterFrames_ = 0;
  dropAll();
}

void PrefixCache::update(Stage& stage, int width, int height, const DisplayObject* first,
                         const std::vector<PixelRect>& removedTiles, bool full) {
  const int cols = (width + Painter::kTile - 1) / Painter::kTile;
  const int rows = (height + Painter::kTile - 1) / Painter::kTile;
  if (cols != cols_ || rows != rows_) {
    cols_ = cols;
    rows_ = rows;
    good_.assign(static_cast<std::size_t>(cols) * rows, 0);
    generation_.assign(good_.size(), 0);
  }
  if (full) dropAll();
  const DisplayObject* cut = cut_.get();
  bool inTree = cut != nullptr;
  if (cut) {
    const DisplayObject* top = cut;
    while (top->parent()) top = top->parent();
    inTree = top == &stage;
  }
  // Tested first because before() needs a cut in the same tree. With a null `first` the whole tree
  // becomes still.
  if (!everything_ && !inTree) {
    moveCut(first);
  } else if (first && (everything_ || before(*first, *cut))) {
    moveCut(first);
  } else if (first && first != cut && ++laterFrames_ >= kFramesToMoveForward) {
    moveCut(first);
  } else if (first == cut && first) {
    // Damage at the cut restarts the count; a frame without damage neither adds to it nor clears
    // it.
    laterFrames_ = 0;
  }
  // What left the tree may have been painted before the cut.
  for (const PixelRect& t : removedTiles) {
    const std::size_t i = index(t);
    if (i < good_.size()) good_[i] = 0;
  }
}

}  // namespace et
