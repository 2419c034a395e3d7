#pragma once

#include <cairo.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/canvas/canvas.h"

namespace et {

// A path as the canvas was given it: each point with the transform it was given under.
class PathRecord {
 public:
  void clear();
  void moveTo(const cairo_matrix_t& m, double x, double y);
  void lineTo(const cairo_matrix_t& m, double x, double y);
  void curveTo(const cairo_matrix_t& m, double x1, double y1, double x2, double y2, double x,
               double y);
  void arc(const cairo_matrix_t& m, double cx, double cy, double r, double a0, double a1,
           bool negative);
  void close();

  bool empty() const { return ops_.empty(); }
  const std::vector<double>& ops() const { return ops_; }
  // Device-space box of every point, control point and arc circle; empty() when none.
  double left = 0, top = 0, right = -1, bottom = -1;

 private:
  void use(const cairo_matrix_t& m);
  void reach(const cairo_matrix_t& m, double x, double y);

  std::vector<double> ops_;  // opcode, then its numbers; a new transform before the points it moves
  bool hasMatrix_ = false;
  cairo_matrix_t last_{};
};

// Coverage of filled and stroked paths, rasterised once over the path's whole extent (clipped
// to the canvas only) and kept by the exact path and style that made it. Painting a shape into
// a tile then composites its coverage there, so the pixels a tile gets do not depend on which
// other tiles are painted, and a shape reaching many tiles is rasterised once, not in each.
// Shapes wider than kMaxPixels are drawn directly (the caller's choice, the same every time).
class CoverageCache {
 public:
  static constexpr long kMaxPixels = 160 * 160;
  static constexpr std::size_t kBudget = 2u << 20;  // bytes of coverage kept

  struct Mask {
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0;
  };
  CoverageCache() = default;
  CoverageCache(const CoverageCache&) = delete;
  CoverageCache& operator=(const CoverageCache&) = delete;
  ~CoverageCache();

  // Null: draw it directly. A mask with no surface: nothing to draw.
  const Mask* fill(const PathRecord& path, int width, int height);
  const Mask* stroke(const PathRecord& path, const StrokeStyle& style, const cairo_matrix_t& ctm,
                     int width, int height);

 private:
  struct Entry {
    std::uint64_t hash = 0;
    std::vector<double> key;
    Mask mask;
    std::size_t bytes = 0;
  };
  using Uses = std::list<Entry>;  // least recently used first
  const Mask* find(std::uint64_t hash, const std::vector<double>& key);
  const Mask* make(std::uint64_t hash, const PathRecord& path, const StrokeStyle* style,
                   const cairo_matrix_t* ctm, int width, int height);

  Uses uses_;
  std::unordered_multimap<std::uint64_t, Uses::iterator> index_;
  std::size_t bytes_ = 0;
  std::vector<double> key_;
};

}  // namespace et
