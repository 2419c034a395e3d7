#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace et {

// A 128-bit digest of what something paints (see platform/canvas/paint_digest.h).
struct PaintDigest {
  std::uint64_t lo = 0, hi = 0;
  bool operator==(const PaintDigest&) const = default;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color&) const = default;
};

struct GradientStop {
  double pos = 0;  // 0..1 along the gradient line
  Color color;
  bool operator==(const GradientStop&) const = default;
};

struct Fill {
  enum class Kind { None, Solid, Linear };
  Kind kind = Kind::None;
  Color color;                      // Solid
  Point from, to;                   // Linear: gradient line in the shape's coordinates
  std::vector<GradientStop> stops;  // Linear
  bool operator==(const Fill&) const = default;
};

struct Stroke {
  Color color;
  double width = 0;  // 0: no outline
  bool operator==(const Stroke&) const = default;
};

enum class ShapeKind { Rect, Ellipse, Polygon, Line, Text, Emoji, Image };
enum class TextAlign { Left, Centre, Right };

// One primitive of an object's own graphics, in the object's coordinates.
//  Rect:    box (x, y, w, h), corner radius
//  Ellipse: inscribed in the box
//  Polygon: points (closed), fill and stroke
//  Line:    points (open polyline), stroke only
//  Text:    text laid out in the box, fill.color is the ink, fontSize in stage pixels
//  Emoji:   text holds the glyph, drawn to fill the box
//  Image:   text holds the asset path (or an ImageRegistry name), drawn to fill the box
struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  double x = 0, y = 0, w = 0, h = 0;
  double radius = 0;
  std::vector<Point> points;
  Fill fill;
  Stroke stroke;
  std::string text;
  double fontSize = 16;
  bool bold = false;
  TextAlign align = TextAlign::Left;

  Bounds localBounds() const;
  // The box with a rectangle's or ellipse's outline too (drawn centred on the edge).
  Bounds drawnBounds() const;
  bool contains(Point local) const;
  bool operator==(const Shape&) const = default;
};

// A filled box with rounded corners and an outline, as the game's own panels and lines use.
Shape roundedBox(double x, double y, double w, double h, double radius, Color fill, Stroke edge);
// Text set in a box in one solid ink.
Shape textIn(const std::string& text, double x, double y, double w, double h, double fontSize,
             Color ink, TextAlign align);

}  // namespace et
