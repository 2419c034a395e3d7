#pragma once

#include <memory>
#include <string>

#include "platform/canvas/canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace et {

// Font files for text (regular, bold) and colour emoji.
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// Fonts, emoji and decoded pictures, kept across frames and canvases.
class CairoResources;
std::shared_ptr<CairoResources> makeCairoResources(FontFiles fonts = {});

// The canvas on a cairo image surface (ARGB32 or RGB24), everything anti-aliased. Text through
// FreeType in DejaVu Sans, emoji from Noto Color Emoji's colour bitmaps scaled to size,
// pictures decoded by stb_image. A file that cannot be opened is reported once on stderr and
// what needs it is not drawn.
class CairoCanvas final : public Canvas {
 public:
  CairoCanvas(cairo_surface_t* target, std::shared_ptr<CairoResources> resources);
  // A canvas of width x height device pixels of which `target` holds only a part (placed by
  // the surface's device offset).
  CairoCanvas(cairo_surface_t* target, std::shared_ptr<CairoResources> resources, int width,
              int height);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  int width() const override;
  int height() const override;
  void save() override;
  void restore() override;
  void transform(const Matrix& m) override;
  void setTransform(const Matrix& m) override;
  void setGlobalAlpha(double alpha) override;
  void clipRect(double x, double y, double w, double h) override;
  void beginPath() override;
  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
  void arc(double cx, double cy, double r, double startAngle, double endAngle,
           bool anticlockwise) override;
  void closePath() override;
  void fill(const Paint& paint) override;
  void stroke(const StrokeStyle& style) override;
  FontMetrics metrics(const Font& font) override;
  double measureText(std::string_view text, const Font& font) override;
  void fillText(std::string_view text, double x, double baseline, const Font& font,
                Color ink) override;
  void drawEmoji(std::string_view glyph, double x, double y, double w, double h) override;
  void drawImage(const std::string& source, double x, double y, double w, double h) override;
  bool keepsPixels() const override { return true; }
  void keepPixels(int x, int y, int w, int h) override;
  void restorePixels(int x, int y, int w, int h) override;
  // 1,536 slots (6 MiB once all are used; memory is taken as they fill), on a target that is
  // the whole canvas.
  static constexpr int kTileSlots = 1536;
  int tileSlots() const override;
  void storeTile(int slot, int x, int y, int w, int h) override;
  void loadTiles(const std::vector<SlotCopy>& copies) override;

  // Flushes cairo's drawing into the surface's pixels.
  void flush();
  CairoResources& resources();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace et
