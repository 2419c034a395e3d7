/*
 * Works out the boxes of shapes and whether a point hits them, and builds two common kinds of
 * shape. Hit tests depend on the kind: boxes and ellipses are solved directly, while polygons and
 * lines go through the segment distance and the inside test below.
 */
#include "platform/graphics.h"

#include <cmath>

namespace et {
namespace {

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies. From (0, 0) to (10, 0), the point (13,
  // 4) gives 1.3, clamped to 1, so the distance is 5. A segment of no length keeps t at 0 and
  // measures to a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool insidePolygon(Point p, const std::vector<Point>& pts) {
  bool in = false;
  // j trails i and starts at the last point, so the closing edge is tested too. With no points the
  // loop does not run and j is not used.
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Point& a = pts[i];
    const Point& b = pts[j];
    // Each edge crossed to the right of p flips the answer. Comparing both ends with the same
    // strict test counts a shared corner once and skips level edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

Shape roundedBox(double x, double y, double w, double h, double radius, Color fill, Stroke edge) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.radius = radius;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = fill;
  s.stroke = edge;
  return s;
}

Shape textIn(const std::string& text, double x, double y, double w, double h, double fontSize,
             Color ink, TextAlign align) {
  Shape s;
  s.kind = ShapeKind::Text;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.text = text;
  s.fontSize = fontSize;
  s.align = align;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = ink;
  return s;
}

Bounds Shape::localBounds() const {
  Bounds b;
  switch (kind) {
    case ShapeKind::Polygon:
    case ShapeKind::Line: {
      for (const Point& p : points) b.include(p);
      const double half = stroke.width / 2;
      if (!b.empty() && half > 0) {
        b.left -= half;
        b.top -= half;
        b.right += half;
        b.bottom += half;
      }
      return b;
    }
    default:
      return Bounds::of(x, y, w, h);
  }
}

Bounds Shape::drawnBounds() const {
  Bounds b = localBounds();
  const double half = stroke.width / 2;
  // localBounds() has already widened polygons and lines by their stroke; doing it here too would
  // count the outline twice.
  if ((kind == ShapeKind::Rect || kind == ShapeKind::Ellipse) && !b.empty() && half > 0) {
    b.left -= half;
    b.top -= half;
    b.right += half;
    b.bottom += half;
  }
  return b;
}

bool Shape::contains(Point p) const {
  switch (kind) {
    case ShapeKind::Rect: {
      if (!Bounds::of(x, y, w, h).contains(p)) return false;
      // The cap keeps the clamp ranges below from inverting: a 100 by 20 box with radius 30 gets
      // 10.
      const double r = std::min({radius, w / 2, h / 2});
      if (r <= 0) return true;
      // Outside the rounded corners only when in a corner square and beyond its arc.
      const double cx = std::clamp(p.x, x + r, x + w - r);
      const double cy = std::clamp(p.y, y + r, y + h - r);
      return std::hypot(p.x - cx, p.y - cy) <= r;
    }
    case ShapeKind::Ellipse: {
      if (w <= 0 || h <= 0) return false;
      const double nx = (p.x - (x + w / 2)) / (w / 2);
      const double ny = (p.y - (y + h / 2)) / (h / 2);
      return nx * nx + ny * ny <= 1.0;
    }
    case ShapeKind::Polygon:
      if (points.size() < 3) return false;
      if (fill.kind != Fill::Kind::None && insidePolygon(p, points)) return true;
      // A point outside the filled area, or in a polygon without fill, may still lie on the
      // outline.
      [[fallthrough]];
    case ShapeKind::Line: {
      // At least 1 unit to either side, so thin lines can still be hit.
      const double half = std::max(stroke.width / 2, 1.0);
      for (std::size_t i = 1; i < points.size(); ++i)
        if (distanceToSegment(p, points[i - 1], points[i]) <= half) return true;
      // The loop above covers only consecutive points; a polygon also has the edge from last to
      // first.
      if (kind == ShapeKind::Polygon && points.size() >= 2 &&
          distanceToSegment(p, points.back(), points.front()) <= half)
        return true;
      return false;
    }
    case ShapeKind::Text:
    case ShapeKind::Emoji:
    case ShapeKind::Image:
      return Bounds::of(x, y, w, h).contains(p);
  }
  return false;
}

}  // namespace et
