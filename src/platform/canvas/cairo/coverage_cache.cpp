/*
 * Records paths as flat lists of doubles and turns them into A8 coverage masks that are reused
 * when the same shape comes again. PathRecord logs drawing operations with the matrices they ran
 * under and grows a device-space box around them. CoverageCache builds a key from that log, looks
 * it up, and on a miss replays the log into a new cairo surface in make. Masks sit in a list
 * ordered by last use with a hash index pointing into it, and the two must change together.
 */
#include "platform/canvas/cairo/coverage_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/paint_digest.h"

namespace et {
namespace {

// Codes are stored among the coordinates as doubles, which hold such small integers exactly.
enum Op { kMatrix, kMove, kLine, kCurve, kArc, kArcNegative, kClose };
// Leads the key, so filling and stroking one path cannot match the same entry.
enum Kind { kFill = 100, kStroke = 200 };

// Number of values that follow an op in the log. It must agree with what PathRecord pushes, or the
// replay in make loses its place.
std::size_t arity(int op) {
  switch (op) {
    case kMatrix:
    case kCurve:
      return 6;
    case kMove:
    case kLine:
      return 2;
    case kArc:
    case kArcNegative:
      return 5;
    default:
      return 0;
  }
}

void pushMatrix(std::vector<double>& v, const cairo_matrix_t& m) {
  v.insert(v.end(), {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0});
}

// Only half of the digest is kept; find compares the full key, so two shapes with one hash are
// still told apart.
std::uint64_t hashOf(const std::vector<double>& key) {
  PaintHasher h;
  for (double v : key) h.add(v);
  return h.finish().lo;
}

}  // namespace

// right < left marks an empty box, and dropping the matrix makes the next operation log its own,
// which a replay needs before any point.
void PathRecord::clear() {
  ops_.clear();
  hasMatrix_ = false;
  left = top = 0;
  right = bottom = -1;
}

void PathRecord::use(const cairo_matrix_t& m) {
  // Compares the six doubles of the matrix as one run, from xx to y0. An unchanged matrix is
  // logged once for many points, which keeps keys short.
  if (hasMatrix_ && std::equal(&m.xx, &m.y0 + 1, &last_.xx)) return;
  hasMatrix_ = true;
  last_ = m;
  ops_.push_back(kMatrix);
  pushMatrix(ops_, m);
}

// Takes a user-space point and widens the device-space box; the first point replaces the empty
// marker, so the origin is not drawn in by mistake.
void PathRecord::reach(const cairo_matrix_t& m, double x, double y) {
  double dx = x, dy = y;
  cairo_matrix_transform_point(&m, &dx, &dy);
  if (right < left) {
    left = right = dx;
    top = bottom = dy;
    return;
  }
  left = std::min(left, dx);
  right = std::max(right, dx);
  top = std::min(top, dy);
  bottom = std::max(bottom, dy);
}

void PathRecord::moveTo(const cairo_matrix_t& m, double x, double y) {
  use(m);
  ops_.insert(ops_.end(), {double(kMove), x, y});
  reach(m, x, y);
}

void PathRecord::lineTo(const cairo_matrix_t& m, double x, double y) {
  use(m);
  ops_.insert(ops_.end(), {double(kLine), x, y});
  reach(m, x, y);
}

void PathRecord::curveTo(const cairo_matrix_t& m, double x1, double y1, double x2, double y2,
                         double x, double y) {
  use(m);
  ops_.insert(ops_.end(), {double(kCurve), x1, y1, x2, y2, x, y});
  // A Bézier curve stays within the hull of its end and control points, so including the control
  // points bounds it without solving for extremes.
  reach(m, x1, y1);
  reach(m, x2, y2);
  reach(m, x, y);
}

void PathRecord::arc(const cairo_matrix_t& m, double cx, double cy, double r, double a0, double a1,
                     bool negative) {
  use(m);
  ops_.insert(ops_.end(), {double(negative ? kArcNegative : kArc), cx, cy, r, a0, a1});
  // Uses the corners of the square around the full circle, whatever the angles: centre (10, 10)
  // and radius 5 reach 5 to 15 both ways. Once transformed, the corners still enclose the circle
  // under rotation or skew.
  for (double sx : {-r, r})
    for (double sy : {-r, r}) reach(m, cx + sx, cy + sy);
}

void PathRecord::close() {
  ops_.push_back(kClose);
}

CoverageCache::~CoverageCache() {
  for (Entry& e : uses_)
    if (e.mask.surface) cairo_surface_destroy(e.mask.surface);
}

const CoverageCache::Mask* CoverageCache::find(std::uint64_t hash, const std::vector<double>& key) {
  auto [from, to] = index_.equal_range(hash);
  for (auto it = from; it != to; ++it) {
    if (it->second->key != key) continue;
    // Moves the hit to the back, the most recently used end. splice keeps list iterators valid, so
    // the index needs no update.
    uses_.splice(uses_.end(), uses_, it->second);
    return &it->second->mask;
  }
  return nullptr;
}

// Leaves the key in key_, which make stores with the new mask, so key_ must not change between the
// two.
const CoverageCache::Mask* CoverageCache::fill(const PathRecord& path, int width, int height) {
  key_.assign({double(kFill)});
  key_.insert(key_.end(), path.ops().begin(), path.ops().end());
  const std::uint64_t hash = hashOf(key_);
  if (const Mask* m = find(hash, key_)) return m;
  return make(hash, path, nullptr, nullptr, width, height);
}

const CoverageCache::Mask* CoverageCache::stroke(const PathRecord& path, const StrokeStyle& style,
                                                 const cairo_matrix_t& ctm, int width, int height) {
  key_.assign(
      {double(kStroke), style.width, double(style.join), double(style.cap), style.miterLimit});
  // The pen is shaped by the matrix at stroke time, which may differ from those the points were
  // logged under, so it is part of the key.
  pushMatrix(key_, ctm);
  key_.insert(key_.end(), path.ops().begin(), path.ops().end());
  const std::uint64_t hash = hashOf(key_);
  if (const Mask* m = find(hash, key_)) return m;
  return make(hash, path, &style, &ctm, width, height);
}

const CoverageCache::Mask* CoverageCache::make(std::uint64_t hash, const PathRecord& path,
                                               const StrokeStyle* style, const cairo_matrix_t* ctm,
                                               int width, int height) {
  // Anti-aliasing reaches a pixel past the geometry; an outline as far as its widest join.
  double reach = 2;
  if (style) {
    // The root of the summed squares is at least the matrix's largest stretch, so the margin errs
    // on the wide side. Width 2 and miter limit 10 under the identity give 2 + 1 * 10 * 1.414,
    // about 16.1 pixels. The floor of 1.5 covers square cap corners, 1.414 half widths away.
    const double scale =
        std::sqrt(ctm->xx * ctm->xx + ctm->yx * ctm->yx + ctm->xy * ctm->xy + ctm->yy * ctm->yy);
    reach += style->width / 2 * std::max(style->miterLimit, 1.5) * scale;
  }
  if (path.empty() || path.right < path.left || !std::isfinite(reach)) {
    return nullptr;
  }
  const double l = std::max(0.0, std::floor(path.left - reach));
  const double t = std::max(0.0, std::floor(path.top - reach));
  const double r = std::min(double(width), std::ceil(path.right + reach));
  const double b = std::min(double(height), std::ceil(path.bottom + reach));
  Mask mask;
  // On a canvas 100 wide, a path from 200 to 210 with reach 2 gives l = 198 and r = 100, so the
  // box is empty. The result is not null, unlike the cases where no mask could be made.
  if (!(r > l && b > t)) {
    // Off the canvas: nothing to draw, and nothing to keep.
    static const Mask none;
    return &none;
  }
  if ((r - l) * (b - t) > double(kMaxPixels)) return nullptr;
  mask.x = static_cast<int>(l);
  mask.y = static_cast<int>(t);
  const int w = static_cast<int>(r - l), h = static_cast<int>(b - t);
  mask.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* c = cairo_create(mask.surface);
  cairo_set_antialias(c, CAIRO_ANTIALIAS_GRAY);
  cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
  cairo_matrix_t offset, m;
  // The mask starts at a whole pixel, so the shift leaves each edge at the same fraction of a
  // pixel and the anti-aliasing is unchanged.
  cairo_matrix_init_translate(&offset, -mask.x, -mask.y);
  const std::vector<double>& ops = path.ops();
  for (std::size_t i = 0; i < ops.size();) {
    const int op = static_cast<int>(ops[i]);
    const double* a = &ops[i + 1];
    switch (op) {
      case kMatrix: {
        const cairo_matrix_t given{a[0], a[1], a[2], a[3], a[4], a[5]};
        // Logged matrix first, then the shift, so points land in device space before moving to the
        // mask's origin.
        cairo_matrix_multiply(&m, &given, &offset);
        cairo_set_matrix(c, &m);
        break;
      }
      case kMove:
        cairo_move_to(c, a[0], a[1]);
        break;
      case kLine:
        cairo_line_to(c, a[0], a[1]);
        break;
      case kCurve:
        cairo_curve_to(c, a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
      case kArc:
        cairo_arc(c, a[0], a[1], a[2], a[3], a[4]);
        break;
      case kArcNegative:
        cairo_arc_negative(c, a[0], a[1], a[2], a[3], a[4]);
        break;
      default:
        cairo_close_path(c);
        break;
    }
    // Steps over the code and its values: a matrix at 0 takes 7 slots, a move at 7 takes 3, and
    // the next op is at 10.
    i += 1 + arity(op);
  }
  if (style) {
    // Cairo keeps path points already transformed, so changing the matrix here affects the pen and
    // not the outline.
    cairo_matrix_multiply(&m, ctm, &offset);
    cairo_set_matrix(c, &m);
    cairo_set_line_width(c, style->width);
    cairo_set_line_join(c, style->join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                           : style->join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                            : CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(c, style->cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                          : style->cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
    cairo_set_miter_limit(c, style->miterLimit);
    cairo_stroke(c);
  } else {
    cairo_fill(c);
  }
  cairo_destroy(c);
  cairo_surface_flush(mask.surface);

  const std::size_t bytes =
      static_cast<std::size_t>(cairo_image_surface_get_stride(mask.surface)) * h + 256;
  // Evicts from the least recently used end before the new mask is added, so a mask cannot push
  // itself out. A mask larger than the budget still goes in once the list is empty. Pointers to
  // evicted masks become invalid.
  while (!uses_.empty() && bytes_ + bytes > kBudget) {
    Entry& old = uses_.front();
    auto [from, to] = index_.equal_range(old.hash);
    // Several entries may share a hash, so only the one pointing at the front is erased, and this
    // must happen before pop_front invalidates that iterator.
    for (auto it = from; it != to; ++it)
      if (it->second == uses_.begin()) {
        index_.erase(it);
        break;
      }
    bytes_ -= old.bytes;
    cairo_surface_destroy(old.mask.surface);
    uses_.pop_front();
  }
  uses_.push_back(Entry{hash, key_, mask, bytes});
  index_.emplace(hash, std::prev(uses_.end()));
  bytes_ += bytes;
  return &uses_.back().mask;
}

}  // namespace et
