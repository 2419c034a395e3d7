#include "platform/canvas/painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/canvas/damage.h"
#include "platform/canvas/paint_digest.h"
#include "platform/canvas/prefix_cache.h"
#include "platform/canvas/text_layout.h"
#include "platform/canvas/tile_store.h"
#include "platform/stage.h"

namespace et {
namespace {

constexpr double kKappa = 0.5522847498;  // cubic control distance for a quarter circle
constexpr double kMiterLimit = 4;        // sharper corners are bevelled
constexpr Color kBackground{255, 255, 255, 255};

Paint paintOf(const Fill& f) {
  if (f.kind == Fill::Kind::Linear) return Paint::linear(f.from, f.to, f.stops);
  return Paint::solid(f.color);
}

// Negative sizes draw the same box as their positive mirror.
Bounds normalBox(const Shape& s) {
  return Bounds{std::min(s.x, s.x + s.w), std::min(s.y, s.y + s.h), std::max(s.x, s.x + s.w),
                std::max(s.y, s.y + s.h)};
}

void roundRectPath(Canvas& c, const Bounds& b, double radius) {
  const double r = std::clamp(radius, 0.0, std::min(b.width(), b.height()) / 2);
  c.beginPath();
  if (r <= 0) {
    c.moveTo(b.left, b.top);
    c.lineTo(b.right, b.top);
    c.lineTo(b.right, b.bottom);
    c.lineTo(b.left, b.bottom);
    c.closePath();
    return;
  }
  c.moveTo(b.left + r, b.top);
  c.arc(b.right - r, b.top + r, r, -M_PI / 2, 0);
  c.arc(b.right - r, b.bottom - r, r, 0, M_PI / 2);
  c.arc(b.left + r, b.bottom - r, r, M_PI / 2, M_PI);
  c.arc(b.left + r, b.top + r, r, M_PI, 3 * M_PI / 2);
  c.closePath();
}

void ellipsePath(Canvas& c, const Bounds& b) {
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  const double rx = b.width() / 2, ry = b.height() / 2;
  const double kx = rx * kKappa, ky = ry * kKappa;
  c.beginPath();
  c.moveTo(cx + rx, cy);
  c.bezierCurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  c.bezierCurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  c.bezierCurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  c.bezierCurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  c.closePath();
}

void pointsPath(Canvas& c, const std::vector<Point>& pts, bool closed) {
  c.beginPath();
  c.moveTo(pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) c.lineTo(pts[i].x, pts[i].y);
  if (closed) c.closePath();
}

void fillAndStroke(Canvas& c, const Shape& s, LineJoin join, LineCap cap) {
  if (s.fill.kind != Fill::Kind::None) c.fill(paintOf(s.fill));
  if (s.stroke.width > 0 && s.stroke.color.a > 0) {
    StrokeStyle st;
    st.paint = Paint::solid(s.stroke.color);
    st.width = s.stroke.width;
    st.join = join;
    st.cap = cap;
    st.miterLimit = kMiterLimit;
    c.stroke(st);
  }
}

Font fontOf(const Shape& s) {
  return Font{s.fontSize, s.bold};
}

void drawShape(Canvas& c, const Shape& s) {
  switch (s.kind) {
    case ShapeKind::Rect: {
      const Bounds b = normalBox(s);
      if (b.width() <= 0 || b.height() <= 0) return;
      roundRectPath(c, b, s.radius);
      fillAndStroke(c, s, LineJoin::Miter, LineCap::Butt);
      return;
    }
    case ShapeKind::Ellipse: {
      const Bounds b = normalBox(s);
      if (b.width() <= 0 || b.height() <= 0) return;
      ellipsePath(c, b);
      fillAndStroke(c, s, LineJoin::Miter, LineCap::Butt);
      return;
    }
    case ShapeKind::Polygon:
      if (s.points.size() < 2) return;
      pointsPath(c, s.points, true);
      fillAndStroke(c, s, LineJoin::Miter, LineCap::Butt);
      return;
    case ShapeKind::Line: {
      if (s.points.size() < 2) return;
      pointsPath(c, s.points, false);
      Shape stroked = s;
      stroked.fill.kind = Fill::Kind::None;
      fillAndStroke(c, stroked, LineJoin::Round, LineCap::Round);
      return;
    }
    case ShapeKind::Text: {
      if (s.text.empty() || !(s.fontSize > 0) || s.fill.color.a == 0) return;
      const Font font = fontOf(s);
      for (const TextLine& l : layoutText(c, s.text, font, s.align, s.x, s.y, s.w, s.h))
        if (!l.text.empty()) c.fillText(l.text, l.x, l.baseline, font, s.fill.color);
      return;
    }
    case ShapeKind::Emoji:
      if (s.text.empty() || !(s.w > 0) || !(s.h > 0)) return;
      c.drawEmoji(s.text, s.x, s.y, s.w, s.h);
      return;
    case ShapeKind::Image:
      if (s.text.empty() || !(s.w > 0) || !(s.h > 0)) return;
      c.drawImage(s.text, s.x, s.y, s.w, s.h);
      return;
  }
}

struct Covered {
  Bounds area;
  std::vector<Bounds> shapes;
};
using BoundsTable = std::unordered_map<const DisplayObject*, Covered>;

// What each drawn subtree and shape covers in stage coordinates, like DamageTracker records it.
Bounds measure(Canvas& c, const DisplayObject& o, const Matrix& m, BoundsTable& out) {
  Covered& mine = out[&o];
  for (const Shape& s : o.graphics()) {
    mine.shapes.push_back(m.apply(Painter::shapeBounds(c, s)));
    mine.area.include(mine.shapes.back());
  }
  Bounds area = mine.area;
  for (const auto& child : o.children()) {
    const Matrix cm = m * child->localMatrix();
    if (child->visible() && child->alpha() > 0 && cm.invertible())
      area.include(measure(c, *child, cm, out));
  }
  // The map may have grown since `mine` was taken.
  out[&o].area = area;
  return area;
}

// Subtrees that miss the stage-coordinate area `cull` are skipped; their bounds come from
// `table`, or from their PaintState without one.
struct Cull {
  Bounds area;
  const BoundsTable* table = nullptr;

  // The object's own shapes' areas when the subtree reaches `area`, else null.
  const std::vector<Bounds>* reaches(const DisplayObject& o) const {
    if (!table) {
      const DisplayObject::PaintState& ps = o.paintState();
      return ps.painted.overlaps(area) ? &ps.shapes : nullptr;
    }
    auto it = table->find(&o);
    if (it == table->end() || !it->second.area.overlaps(area)) return nullptr;
    return &it->second.shapes;
  }
};

// Which part of the painting order to draw: all of it, what comes before the cut (what a
// PrefixCache keeps), or the cut and what follows it.
struct Phase {
  enum class Part { All, Before, From };
  Part part = Part::All;
  const DisplayObject* cut = nullptr;
  bool reached = false;

  bool holdsCut(const DisplayObject& o) const { return o.isAncestorOf(cut); }
  bool drawsShapes() const { return part == Part::All || (part == Part::Before) != reached; }
};

void drawObject(Canvas& c, const DisplayObject& o, const Matrix& parent, double parentAlpha,
                const Cull& cull, Phase& phase) {
  if (phase.part != Phase::Part::All) {
    if (&o == phase.cut) phase.reached = true;
    if (phase.part == Phase::Part::Before && phase.reached) return;
    // Before the cut and not holding it: wholly before it.
    if (phase.part == Phase::Part::From && !phase.reached && !phase.holdsCut(o)) return;
  }
  // Skipped here, the cut is skipped with it: what follows this comes after the cut.
  auto skip = [&] {
    if (phase.part != Phase::Part::All && phase.holdsCut(o)) phase.reached = true;
  };
  if (!o.visible()) return skip();
  const double alpha = parentAlpha * std::clamp(o.alpha(), 0.0, 1.0);
  if (!(alpha > 0)) return skip();
  const std::vector<Bounds>* shapes = cull.reaches(o);
  if (!shapes) return skip();
  const Matrix m = parent * o.localMatrix();
  if (!m.invertible()) return skip();
  const std::vector<Shape>& g = o.graphics();
  const bool each = shapes->size() == g.size();
  bool set = false;
  for (std::size_t i = 0; phase.drawsShapes() && i < g.size(); ++i) {
    if (each && !(*shapes)[i].overlaps(cull.area)) continue;
    if (!set) {
      c.setTransform(m);
      c.setGlobalAlpha(alpha);
      set = true;
    }
    drawShape(c, g[i]);
  }
  for (const auto& child : o.children()) {
    drawObject(c, *child, m, alpha, cull, phase);
    if (phase.part == Phase::Part::Before && phase.reached) return;
  }
}

Cull cullFor(const Canvas& c, const PixelRect& r, const BoundsTable* table) {
  const Matrix device = Painter::stageToDevice(c);
  return Cull{
      device.inverse().apply(Bounds::of(r.x - Painter::kEdgePx, r.y - Painter::kEdgePx,
                                        r.w + 2 * Painter::kEdgePx, r.h + 2 * Painter::kEdgePx)),
      table};
}

void beginTile(Canvas& c, const PixelRect& r) {
  c.save();
  c.setTransform(Matrix{});
  c.setGlobalAlpha(1);
  c.clipRect(r.x, r.y, r.w, r.h);
}

void clearTile(Canvas& c, const PixelRect& r) {
  c.beginPath();
  c.moveTo(r.x, r.y);
  c.lineTo(r.x + r.w, r.y);
  c.lineTo(r.x + r.w, r.y + r.h);
  c.lineTo(r.x, r.y + r.h);
  c.closePath();
  c.fill(Paint::solid(kBackground));
}

void paintTile(Canvas& c, const DisplayObject& root, const PixelRect& r, const BoundsTable* table) {
  const Cull cull = cullFor(c, r, table);
  Phase all;
  beginTile(c, r);
  clearTile(c, r);
  drawObject(c, root, Painter::stageToDevice(c), 1.0, cull, all);
  c.restore();
}

// A tile through the cache: its kept pixels put back, or painted up to the cut and kept, then
// the rest drawn on top.
void paintCachedTile(Canvas& c, const DisplayObject& root, const PixelRect& r, PrefixCache& cache,
                     const Phase& base) {
  const Cull cull = cullFor(c, r, nullptr);
  const Matrix device = Painter::stageToDevice(c);
  const bool good = cache.good(r);
  if (good && !base.cut) return;  // restored already, nothing after it
  beginTile(c, r);
  if (!good) {
    clearTile(c, r);
    Phase before = base;
    before.part = Phase::Part::Before;
    drawObject(c, root, device, 1.0, cull, before);
    c.keepPixels(r.x, r.y, r.w, r.h);
    cache.kept(r);
  }
  if (base.cut) {
    Phase from = base;
    from.part = Phase::Part::From;
    drawObject(c, root, device, 1.0, cull, from);
  }
  c.restore();
}

// What the cut's subtree draws in each tile, in painting order: the digests of every object in
// it whose own shapes come near the tile (a superset of those the painter draws there, which is
// enough: equal lists paint equal pixels). The rest of what a tile shows, before the cut and
// after its subtree, is named by the tile's generation (PrefixCache).
class FromDigests {
 public:
  FromDigests(const Canvas& c, const std::vector<PixelRect>& tiles)
      : canvas_(c),
        cols_((c.width() + Painter::kTile - 1) / Painter::kTile),
        rows_((c.height() + Painter::kTile - 1) / Painter::kTile),
        tiles_(tiles) {
    // Kept between frames, all -1: a frame pays only for its own tiles.
    static thread_local std::vector<int> at;
    static thread_local std::vector<PaintDigest> lists;
    at_ = &at;
    lists_ = &lists;
    if (at.size() != static_cast<std::size_t>(cols_) * rows_)
      at.assign(static_cast<std::size_t>(cols_) * rows_, -1);
    lists.assign(tiles.size(), PaintDigest{0x452821E638D01377ull, 0xBE5466CF34E90C6Cull});
    // In locals: the stores into `at` could otherwise be the span's too.
    int left = cols_, right = -1, top = rows_, bottom = -1;
    int x0 = c.width(), x1 = 0, y0 = c.height(), y1 = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const PixelRect& r = tiles[i];
      const int col = r.x / Painter::kTile, row = r.y / Painter::kTile;
      at[index(col, row)] = static_cast<int>(i);
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      x0 = std::min(x0, r.x);
      x1 = std::max(x1, r.x + r.w);
      y0 = std::min(y0, r.y);
      y1 = std::max(y1, r.y + r.h);
    }
    span_ = {left, top, right, bottom, cols_, rows_};
    const int m = Painter::kEdgePx + 2;
    reach_ = tiles.empty() ? Bounds{}
                           : Painter::toStage(
                                 c, Bounds::of(x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m));
  }
  ~FromDigests() {
    for (const PixelRect& r : tiles_)
      (*at_)[index(r.x / Painter::kTile, r.y / Painter::kTile)] = -1;
  }
  FromDigests(const FromDigests&) = delete;
  FromDigests& operator=(const FromDigests&) = delete;

  // What the cut's subtree draws, in painting order; nothing when the cut is not drawn.
  void walk(const DisplayObject& cut) {
    double alpha = 1;
    for (const DisplayObject* o = cut.parent(); o; o = o->parent()) {
      if (!o->visible()) return;
      alpha *= std::clamp(o->alpha(), 0.0, 1.0);
    }
    walk(cut, alpha);
  }

  const PaintDigest& of(std::size_t tile) const { return (*lists_)[tile]; }

 private:
  void walk(const DisplayObject& o, double parentAlpha) {
    const double alpha = parentAlpha * std::clamp(o.alpha(), 0.0, 1.0);
    const DisplayObject::PaintState& ps = o.paintState();
    // A subtree far from every tile adds to none of them.
    if (!o.visible() || !(alpha > 0) || !ps.painted.overlaps(reach_)) return;
    if (!o.graphics().empty()) add(o, ps);
    for (const auto& child : o.children()) walk(*child, alpha);
  }

  std::size_t index(int col, int row) const { return static_cast<std::size_t>(row) * cols_ + col; }
  void add(const DisplayObject& o, const DisplayObject::PaintState& ps) {
    if (ps.near.cols != cols_ || ps.near.rows != rows_) ps.near = Painter::tilesNear(canvas_, o);
    const auto& near = ps.near;
    const int l = std::max(near.left, span_.left), r = std::min(near.right, span_.right);
    const int t = std::max(near.top, span_.top), b = std::min(near.bottom, span_.bottom);
    for (int row = t; row <= b; ++row)
      for (int col = l; col <= r; ++col)
        if (const int i = (*at_)[index(col, row)]; i >= 0)
          (*lists_)[static_cast<std::size_t>(i)] =
              chain((*lists_)[static_cast<std::size_t>(i)], ps.digest);
  }

  const Canvas& canvas_;
  int cols_, rows_;
  const std::vector<PixelRect>& tiles_;
  // The frame's tiles' columns and rows.
  DisplayObject::PaintState::TileSpan span_;
  Bounds reach_;          // stage area near some tile of the frame
  std::vector<int>* at_;  // tile of the grid -> its place in the frame's list, or -1
  std::vector<PaintDigest>* lists_;
};

// A tile's name: what the cut's subtree draws in it, over its generation (a number never given
// twice, which says which tile and all else it shows).
PaintDigest tileName(const PaintDigest& from, std::uint64_t copy) {
  return seal(from, copy);
}

}  // namespace

DisplayObject::PaintState::TileSpan Painter::tilesNear(const Canvas& canvas,
                                                       const DisplayObject& o) {
  const DisplayObject::PaintState& ps = o.paintState();
  DisplayObject::PaintState::TileSpan span;
  span.cols = (canvas.width() + kTile - 1) / kTile;
  span.rows = (canvas.height() + kTile - 1) / kTile;
  Bounds own;
  for (const Bounds& b : ps.shapes) own.include(b);
  // Without an area for each shape the painter draws them all wherever the object reaches.
  if (ps.shapes.size() != o.graphics().size()) own = ps.painted;
  if (own.empty()) return span;
  const Bounds d = toDevice(canvas, own);
  const double reach = kEdgePx + 1;
  // Columns and rows of the tiles the box comes near, kept on the grid.
  const auto cell = [](double v, int last) {
    return static_cast<int>(std::clamp(std::floor(v / kTile), 0.0, double(last)));
  };
  span.left = cell(d.left - reach, span.cols - 1);
  span.right = cell(d.right + reach, span.cols - 1);
  span.top = cell(d.top - reach, span.rows - 1);
  span.bottom = cell(d.bottom + reach, span.rows - 1);
  return span;
}

Matrix Painter::stageToDevice(const Canvas& canvas) {
  return Matrix{canvas.width() / Stage::kWidth, 0, 0, canvas.height() / Stage::kHeight, 0, 0};
}

Bounds Painter::toDevice(const Canvas& canvas, const Bounds& b) {
  if (b.empty()) return {};
  const double sx = canvas.width() / Stage::kWidth, sy = canvas.height() / Stage::kHeight;
  return {b.left * sx, b.top * sy, b.right * sx, b.bottom * sy};
}

Bounds Painter::toStage(const Canvas& canvas, const Bounds& b) {
  if (b.empty()) return {};
  const double sx = canvas.width() / Stage::kWidth, sy = canvas.height() / Stage::kHeight;
  return {b.left / sx, b.top / sy, b.right / sx, b.bottom / sy};
}

std::vector<PixelRect> Painter::allTiles(const Canvas& canvas) {
  std::vector<PixelRect> out;
  const int w = canvas.width(), h = canvas.height();
  for (int y = 0; y < h; y += kTile)
    for (int x = 0; x < w; x += kTile)
      out.push_back({x, y, std::min(kTile, w - x), std::min(kTile, h - y)});
  return out;
}

void Painter::paintAll(Canvas& canvas, const DisplayObject& root) {
  BoundsTable table;
  if (root.visible() && root.alpha() > 0) measure(canvas, root, root.localMatrix(), table);
  for (const PixelRect& r : allTiles(canvas)) paintTile(canvas, root, r, &table);
}

void Painter::paintTiles(Canvas& canvas, const DisplayObject& root,
                         const std::vector<PixelRect>& tiles, PrefixCache* cache,
                         TileStore* store) {
  if (!cache || !canvas.keepsPixels()) {
    for (const PixelRect& r : tiles) paintTile(canvas, root, r, nullptr);
    return;
  }
  Phase base;
  base.cut = cache->cut();
  // Without a cut every tile is a copy already.
  const int slots = base.cut && store ? canvas.tileSlots() : 0;
  // Kept between frames, as a small frame is mostly bookkeeping.
  static thread_local std::vector<std::size_t> todo;
  static thread_local std::vector<PixelRect> good;
  static thread_local std::vector<Canvas::SlotCopy> loads;
  todo.clear();
  good.clear();
  loads.clear();
  std::optional<FromDigests> from;
  if (slots > 0) {
    store->beginFrame(slots);
    from.emplace(canvas, tiles);
    from->walk(*base.cut);
    // Every name is looked up before any tile is copied, so the lookups' cache misses overlap
    // instead of each waiting behind a copy.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const PixelRect& r = tiles[i];
      // A tile whose copy is to be painted again has no name yet.
      const int slot =
          cache->good(r) ? store->find(tileName(from->of(i), cache->generation(r))) : -1;
      if (slot >= 0) {
        loads.push_back({slot, r.x, r.y, r.w, r.h});
      } else {
        todo.push_back(i);
      }
    }
    canvas.loadTiles(loads);
  } else {
    for (std::size_t i = 0; i < tiles.size(); ++i) todo.push_back(i);
  }
  // Kept tiles go back in few large copies first.
  for (std::size_t i : todo)
    if (cache->good(tiles[i])) good.push_back(tiles[i]);
  for (const PixelRect& r : DamageTracker::joinTiles(good))
    canvas.restorePixels(r.x, r.y, r.w, r.h);
  for (std::size_t i : todo) {
    const PixelRect& r = tiles[i];
    paintCachedTile(canvas, root, r, *cache, base);
    if (slots <= 0) continue;
    if (const int slot = store->admit(tileName(from->of(i), cache->generation(r))); slot >= 0)
      canvas.storeTile(slot, r.x, r.y, r.w, r.h);
  }
}

Bounds Painter::shapeBounds(Canvas& canvas, const Shape& s) {
  Bounds b;
  switch (s.kind) {
    case ShapeKind::Text:
      if (s.text.empty() || !(s.fontSize > 0)) return b;
      return textBounds(canvas, layoutText(canvas, s.text, fontOf(s), s.align, s.x, s.y, s.w, s.h),
                        fontOf(s));
    case ShapeKind::Polygon:
    case ShapeKind::Line:
      for (const Point& p : s.points) b.include(p);
      break;
    default:
      b = normalBox(s);
      break;
  }
  // A mitred corner reaches at most the miter limit times half the width out.
  const double reach = s.stroke.width > 0 ? s.stroke.width / 2 * kMiterLimit : 0;
  if (!b.empty() && reach > 0)
    b = Bounds{b.left - reach, b.top - reach, b.right + reach, b.bottom + reach};
  return b;
}

}  // namespace et
