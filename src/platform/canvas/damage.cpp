#include "platform/canvas/damage.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/paint_digest.h"

namespace et {
namespace {

class Collector {
 public:
  // `from`: for each area of `damage`, the object whose change it is.
  Collector(Canvas& canvas, std::vector<Bounds>& damage, std::vector<const DisplayObject*>& from)
      : canvas_(canvas), damage_(damage), from_(from) {}

  // `m`: stage coordinates; `device`, `alpha`: as the painter reaches the object.
  // `whole`: an ancestor repaints this subtree's old and new areas, so only refresh them.
  const Bounds& visit(DisplayObject& o, const Matrix& m, const Matrix& device, double alpha,
                      bool drawn, bool whole) {
    DisplayObject::PaintState& ps = o.paintState();
    if (!whole && !ps.lookChanged && !ps.belowChanged) return ps.painted;
    const bool mine = !whole && ps.lookChanged;
    if (mine) push(o, ps.painted);
    if (!whole && !mine && drawn) {
      // Nothing moved: only the shapes changed in place, as they were and as they are.
      for (const auto& [index, old] : ps.replaced) {
        push(o, m.apply(Painter::shapeBounds(canvas_, old)));
        if (index < o.graphics().size())
          push(o, m.apply(Painter::shapeBounds(canvas_, o.graphics()[index])));
      }
    }
    // Only something below changed: the object's own shapes stand where they were, but for
    // those replaced in place (laying out text again is what a frame would otherwise spend).
    const bool kept = !whole && !mine && ps.shapes.size() == (drawn ? o.graphics().size() : 0);
    if (kept) {
      for (const auto& [index, old] : ps.replaced)
        if (index < ps.shapes.size())
          ps.shapes[index] = m.apply(Painter::shapeBounds(canvas_, o.graphics()[index]));
    } else {
      ps.shapes.clear();
      if (drawn)
        for (const Shape& s : o.graphics())
          ps.shapes.push_back(m.apply(Painter::shapeBounds(canvas_, s)));
    }
    if (!kept || !ps.replaced.empty()) {
      if (ps.shapesChanged) {
        ps.shapesDigest = shapesDigest(o.graphics());
        ps.shapesChanged = false;
      }
      // Only an object with shapes of its own is ever named in a tile.
      ps.digest = drawn && !o.graphics().empty() ? objectDigest(ps.shapesDigest, device, m, alpha)
                                                 : PaintDigest{};
    }
    ps.replaced.clear();
    // Gathered in place and returned by reference: copying a box just built field by field
    // waits for those stores to land.
    Bounds& area = ps.painted;
    area = Bounds{};
    for (const Bounds& b : ps.shapes) area.include(b);
    for (const auto& child : o.children()) {
      // Untouched and not repainted whole: it stands where it was painted.
      if (const auto& cps = child->paintState();
          !whole && !mine && !cps.lookChanged && !cps.belowChanged) {
        area.include(cps.painted);
        continue;
      }
      const Matrix local = child->localMatrix();
      const Matrix cm = m * local;
      const bool childDrawn = drawn && child->visible() && child->alpha() > 0 && cm.invertible();
      area.include(visit(*child, cm, device * local, alpha * std::clamp(child->alpha(), 0.0, 1.0),
                         childDrawn, whole || mine));
    }
    ps.near = {};  // to be found again when the painter needs it
    ps.lookChanged = ps.belowChanged = false;
    if (mine) push(o, area);
    return area;
  }

  // The first object in painting order whose damage was pushed.
  const DisplayObject* first() const { return first_; }

 private:
  void push(const DisplayObject& o, const Bounds& b) {
    if (!first_) first_ = &o;
    damage_.push_back(b);
    from_.push_back(&o);
  }

  Canvas& canvas_;
  std::vector<Bounds>& damage_;
  std::vector<const DisplayObject*>& from_;
  const DisplayObject* first_ = nullptr;
};

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  const int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, btm - t};
}

}  // namespace

std::vector<PixelRect> DamageTracker::joinTiles(const std::vector<PixelRect>& tiles) {
  // Kept between calls: a frame should not pay for the list.
  static thread_local std::vector<PixelRect> runs;
  runs.clear();
  for (const PixelRect& t : tiles) {
    if (!runs.empty() && runs.back().y == t.y && runs.back().x + runs.back().w == t.x &&
        runs.back().h == t.h) {
      runs.back().w += t.w;
    } else {
      runs.push_back(t);
    }
  }
  std::vector<PixelRect> out;
  out.reserve(runs.size());
  for (const PixelRect& r : runs) {
    auto above = std::find_if(out.begin(), out.end(), [&r](const PixelRect& o) {
      return o.x == r.x && o.w == r.w && o.y + o.h == r.y;
    });
    if (above != out.end()) {
      above->h += r.h;
    } else {
      out.push_back(r);
    }
  }
  if (out.size() > kMaxRects) {
    PixelRect all = out[0];
    for (const PixelRect& r : out) all = unite(all, r);
    out = {all};
  }
  return out;
}

namespace {

// The tiles of the grid that the areas (in stage coordinates) reach, row by row.
std::vector<PixelRect> tilesOf(const std::vector<Bounds>& areas, Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  const int T = Painter::kTile;
  const int cols = (w + T - 1) / T, rows = (h + T - 1) / T;
  // Kept between frames, all clear: a frame pays only for the tiles it marks.
  static thread_local std::vector<char> marked;
  if (marked.size() != static_cast<std::size_t>(cols) * rows)
    marked.assign(static_cast<std::size_t>(cols) * rows, 0);
  // Through a plain pointer: a store of a char could otherwise be the vector's own.
  char* const grid = marked.data();
  int top = rows, bottom = 0, left = cols, right = 0;
  std::size_t count = 0;
  for (const Bounds& b : areas) {
    if (b.empty()) continue;
    const Bounds d = Painter::toDevice(canvas, b);
    const int l = std::max(0, static_cast<int>(std::floor(d.left)) - Painter::kEdgePx);
    const int t = std::max(0, static_cast<int>(std::floor(d.top)) - Painter::kEdgePx);
    const int r = std::min(w, static_cast<int>(std::ceil(d.right)) + Painter::kEdgePx);
    const int btm = std::min(h, static_cast<int>(std::ceil(d.bottom)) + Painter::kEdgePx);
    for (int ty = t / T; r > l && ty * T < btm; ++ty) {
      top = std::min(top, ty);
      bottom = std::max(bottom, ty + 1);
      left = std::min(left, l / T);
      for (int tx = l / T; tx * T < r; ++tx) {
        char& m = grid[static_cast<std::size_t>(ty) * cols + tx];
        count += m == 0;
        m = 1;
        right = std::max(right, tx + 1);
      }
    }
  }
  std::vector<PixelRect> tiles;
  tiles.reserve(count);
  for (int ty = top; ty < bottom; ++ty)
    for (int tx = left; tx < right; ++tx)
      if (char& m = grid[static_cast<std::size_t>(ty) * cols + tx]) {
        m = 0;
        tiles.push_back({tx * T, ty * T, std::min(T, w - tx * T), std::min(T, h - ty * T)});
      }
  return tiles;
}

}  // namespace

std::vector<PixelRect> DamageTracker::collect(Stage& stage, Canvas& canvas, bool full,
                                              PrefixCache* cache) {
  // Kept between frames: a frame should not pay for the lists.
  static thread_local std::vector<Bounds> areas, elsewhere;
  static thread_local std::vector<const DisplayObject*> from;
  areas.clear();
  from.clear();
  Collector c(canvas, areas, from);
  const bool drawn = stage.visible() && stage.alpha() > 0;
  c.visit(stage, stage.localMatrix(), Painter::stageToDevice(canvas) * stage.localMatrix(),
          std::clamp(stage.alpha(), 0.0, 1.0), drawn, full);
  const std::vector<Bounds> removed = stage.takeDamage();
  if (cache) {
    cache->update(stage, canvas.width(), canvas.height(), c.first(),
                  full || removed.empty() ? std::vector<PixelRect>{} : tilesOf(removed, canvas),
                  full);
    // A tile is named by what the cut's subtree draws in it; a change anywhere else in it
    // (past that subtree, or something gone) gives it a new generation instead.
    if (const DisplayObject* cut = cache->cut(); cut && !full) {
      elsewhere.assign(removed.begin(), removed.end());
      for (std::size_t i = 0; i < areas.size(); ++i)
        if (from[i] != cut && !cut->isAncestorOf(from[i])) elsewhere.push_back(areas[i]);
      if (!elsewhere.empty()) cache->changedPastCut(tilesOf(elsewhere, canvas));
    }
  }
  if (full) return Painter::allTiles(canvas);
  areas.insert(areas.end(), removed.begin(), removed.end());
  return tilesOf(areas, canvas);
}

}  // namespace et
