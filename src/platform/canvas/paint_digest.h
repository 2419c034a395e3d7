#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics.h"

namespace et {

// A well-mixed 128-bit hash over exact bytes: each word spread by the splitmix64 finaliser and
// folded into two lanes by different invertible steps, so a digest follows every bit and the
// order of what went in.
class PaintHasher {
 public:
  void add(std::uint64_t word);
  void add(double v);
  void add(std::string_view bytes);
  void add(const PaintDigest& d);
  PaintDigest finish() const;

 private:
  std::uint64_t lo_ = 0x243F6A8885A308D3ull, hi_ = 0x13198A2E03707344ull, words_ = 0;
};

// Folds a digest after those already in `list`: order counts. For digests only, which are
// well mixed already.
PaintDigest chain(const PaintDigest& list, const PaintDigest& next);
// A digest joined with a number, mixed through.
PaintDigest seal(const PaintDigest& d, std::uint64_t word);

// Every field of a shape that painting reads.
void addShape(PaintHasher& h, const Shape& s);
// An object's own shapes, and the same as painted under `device` (what the painter draws with)
// and `stage` (what its recorded areas were measured with), at `alpha`.
PaintDigest shapesDigest(const std::vector<Shape>& graphics);
PaintDigest objectDigest(const PaintDigest& shapes, const Matrix& device, const Matrix& stage,
                         double alpha);

}  // namespace et
