#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/canvas/canvas.h"

namespace et {

// The canvas interface on the page's 2D canvas. Drawing calls are queued as numbers and handed to
// JavaScript in one batch per frame (flush), since every crossing into JavaScript costs about as
// much as the call itself; text measurements cross at once and are kept.
//
// The painter sees a canvas of the stage's size: the page multiplies every transform by the
// backing store's scale, so everything is still drawn at full device resolution while the
// painter's tile grid stays 25 x 15 tiles whatever the pixel ratio (at ratio 3 a grid of device
// pixels would be 2,257 tiles, each walking the tree again).
class WebCanvas final : public Canvas {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 480;
  int width() const override { return kWidth; }
  int height() const override { return kHeight; }

  void save() override { op(kSave); }
  void restore() override { op(kRestore); }
  void transform(const Matrix& m) override;
  void setTransform(const Matrix& m) override;
  void setGlobalAlpha(double alpha) override { op(kAlpha, {alpha}); }
  void clipRect(double x, double y, double w, double h) override { op(kClip, {x, y, w, h}); }

  void beginPath() override { op(kBegin); }
  void moveTo(double x, double y) override { op(kMove, {x, y}); }
  void lineTo(double x, double y) override { op(kLine, {x, y}); }
  void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
    op(kCurve, {c1x, c1y, c2x, c2y, x, y});
  }
  void arc(double cx, double cy, double r, double startAngle, double endAngle,
           bool anticlockwise) override {
    op(kArc, {cx, cy, r, startAngle, endAngle, anticlockwise ? 1.0 : 0.0});
  }
  void closePath() override { op(kClose); }
  void fill(const Paint& paint) override;
  void stroke(const StrokeStyle& style) override;

  FontMetrics metrics(const Font& font) override;
  double measureText(std::string_view text, const Font& font) override;
  void fillText(std::string_view text, double x, double baseline, const Font& font,
                Color ink) override;
  void drawEmoji(std::string_view glyph, double x, double y, double w, double h) override;
  void drawImage(const std::string& source, double x, double y, double w, double h) override;
  bool takeRepaintRequest() override;

  // Hands the queued calls to the page; the frame is on screen when it returns.
  void flush();
  // Calls handed over so far, and batches (one per flush with calls in it).
  std::size_t callsFlushed() const { return calls_; }
  std::size_t batches() const { return batches_; }

 private:
  enum Op {
    kSave = 1,
    kRestore,
    kTransform,
    kSetTransform,
    kAlpha,
    kClip,
    kBegin,
    kMove,
    kLine,
    kCurve,
    kArc,
    kClose,
    kFill,
    kStroke,
    kText,
    kEmoji,
    kImage
  };
  void op(Op code, std::initializer_list<double> args = {});
  void paint(const Paint& p);
  void text(std::string_view s);  // offset and length into the batch's text
  // A picture handed over by code: its pixels go to the page the first time its name is drawn.
  void sendRegistered(const std::string& name);

  std::vector<double> ops_;
  std::string text_;
  std::size_t pendingCalls_ = 0, calls_ = 0, batches_ = 0;
  std::map<std::tuple<bool, double, std::string>, double> widths_;
  std::map<std::pair<bool, double>, FontMetrics> metrics_;
  std::vector<std::string> sent_;  // registry names the page has, oldest first
};

}  // namespace et
