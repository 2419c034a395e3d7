/*
 * Turns outlines, boxes and strokes into coloured triangles appended to a Mesh. Paint gives the
 * colour at a screen point, and gradient fills are cut at their stops so that blending between
 * vertices follows the gradient. Soft edges come from coverage in the alpha for axis-aligned
 * boxes, and from a rim fading to clear for convex shapes and strokes. Outlines are cleaned by
 * dedupe before their edges are measured. Indices are counted from the mesh's size when a piece
 * starts, so many shapes can share one mesh.
 */
#include "platform/sdl/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace et::render {
namespace {

// Caps how far a sharp joint may reach, as a multiple of the offset distance.
constexpr double kMiterLimit = 4;

Point operator+(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double s) {
  return {a.x * s, a.y * s};
}
double dot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}
// With y pointing down, positive when the turn from `a` to `b` is clockwise on screen. signedArea
// and triangulate rely on this sign.
double cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}
double length(Point a) {
  return std::hypot(a.x, a.y);
}

Uint8 toByte(double v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 255.0)));
}

SDL_Color withAlpha(SDL_Color c, double factor) {
  c.a = toByte(c.a * factor);
  return c;
}

// Convex polygon as a zig-zag between its two chains, swept from one end to the other: each
// triangle is a thin slab, which suits rasterisers that scan a triangle's bounding box. Gradients
// sweep across their direction, so colour runs along each slab's length and stays precise.
void slabs(Mesh& mesh, const std::vector<Point>& poly, const Paint& paint) {
  const int n = static_cast<int>(poly.size());
  if (n < 3) return;
  const Point g = paint.direction();
  // A plain colour is swept from top to bottom. A gradient is swept at right angles to its
  // direction, so its colours change along the slabs.
  const Point axis = paint.cuts().empty() || length(g) < 1e-12 ? Point{0, 1} : Point{-g.y, g.x};
  const int base = static_cast<int>(mesh.vertices.size());
  std::vector<double> key(n);
  int top = 0;
  for (int i = 0; i < n; ++i) {
    mesh.add(poly[i], paint.at(poly[i]));
    key[i] = dot(poly[i], axis);
    // `top` ends as the corner with the smallest key, where both chains start.
    if (key[i] < key[top]) top = i;
  }
  auto next = [n](int i) { return (i + 1) % n; };
  auto prev = [n](int i) { return (i + n - 1) % n; };
  int i = next(top), j = prev(top);
  mesh.triangle(base + top, base + i, base + j);
  // A convex polygon with n corners makes n - 2 triangles: the one above and n - 3 here, so a quad
  // runs this loop once.
  for (int left = n - 3; left > 0; --left) {
    const int ni = next(i), pj = prev(j);
    // Stepping along the chain whose next corner comes first in the sweep keeps both sides level
    // and the slabs thin.
    if (key[ni] <= key[pj]) {
      mesh.triangle(base + i, base + ni, base + j);
      i = ni;
    } else {
      mesh.triangle(base + j, base + i, base + pj);
      j = pj;
    }
  }
}

// Sutherland-Hodgman against the line param == cut; the two sides share the cut points.
void splitAt(const std::vector<Point>& poly, const Paint& paint, double cut, std::vector<Point>& lo,
             std::vector<Point>& hi) {
  lo.clear();
  hi.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = poly[i];
    const Point b = poly[(i + 1) % n];
    const double fa = paint.param(a) - cut;
    const double fb = paint.param(b) - cut;
    // A corner exactly on the line goes to both sides, so neither side loses its edge there.
    if (fa <= 0) lo.push_back(a);
    if (fa >= 0) hi.push_back(a);
    if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
      // The signs differ, so the divisor is not zero. With fa = -1 and fb = 3 the cut lies -1 / -4
      // = 0.25 of the way from `a` to `b`.
      const Point x = a + (b - a) * (fa / (fa - fb));
      lo.push_back(x);
      hi.push_back(x);
    }
  }
}

// Convex polygon, split into bands where the gradient changes slope so per-vertex colours
// reproduce every stop.
void bands(Mesh& mesh, const std::vector<Point>& poly, const Paint& paint) {
  if (paint.cuts().empty()) {
    slabs(mesh, poly, paint);
    return;
  }
  // The cuts must rise: each pass draws the part below the cut and hands the part above it to the
  // next. A side with fewer than three corners draws nothing.
  std::vector<Point> rest = poly, lo, hi;
  for (const double cut : paint.cuts()) {
    splitAt(rest, paint, cut, lo, hi);
    slabs(mesh, lo, paint);
    rest.swap(hi);
    if (rest.size() < 3) return;
  }
  slabs(mesh, rest, paint);
}

// Offset direction at a joint, scaled so both edges move by one unit.
Point miter(Point prevNormal, Point nextNormal) {
  Point m = prevNormal + nextNormal;
  const double len = length(m);
  // Opposite normals cancel out where a path doubles back on itself; one normal alone then has to
  // serve.
  if (len < 1e-9) return nextNormal;
  m = m * (1 / len);
  // `k` is the cosine of half the angle between the normals. At a right-angled corner it is 0.707,
  // so the offset is stretched by 1.414. At 0.25 or less the stretch stays at the limit of 4.
  const double k = dot(m, nextNormal);
  return m * (k > 1 / kMiterLimit ? 1 / k : kMiterLimit);
}

// Draws a half disc as a fan, from `normal` through `outward` to the opposite of `normal`. Both
// vectors must have unit length and be at right angles, or the arc is distorted. Past `inner` a
// ring fades to clear at `outer`.
void roundCap(Mesh& mesh, Point centre, Point normal, Point outward, double inner, double outer,
              SDL_Color color) {
  // The step count grows with the radius: an outer radius of 4 pixels gives 6 steps.
  const int steps = std::clamp(static_cast<int>(std::ceil(outer * 1.5)), 3, 24);
  const SDL_Color clear = withAlpha(color, 0);
  const int c = mesh.add(centre, color);
  int prevIn = -1, prevOut = -1;
  for (int j = 0; j <= steps; ++j) {
    const double phi = M_PI * j / steps;
    const Point dir = normal * std::cos(phi) + outward * std::sin(phi);
    const int in = mesh.add(centre + dir * inner, color);
    const int out = outer > inner ? mesh.add(centre + dir * outer, clear) : -1;
    if (j > 0) {
      mesh.triangle(c, prevIn, in);
      if (out >= 0) mesh.quad(prevIn, in, out, prevOut);
    }
    prevIn = in;
    prevOut = out;
  }
}

}  // namespace

int Mesh::add(Point p, SDL_Color c) {
  SDL_Vertex v;
  v.position = {static_cast<float>(p.x), static_cast<float>(p.y)};
  v.color = c;
  v.tex_coord = {0, 0};
  vertices.push_back(v);
  return static_cast<int>(vertices.size()) - 1;
}

void Mesh::triangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

// The corners must run in order around the quad, since it is split along the diagonal from `a` to
// `c`.
void Mesh::quad(int a, int b, int c, int d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

// One stop and no cuts: the drawing code takes an empty cut list to mean a constant colour.
Paint Paint::solid(Color c, double alpha) {
  Paint p;
  p.none_ = false;
  p.stops_ = {GradientStop{0, c}};
  p.alpha_ = std::clamp(alpha, 0.0, 1.0);
  return p;
}

Paint Paint::fromFill(const Fill& fill, const Matrix& toScreen, double alpha) {
  switch (fill.kind) {
    case Fill::Kind::None:
      return {};
    case Fill::Kind::Solid:
      return solid(fill.color, alpha);
    case Fill::Kind::Linear:
      break;
  }
  if (fill.stops.empty()) return {};
  std::vector<GradientStop> stops = fill.stops;
  for (GradientStop& s : stops) s.pos = std::clamp(s.pos, 0.0, 1.0);
  // The stable sort keeps stops at the same position in their given order.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.pos < b.pos; });
  const double dx = fill.to.x - fill.from.x, dy = fill.to.y - fill.from.y;
  const double len2 = dx * dx + dy * dy;
  // A single stop, or a gradient line of no length, has no direction to blend along and becomes a
  // plain colour.
  if (stops.size() == 1 || len2 < 1e-12) return solid(stops.front().color, alpha);

  Paint p = solid(stops.front().color, alpha);
  p.stops_ = std::move(stops);
  // The inverse takes a screen point back into the fill's space, where it is projected onto the
  // line between `from` and `to`. Dividing by the squared length puts 0 at `from` and 1 at `to`.
  // With an identity matrix and a line from (0, 0) to (100, 0), gx_ is 100 / 10000 = 0.01 per
  // pixel, so x = 50 is halfway.
  const Matrix inv = toScreen.inverse();
  p.gx_ = (dx * inv.a + dy * inv.b) / len2;
  p.gy_ = (dx * inv.c + dy * inv.d) / len2;
  p.g0_ = (dx * (inv.tx - fill.from.x) + dy * (inv.ty - fill.from.y)) / len2;
  // Stops sharing a position give one cut, so the cuts strictly rise as bands() needs.
  for (const GradientStop& s : p.stops_)
    if (p.cuts_.empty() || s.pos > p.cuts_.back()) p.cuts_.push_back(s.pos);
  return p;
}

SDL_Color Paint::at(Point pos) const {
  if (stops_.empty()) return {0, 0, 0, 0};
  Color c = stops_.front().color;
  if (stops_.size() > 1) {
    const double t = param(pos);
    // Beyond either end the colour of that end stop holds. The search below therefore always finds
    // a stop at or after `t`.
    if (t >= stops_.back().pos) {
      c = stops_.back().color;
    } else if (t > stops_.front().pos) {
      std::size_t i = 1;
      while (stops_[i].pos < t) ++i;
      const GradientStop& a = stops_[i - 1];
      const GradientStop& b = stops_[i];
      const double span = b.pos - a.pos;
      const double f = span > 0 ? (t - a.pos) / span : 1;
      auto mix = [f](std::uint8_t u, std::uint8_t v) {
        // The difference is taken as a signed int, so channels may also fall: from 200 to 100 at f
        // = 0.25 gives 175.
        return static_cast<std::uint8_t>(toByte(u + (v - u) * f));
      };
      c = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
           mix(a.color.a, b.color.a)};
    }
  }
  return {c.r, c.g, c.b, toByte(c.a * alpha_)};
}

// Drops points that are not finite and points that repeat the one before. The callers divide by
// edge lengths, so an edge of no length would give unusable normals.
std::vector<Point> dedupe(const std::vector<Point>& pts, bool closed) {
  std::vector<Point> out;
  out.reserve(pts.size());
  for (const Point& p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && std::abs(out.back().x - p.x) < 1e-4 && std::abs(out.back().y - p.y) < 1e-4)
      continue;
    out.push_back(p);
  }
  // A closed outline joins its ends by itself, so a last point that repeats the first would add an
  // empty edge.
  if (closed && out.size() > 1 && std::abs(out.back().x - out.front().x) < 1e-4 &&
      std::abs(out.back().y - out.front().y) < 1e-4)
    out.pop_back();
  return out;
}

// Shoelace sum, positive for a clockwise outline on screen. The unit square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and gives 1.
double signedArea(const std::vector<Point>& pts) {
  double s = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) s += cross(pts[i], pts[(i + 1) % n]);
  return s / 2;
}

bool isConvex(const std::vector<Point>& pts) {
  const std::size_t n = pts.size();
  if (n < 3) return false;
  int sign = 0;
  double turning = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point e0 = pts[(i + 1) % n] - pts[i];
    const Point e1 = pts[(i + 2) % n] - pts[(i + 1) % n];
    const double c = cross(e0, e1);
    // Adds up the signed turn at each corner. A square's four right angles make 2 pi, while a
    // five-pointed star drawn in one line makes 4 pi.
    turning += std::atan2(c, dot(e0, e1));
    // Nearly straight corners have no reliable sign and must not decide the direction.
    if (std::abs(c) < 1e-9) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  // Same-signed turns that wind more than once make a star, not a convex polygon.
  return sign != 0 && std::abs(turning) < 2 * M_PI + 0.1;
}

// Clips ears: finds a corner whose triangle holds no other point, emits it, removes the corner and
// repeats. The results are indices into `pts`, so callers must use them with the same list.
std::vector<std::array<int, 3>> triangulate(const std::vector<Point>& pts) {
  std::vector<std::array<int, 3>> out;
  const int n = static_cast<int>(pts.size());
  if (n < 3) return out;
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 0);
  // Made clockwise on screen, so that a positive turn below means an outward corner.
  if (signedArea(pts) < 0) std::reverse(v.begin(), v.end());

  auto turn = [&](int a, int b, int c) { return cross(pts[b] - pts[a], pts[c] - pts[b]); };
  auto inside = [&](Point p, int a, int b, int c) {
    return cross(pts[b] - pts[a], p - pts[a]) >= 0 && cross(pts[c] - pts[b], p - pts[b]) >= 0 &&
           cross(pts[a] - pts[c], p - pts[c]) >= 0;
  };
  auto same = [&](int i, int j) { return pts[i].x == pts[j].x && pts[i].y == pts[j].y; };
  while (v.size() > 3) {
    const int m = static_cast<int>(v.size());
    int ear = -1;
    for (int i = 0; i < m && ear < 0; ++i) {
      const int a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
      if (turn(a, b, c) <= 1e-12) continue;
      bool blocked = false;
      for (int k = 0; k < m && !blocked; ++k) {
        const int p = v[k];
        // Points lying exactly on a corner of the ear are not counted as inside it, or outlines
        // that touch themselves would block their own ears.
        if (p == a || p == b || p == c || same(p, a) || same(p, b) || same(p, c)) continue;
        blocked = inside(pts[p], a, b, c);
      }
      if (!blocked) ear = i;
    }
    if (ear < 0) {
      // Self-touching or degenerate outline: drop the flattest corner and go on.
      double best = std::numeric_limits<double>::infinity();
      for (int i = 0; i < m; ++i) {
        const double t = std::abs(turn(v[(i + m - 1) % m], v[i], v[(i + 1) % m]));
        if (t < best) {
          best = t;
          ear = i;
        }
      }
      // No triangle comes from this corner, but each pass still removes one, so the loop ends even
      // without ears.
      v.erase(v.begin() + ear);
      continue;
    }
    out.push_back({v[(ear + m - 1) % m], v[ear], v[(ear + 1) % m]});
    v.erase(v.begin() + ear);
  }
  if (turn(v[0], v[1], v[2]) > 1e-12) out.push_back({v[0], v[1], v[2]});
  return out;
}

std::vector<Point> roundedRectOutline(double x, double y, double w, double h, double r,
                                      int segmentsPerQuarter) {
  // Written as a negation so that NaN sizes are turned away as well.
  if (!(w > 0) || !(h > 0)) return {};
  // Beyond half the shorter side the corner arcs would overlap: a 10 x 4 box asked for radius 5
  // gets 2.
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  if (r <= 0) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  const Point centres[4] = {
      {x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
  std::vector<Point> out;
  out.reserve(4 * (segmentsPerQuarter + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // With y pointing down, the top-left arc starts at pi, its leftmost point, and sweeps up to
    // its top. Each further corner starts a quarter turn later, which takes the outline clockwise.
    const double start = M_PI * (1 + corner * 0.5);
    for (int j = 0; j <= segmentsPerQuarter; ++j) {
      const double a = start + (M_PI / 2) * j / segmentsPerQuarter;
      out.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return out;
}

std::vector<Point> ellipseOutline(double x, double y, double w, double h, int segments) {
  if (!(w > 0) || !(h > 0)) return {};
  std::vector<Point> out;
  out.reserve(segments);
  const double cx = x + w / 2, cy = y + h / 2;
  for (int i = 0; i < segments; ++i) {
    // Stops one step short of the full circle, since the closed outline returns to its first point
    // by itself.
    const double a = 2 * M_PI * i / segments;
    out.push_back({cx + w / 2 * std::cos(a), cy + h / 2 * std::sin(a)});
  }
  return out;
}

int arcSegments(double radiusPx) {
  if (!(radiusPx > 0)) return 1;
  // Chords stay within a fifth of a pixel of the arc; the feathered edge hides the rest.
  constexpr double kError = 0.2;
  // For radii below 0.1 the argument of acos would fall under -1 and give NaN.
  if (radiusPx <= kError) return 1;
  // The angle is half of what one chord may span, hence pi / 4 rather than pi / 2 for a quarter
  // circle. A radius of 10 gives acos(0.98) = 0.2003, and 0.785 / 0.2003 = 3.92 rounds up to 4
  // segments.
  const double step = std::acos(1 - kError / radiusPx);
  return std::clamp(static_cast<int>(std::ceil(M_PI / 4 / step)), 2, 48);
}

namespace {

struct Span {
  double lo, hi;  // output pixels
  double cover;   // fraction of each pixel in the span that the box covers
};

// A box edge-to-edge along one axis as whole-pixel spans: a partial pixel at each end and the
// fully covered run between.
std::vector<Span> spans(double a0, double a1) {
  const double f0 = std::floor(a0), f1 = std::floor(a1);
  // The box starts and ends inside the same pixel, so its own length is the coverage.
  if (f0 == f1) return {{f0, f0 + 1, a1 - a0}};
  std::vector<Span> out;
  // From 1.25 to 4.5 this gives pixel 1 at 0.75, pixels 2 and 3 in full, and pixel 4 at 0.5. A box
  // edge on a whole pixel adds no partial span.
  const double c0 = std::ceil(a0);
  if (c0 > a0) out.push_back({f0, c0, c0 - a0});
  if (f1 > c0) out.push_back({c0, f1, 1});
  if (a1 > f1) out.push_back({f1, f1 + 1, a1 - f1});
  return out;
}

// Splits the fully covered spans into one-pixel runs, merging neighbours of the same colour.
std::vector<Span> rows(const std::vector<Span>& in,
                       const std::function<SDL_Color(double)>& colour) {
  std::vector<Span> out;
  auto same = [](SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  for (const Span& s : in) {
    // Partial spans are one pixel wide already and cannot be split further.
    if (s.cover < 1) {
      out.push_back(s);
      continue;
    }
    SDL_Color run = colour(s.lo + 0.5);
    double start = s.lo;
    for (double p = s.lo + 1; p < s.hi; ++p) {
      const SDL_Color c = colour(p + 0.5);
      if (same(c, run)) continue;
      out.push_back({start, p, 1});
      start = p;
      run = c;
    }
    out.push_back({start, s.hi, 1});
  }
  return out;
}

}  // namespace

// Returns false, with nothing added, when the gradient runs along neither axis; the caller then
// has to fill the box another way. An invisible paint or an empty box counts as done.
bool fillAxisBox(Mesh& mesh, const Bounds& box, const Paint& paint) {
  if (paint.none() || box.empty()) return true;
  const Point g = paint.direction();
  const bool alongX = std::abs(g.y) < 1e-12 && !paint.cuts().empty();
  const bool alongY = std::abs(g.x) < 1e-12 && !paint.cuts().empty();
  if (!paint.cuts().empty() && !alongX && !alongY) return false;
  std::vector<Span> xs = spans(box.left, box.right);
  std::vector<Span> ys = spans(box.top, box.bottom);
  // Colour does not change across the gradient's direction, so one line through the middle stands
  // for the whole box.
  const double midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
  if (alongX) xs = rows(xs, [&](double x) { return paint.at({x, midY}); });
  if (alongY) ys = rows(ys, [&](double y) { return paint.at({midX, y}); });
  for (const Span& y : ys)
    for (const Span& x : xs) {
      const Point centre{(x.lo + x.hi) / 2, (y.lo + y.hi) / 2};
      SDL_Color c = paint.at(centre);
      // Coverage goes into the alpha: an opaque corner pixel covered 0.75 by 0.5 gets 255 * 0.375,
      // rounded to 96.
      c.a = toByte(c.a * x.cover * y.cover);
      if (c.a == 0) continue;
      const int a = mesh.add({x.lo, y.lo}, c), b = mesh.add({x.hi, y.lo}, c),
                d = mesh.add({x.hi, y.hi}, c), e = mesh.add({x.lo, y.hi}, c);
      mesh.quad(a, b, d, e);
    }
  return true;
}

void fillConvex(Mesh& mesh, std::vector<Point> pts, const Paint& paint, double feather,
                double grow) {
  if (paint.none()) return;
  pts = dedupe(pts, true);
  if (pts.size() < 3) return;
  const double area = signedArea(pts);
  if (std::abs(area) < 1e-9) return;
  // The normals below point outwards only for a positive area, so the order is fixed first.
  if (area < 0) std::reverse(pts.begin(), pts.end());

  if (grow > 0) {
    const std::size_t n = pts.size();
    std::vector<Point> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Point e = pts[(i + 1) % n] - pts[i];
      normals[i] = Point{e.y, -e.x} * (1 / length(e));
    }
    // Moves every edge outwards by `grow`. Writing in place is fine because the normals were all
    // taken beforehand.
    for (std::size_t i = 0; i < n; ++i)
      pts[i] = pts[i] + miter(normals[(i + n - 1) % n], normals[i]) * grow;
  }
  Bounds box;
  for (const Point& p : pts) box.include(p);
  // A shape thinner than two feathers could turn inside out when shrunk, so it is drawn with hard
  // edges.
  if (!(feather > 0) || std::min(box.width(), box.height()) < 2 * feather) {
    bands(mesh, pts, paint);
    return;
  }
  const std::size_t n = pts.size();
  std::vector<Point> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point e = pts[(i + 1) % n] - pts[i];
    normals[i] = Point{e.y, -e.x} * (1 / length(e));
  }
  std::vector<Point> inner(n), outer(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The rim straddles the outline, half a feather to each side, so the fade is half done at the
    // true edge.
    const Point off = miter(normals[(i + n - 1) % n], normals[i]) * (feather / 2);
    inner[i] = pts[i] - off;
    outer[i] = pts[i] + off;
  }
  bands(mesh, inner, paint);
  const int base = static_cast<int>(mesh.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    mesh.add(inner[i], paint.at(inner[i]));
    // The outer corner keeps its colour and loses only its alpha, so the rim does not darken as it
    // fades.
    mesh.add(outer[i], withAlpha(paint.at(outer[i]), 0));
  }
  for (int i = 0, m = static_cast<int>(n); i < m; ++i) {
    const int j = (i + 1) % m;
    // Corner i has its inner vertex at base + 2i and its outer one right after it; `j` wraps round
    // to close the ring.
    mesh.quad(base + 2 * i, base + 2 * j, base + 2 * j + 1, base + 2 * i + 1);
  }
}

void fillPolygon(Mesh& mesh, const std::vector<Point>& pts, const Paint& paint, double feather,
                 double grow) {
  if (paint.none()) return;
  const std::vector<Point> p = dedupe(pts, true);
  if (p.size() < 3) return;
  if (isConvex(p)) {
    fillConvex(mesh, p, paint, feather, grow);
    return;
  }
  // The indices refer to the cleaned list `p`, not to `pts`. On this path `feather` and `grow`
  // have no effect.
  const auto tris = triangulate(p);
  if (paint.cuts().empty()) {
    const int base = static_cast<int>(mesh.vertices.size());
    for (const Point& q : p) mesh.add(q, paint.at(q));
    for (const auto& t : tris) mesh.triangle(base + t[0], base + t[1], base + t[2]);
    return;
  }
  // Each triangle is convex, so bands() can cut it at the stops on its own.
  for (const auto& t : tris) bands(mesh, {p[t[0]], p[t[1]], p[t[2]]}, paint);
}

void strokePath(Mesh& mesh, const std::vector<Point>& pts, bool closed, double widthPx,
                SDL_Color color, double feather, double minWidth) {
  if (!(widthPx > 0) || color.a == 0) return;
  const std::vector<Point> p = dedupe(pts, closed);
  const int n = static_cast<int>(p.size());
  if (n < 2) return;
  // Two points cannot enclose anything, so they are drawn as an open line with caps.
  if (n < 3) closed = false;
  // Thinner than the least width: that wide, fainter by the missing width.
  if (widthPx < minWidth) {
    color = withAlpha(color, widthPx / minWidth);
    widthPx = minWidth;
  }
  const double half = widthPx / 2;
  if (!(feather > 0)) feather = 0;
  // For a line narrower than the feather the solid core shrinks to nothing instead of crossing
  // over.
  const double inner = std::max(half - feather / 2, 0.0);
  const double outer = half + feather / 2;
  const SDL_Color clear = withAlpha(color, 0);

  const int segs = closed ? n : n - 1;
  std::vector<Point> normals(segs);
  for (int k = 0; k < segs; ++k) {
    const Point d = p[(k + 1) % n] - p[k];
    // Unit normal of the segment; dedupe has made sure that its length is not zero.
    normals[k] = Point{-d.y, d.x} * (1 / length(d));
  }
  // Vertices across the line at each point: clear, solid, solid, clear with a feather, or only the
  // two solid edges without. That makes three strips of quads or one.
  const int per = feather > 0 ? 4 : 2;
  const int base = static_cast<int>(mesh.vertices.size());
  for (int i = 0; i < n; ++i) {
    Point m;
    if (!closed && i == 0)
      m = normals[0];
    else if (!closed && i == n - 1)
      m = normals[segs - 1];
    else
      m = miter(normals[(i + segs - 1) % segs], normals[i % segs]);
    if (feather > 0) {
      mesh.add(p[i] + m * outer, clear);
      mesh.add(p[i] + m * inner, color);
      mesh.add(p[i] - m * inner, color);
      mesh.add(p[i] - m * outer, clear);
    } else {
      mesh.add(p[i] + m * inner, color);
      mesh.add(p[i] - m * inner, color);
    }
  }
  for (int k = 0; k < segs; ++k) {
    // Both ends use the same vertices as the neighbouring segments, so joints have no gaps; the
    // modulo leads a closed path back to its first point.
    const int a = base + k * per, b = base + ((k + 1) % n) * per;
    for (int s = 0; s + 1 < per; ++s) mesh.quad(a + s, b + s, b + s + 1, a + s + 1);
  }
  if (!closed) {
    // Turning a normal back by a quarter gives the segment's direction. The first cap faces
    // against it and the last one along it.
    const Point d0 = Point{normals[0].y, -normals[0].x};
    const Point d1 = Point{normals[segs - 1].y, -normals[segs - 1].x};
    roundCap(mesh, p[0], normals[0], d0 * -1, inner, outer, color);
    roundCap(mesh, p[n - 1], normals[segs - 1] * -1, d1, inner, outer, color);
  }
}

}  // namespace et::render
