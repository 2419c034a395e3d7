/*
 * Small value types for 2D layout: points, boxes and affine transforms. Boxes grow by including
 * points, starting from an inverted infinite box that counts as empty. Transforms are composed
 * right to left and carry points or whole boxes from one coordinate space to another.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace et {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// Axis-aligned box; an empty box absorbs nothing and overlaps nothing.
struct Bounds {
  // The inverted infinities let the first include() set both edges without a special case: for x =
  // 3, min(inf, 3) and max(-inf, 3) are both 3.
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();

  static Bounds of(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
  // Strict comparison, so a box around a single point has no width but is not empty.
  bool empty() const { return right < left || bottom < top; }
  double width() const { return empty() ? 0 : right - left; }
  double height() const { return empty() ? 0 : bottom - top; }
  Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  void include(Point p) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  void include(const Bounds& b) {
    if (b.empty()) return;
    include(Point{b.left, b.top});
    include(Point{b.right, b.bottom});
  }
  bool contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  bool overlaps(const Bounds& o) const {
    if (empty() || o.empty()) return false;
    // Touching edges count: a box ending at x = 10 overlaps one starting at x = 10.
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix fromProps(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    const double r = rotationDeg * M_PI / 180.0;
    // Unturned is the common case; cos(±0) is 1 and sin(±0) is ±0 exactly.
    const double cs = r == 0 ? 1.0 : std::cos(r);
    const double sn = r == 0 ? r : std::sin(r);
    // Scales first, then turns, then moves. With both scales 2 and a turn of 90 degrees, (1, 0)
    // lands at about (0, 2) from the position.
    return {scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
  }
  // this ∘ m: apply m first, then this.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  bool invertible() const { return std::abs(determinant()) > 1e-12; }
  Matrix inverse() const {
    const double det = determinant();
    // A transform that flattens the plane has no inverse, and the identity comes back instead; ask
    // invertible() first where the difference matters.
    if (std::abs(det) <= 1e-12) return {};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Bounds apply(const Bounds& bx) const {
    Bounds out;
    if (bx.empty()) return out;
    // After a turn any corner may be the outermost, so all four are included. A unit box turned 45
    // degrees gives a box about 1.41 wide.
    out.include(apply(Point{bx.left, bx.top}));
    out.include(apply(Point{bx.right, bx.top}));
    out.include(apply(Point{bx.left, bx.bottom}));
    out.include(apply(Point{bx.right, bx.bottom}));
    return out;
  }
};

}  // namespace et
