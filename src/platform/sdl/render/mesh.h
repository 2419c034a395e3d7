#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics.h"

namespace et::render {

// Triangles in output pixels, ready for one SDL_RenderGeometry call.
struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  int add(Point p, SDL_Color c);
  void triangle(int a, int b, int c);
  void quad(int a, int b, int c, int d);  // a-b-c-d around the edge
};

// Colour as a function of output position: a solid colour, or a linear gradient whose line was
// given in the shape's coordinates and is mapped through the shape's transform.
class Paint {
 public:
  static Paint solid(Color c, double alpha);
  // `toScreen` maps the shape's coordinates to output pixels; it must be invertible.
  static Paint fromFill(const Fill& fill, const Matrix& toScreen, double alpha);

  bool none() const { return none_; }
  SDL_Color at(Point p) const;
  // Gradient parameter at p; constant 0 for a solid paint.
  double param(Point p) const { return gx_ * p.x + gy_ * p.y + g0_; }
  Point direction() const { return {gx_, gy_}; }
  // Parameter values where the colour has a kink; a fill split along them is exact per vertex.
  const std::vector<double>& cuts() const { return cuts_; }

 private:
  bool none_ = true;
  std::vector<GradientStop> stops_;  // sorted; one stop for a solid paint
  std::vector<double> cuts_;
  double gx_ = 0, gy_ = 0, g0_ = 0;
  double alpha_ = 1;
};

// Removes repeated points (and a closing point equal to the first when `closed`).
std::vector<Point> dedupe(const std::vector<Point>& pts, bool closed);
double signedArea(const std::vector<Point>& pts);
bool isConvex(const std::vector<Point>& pts);
// Ear clipping; works on simple polygons of either winding, concave ones included. Degenerate
// input still terminates and yields what triangles it can.
std::vector<std::array<int, 3>> triangulate(const std::vector<Point>& pts);

// Outline of a box with rounded corners (radius clamped to half the shorter side), clockwise on
// screen; `segmentsPerQuarter` arcs per corner.
std::vector<Point> roundedRectOutline(double x, double y, double w, double h, double r,
                                      int segmentsPerQuarter);
std::vector<Point> ellipseOutline(double x, double y, double w, double h, int segments);
// Arc segments per quarter circle for a radius of `radiusPx` output pixels.
int arcSegments(double radiusPx);

// Fills a convex polygon given in output pixels, first moved `grow` pixels outward. The edge gets a
// ring `feather` pixels wide (0: none) fading to transparent, centred on the edge.
void fillConvex(Mesh& mesh, std::vector<Point> pts, const Paint& paint, double feather,
                double grow = 0);
// Fills an axis-aligned box in output pixels with exact edge coverage, as uniformly coloured
// pixel-aligned quads (which a software renderer fills fastest). Returns false, drawing nothing,
// when the paint is a gradient that does not run along an axis.
bool fillAxisBox(Mesh& mesh, const Bounds& box, const Paint& paint);
// Fills any simple polygon in output pixels; convex ones go through fillConvex (only they grow).
void fillPolygon(Mesh& mesh, const std::vector<Point>& pts, const Paint& paint, double feather,
                 double grow = 0);
// Thick line along the points in output pixels; mitred joins, round caps on open ends; both
// sides fade out over `feather` pixels centred on the edge. Lines thinner than `minWidth` are
// drawn that wide and proportionally fainter.
void strokePath(Mesh& mesh, const std::vector<Point>& pts, bool closed, double widthPx,
                SDL_Color color, double feather, double minWidth = 1);

}  // namespace et::render
