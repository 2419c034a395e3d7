#pragma once

#include <bit>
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

// The splitmix64 finaliser.
inline std::uint64_t spread(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Folds a digest after those already in `list`: order counts. For digests only, which are
// well mixed already. Inline, as is `seal`: a frame chains and seals a few digests for every
// tile it names.
inline PaintDigest chain(const PaintDigest& list, const PaintDigest& next) {
  return {std::rotl((list.lo ^ next.lo) * 0x9E3779B97F4A7C15ull, 29),
          std::rotl((list.hi + next.hi) * 0xC2B2AE3D27D4EB4Full, 37)};
}
// A digest joined with a number, mixed through.
inline PaintDigest seal(const PaintDigest& d, std::uint64_t word) {
  return {spread(d.lo ^ spread(word)), spread(d.hi + word * 0x9E3779B97F4A7C15ull)};
}

// Every field of a shape that painting reads.
void addShape(PaintHasher& h, const Shape& s);
// An object's own shapes, and the same as painted under `device` (what the painter draws with)
// and `stage` (what its recorded areas were measured with), at `alpha`.
PaintDigest shapesDigest(const std::vector<Shape>& graphics);
PaintDigest objectDigest(const PaintDigest& shapes, const Matrix& device, const Matrix& stage,
                         double alpha);

}  // namespace et
