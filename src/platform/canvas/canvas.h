#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics.h"

namespace et {

// What the painter draws with. The calls are the ones a browser's 2D canvas offers, so every
// backend (cairo on the desktop and headless, the browser's canvas on the web) can follow them
// one to one. Coordinates are in user space: device pixels mapped through the current transform.
// Nothing here names a library; fonts, emoji and pictures are the backend's to find and keep.
//
// State (transform, clip, global alpha) is saved and restored as a stack; the current path is
// not part of it, exactly as on a browser canvas.

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

// A solid colour or a linear gradient. The gradient line is given in user space at the moment of
// the fill or stroke that uses it (a browser canvas and cairo both fix it then).
struct Paint {
  enum class Kind { Solid, Linear };
  Kind kind = Kind::Solid;
  Color color;                      // Solid
  Point from, to;                   // Linear
  std::vector<GradientStop> stops;  // Linear, in order of pos

  static Paint solid(Color c) { return Paint{Kind::Solid, c, {}, {}, {}}; }
  static Paint linear(Point a, Point b, std::vector<GradientStop> s) {
    return Paint{Kind::Linear, {}, a, b, std::move(s)};
  }
};

struct StrokeStyle {
  Paint paint;
  double width = 1;  // user-space units
  LineJoin join = LineJoin::Miter;
  LineCap cap = LineCap::Butt;
  double miterLimit = 10;  // the browser canvas's default
};

// Text is set in the backend's sans-serif face (DejaVu Sans on the desktop), regular or bold.
struct Font {
  double size = 16;  // em size in user-space units
  bool bold = false;
};

struct FontMetrics {
  double ascent = 0;   // baseline to the top of the line box, positive
  double descent = 0;  // baseline to the bottom of the line box, positive
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Device size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void save() = 0;
  virtual void restore() = 0;
  // Post-multiplies the current transform (canvas `transform`): m applies first.
  virtual void transform(const Matrix& m) = 0;
  // Replaces the current transform (canvas `setTransform`).
  virtual void setTransform(const Matrix& m) = 0;
  // Absolute, 0..1, applied to every fill, stroke, text, emoji and picture that follows.
  virtual void setGlobalAlpha(double alpha) = 0;
  // Intersects the clip with a rectangle in user space. Clears the current path.
  virtual void clipRect(double x, double y, double w, double h) = 0;

  // Paths, in user space at the moment each point is added.
  virtual void beginPath() = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                             double y) = 0;
  // Angles in radians, growing clockwise on screen (y points down); joins the current point to
  // the arc's start with a line, as a browser canvas does.
  virtual void arc(double cx, double cy, double r, double startAngle, double endAngle,
                   bool anticlockwise = false) = 0;
  virtual void closePath() = 0;
  // Both keep the path (nonzero winding); a new shape starts with beginPath.
  virtual void fill(const Paint& paint) = 0;
  virtual void stroke(const StrokeStyle& style) = 0;

  // Text: measured and drawn in the backend's own fonts. fillText puts the run's left end on
  // (x, baseline) and draws it on one line.
  virtual FontMetrics metrics(const Font& font) = 0;
  virtual double measureText(std::string_view text, const Font& font) = 0;
  virtual void fillText(std::string_view text, double x, double baseline, const Font& font,
                        Color ink) = 0;

  // One colour emoji (a UTF-8 glyph or sequence), as large as fits the box keeping its aspect,
  // centred in it.
  virtual void drawEmoji(std::string_view glyph, double x, double y, double w, double h) = 0;

  // A picture stretched to fill the box, smoothed. `source` is an asset path or a name given out
  // by ImageRegistry. A picture that cannot be loaded draws nothing (the backend says so once).
  // A backend that loads pictures asynchronously draws nothing until one is ready and then
  // answers true to takeRepaintRequest once, so the front end repaints everything.
  virtual void drawImage(const std::string& source, double x, double y, double w, double h) = 0;
  virtual bool takeRepaintRequest() { return false; }

  // A second picture of the canvas's size kept by the backend (a browser canvas does it with an
  // offscreen canvas and drawImage under "copy"). Rectangles are in whole device pixels and the
  // copies are exact, whatever the transform, clip and alpha. A backend without one answers
  // false and the painter draws everything.
  virtual bool keepsPixels() const { return false; }
  // Canvas to the kept picture.
  virtual void keepPixels(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  // Kept picture back to the canvas, replacing what is there.
  virtual void restorePixels(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}

  // Numbered pictures of up to kSlotSide x kSlotSide pixels kept by the backend, exact copies
  // to and from a rectangle of the canvas (whole device pixels). None without them.
  static constexpr int kSlotSide = 32;
  struct SlotCopy {
    int slot = 0, x = 0, y = 0, w = 0, h = 0;
  };
  virtual int tileSlots() const { return 0; }
  virtual void storeTile(int /*slot*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  // All of a frame's copies back to the canvas at once: one flush and one dirty rectangle a
  // frame. Each tile goes back whole, row after row of its slot, which reads the slot straight
  // through.
  virtual void loadTiles(const std::vector<SlotCopy>& /*copies*/) {}
};

}  // namespace et
