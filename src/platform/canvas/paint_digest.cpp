/*
 * Reduces shapes, transforms and alpha to two-word digests, so looks can be compared without
 * keeping their data. Each word is mixed into two lanes with different constants, and finish folds
 * in the word count. The shapes are digested apart from their placement, so an object that only
 * moved need not have its shapes hashed again.
 */
#include "platform/canvas/paint_digest.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace et {
namespace {

void addColor(PaintHasher& h, Color c) {
  // Red is lowest: r 1, g 2, b 0, a 255 packs to 0xFF000201.
  h.add(static_cast<std::uint64_t>(c.r) | static_cast<std::uint64_t>(c.g) << 8 |
        static_cast<std::uint64_t>(c.b) << 16 | static_cast<std::uint64_t>(c.a) << 24);
}

void addPoint(PaintHasher& h, Point p) {
  h.add(p.x);
  h.add(p.y);
}

void addMatrix(PaintHasher& h, const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h.add(v);
}

}  // namespace

void PaintHasher::add(std::uint64_t word) {
  ++words_;
  const std::uint64_t w = spread(word);
  // Multiplying and rotating makes the order of words count, so fields must be added in a fixed
  // order.
  lo_ = std::rotl((lo_ ^ w) * 0x9E3779B97F4A7C15ull, 29);
  hi_ = std::rotl((hi_ + w) * 0xC2B2AE3D27D4EB4Full, 37);
}

void PaintHasher::add(double v) {
  // Not std::bit_cast: the web build's standard library lacks it.
  std::uint64_t bits = 0;
  // Hashes the bit pattern, so 0.0 and -0.0 give different words although they compare equal.
  std::memcpy(&bits, &v, sizeof bits);
  add(bits);
}

void PaintHasher::add(std::string_view bytes) {
  // The length goes first because the last word is padded with zeros: "a" alone and "a" plus a
  // zero byte would otherwise hash alike.
  add(static_cast<std::uint64_t>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, std::min<std::size_t>(8, bytes.size() - i));
    add(w);
  }
}

void PaintHasher::add(const PaintDigest& d) {
  add(d.lo);
  add(d.hi);
}

PaintDigest PaintHasher::finish() const {
  const std::uint64_t lo = spread(lo_ ^ words_);
  return {lo, spread(hi_ ^ spread(lo))};
}

void addShape(PaintHasher& h, const Shape& s) {
  h.add(static_cast<std::uint64_t>(s.kind));
  for (double v : {s.x, s.y, s.w, s.h, s.radius, s.fontSize}) h.add(v);
  // Counts precede their lists, so points cannot run into the fields after them.
  h.add(static_cast<std::uint64_t>(s.points.size()));
  for (const Point& p : s.points) addPoint(h, p);
  h.add(static_cast<std::uint64_t>(s.fill.kind));
  addColor(h, s.fill.color);
  addPoint(h, s.fill.from);
  addPoint(h, s.fill.to);
  h.add(static_cast<std::uint64_t>(s.fill.stops.size()));
  for (const GradientStop& g : s.fill.stops) {
    h.add(g.pos);
    addColor(h, g.color);
  }
  addColor(h, s.stroke.color);
  h.add(s.stroke.width);
  h.add(std::string_view(s.text));
  h.add(static_cast<std::uint64_t>(s.bold) | static_cast<std::uint64_t>(s.align) << 8);
}

PaintDigest shapesDigest(const std::vector<Shape>& graphics) {
  PaintHasher h;
  h.add(static_cast<std::uint64_t>(graphics.size()));
  for (const Shape& s : graphics) addShape(h, s);
  return h.finish();
}

PaintDigest objectDigest(const PaintDigest& shapes, const Matrix& device, const Matrix& stage,
                         double alpha) {
  PaintHasher h;
  h.add(shapes);
  addMatrix(h, device);
  addMatrix(h, stage);
  h.add(alpha);
  return h.finish();
}

}  // namespace et
