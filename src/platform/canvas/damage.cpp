#include "platform/canvas/damage.h"

#include <algorithm>
#include <cmath>

namespace et {
namespace {

// Anti-aliased edges reach a pixel past the geometry; one more keeps rounding safe.
constexpr int kEdgePx = 2;

class Collector {
 public:
  Collector(Canvas& canvas) : canvas_(canvas) {}

  // `whole`: an ancestor repaints this subtree's old and new areas, so only refresh them.
  Bounds visit(DisplayObject& o, const Matrix& m, bool drawn, bool whole) {
    DisplayObject::PaintState& ps = o.paintState();
    if (!whole && !ps.lookChanged && !ps.belowChanged) return ps.painted;
    const bool mine = !whole && ps.lookChanged;
    if (mine) damage_.push_back(ps.painted);
    Bounds area;
    if (drawn)
      for (const Shape& s : o.graphics()) area.include(m.apply(Painter::shapeBounds(canvas_, s)));
    for (const auto& child : o.children()) {
      const Matrix cm = m * child->localMatrix();
      const bool childDrawn = drawn && child->visible() && child->alpha() > 0 && cm.invertible();
      area.include(visit(*child, cm, childDrawn, whole || mine));
    }
    ps.painted = area;
    ps.lookChanged = ps.belowChanged = false;
    if (mine) damage_.push_back(area);
    return area;
  }

  std::vector<Bounds>& damage() { return damage_; }

 private:
  Canvas& canvas_;
  std::vector<Bounds> damage_;
};

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  const int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, btm - t};
}

bool touches(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

std::vector<PixelRect> DamageTracker::merge(std::vector<PixelRect> rects) {
  std::erase_if(rects, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (touches(rects[i], rects[j])) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  if (rects.size() > kMaxRects) {
    PixelRect all = rects[0];
    for (const PixelRect& r : rects) all = unite(all, r);
    rects = {all};
  }
  return rects;
}

std::vector<PixelRect> DamageTracker::collect(Stage& stage, Canvas& canvas, bool full) {
  const int w = canvas.width(), h = canvas.height();
  Collector c(canvas);
  const bool drawn = stage.visible() && stage.alpha() > 0;
  c.visit(stage, stage.localMatrix(), drawn, full);
  std::vector<Bounds> areas = std::move(c.damage());
  for (const Bounds& b : stage.takeDamage()) areas.push_back(b);
  if (full) return {PixelRect{0, 0, w, h}};
  const Matrix device = Painter::stageToDevice(canvas);
  std::vector<PixelRect> rects;
  for (const Bounds& b : areas) {
    if (b.empty()) continue;
    const Bounds d = device.apply(b);
    const int l = std::max(0, static_cast<int>(std::floor(d.left)) - kEdgePx);
    const int t = std::max(0, static_cast<int>(std::floor(d.top)) - kEdgePx);
    const int r = std::min(w, static_cast<int>(std::ceil(d.right)) + kEdgePx);
    const int btm = std::min(h, static_cast<int>(std::ceil(d.bottom)) + kEdgePx);
    if (r > l && btm > t) rects.push_back({l, t, r - l, btm - t});
  }
  return merge(std::move(rects));
}

}  // namespace et
