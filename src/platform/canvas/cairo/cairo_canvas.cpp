/*
 * Draws paths, text, emoji and pictures on a cairo surface, and copies pixel areas aside and back.
 * Path calls feed two records in step, cairo's own path and a PathRecord; fill and stroke first
 * ask the coverage cache for a mask of the record and let cairo rasterise its path if there is
 * none. Global alpha is held beside the cairo context and multiplied in at each draw, so save and
 * restore must move both together. The pixel and tile copies bypass the context's matrix, clip and
 * alpha and work in surface pixels.
 */
#include "platform/canvas/cairo/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/cairo/cairo_resources.h"
#include "platform/canvas/cairo/coverage_cache.h"

namespace et {
namespace {

// Cairo takes the numbers as xx, yx, xy, yy, x0, y0, so x becomes a*x + c*y + tx and y becomes b*x
// + d*y + ty.
cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

double channel(std::uint8_t v) {
  return v / 255.0;
}

}  // namespace

std::shared_ptr<CairoResources> makeCairoResources(FontFiles fonts) {
  return std::make_shared<CairoResources>(std::move(fonts));
}

struct CairoCanvas::Impl {
  // Borrowed: the destructor does not destroy it, though each context made on it holds a cairo
  // reference of its own.
  cairo_surface_t* target;
  int width, height;
  cairo_t* cr;
  std::shared_ptr<CairoResources> res;
  // Cairo's state has no global alpha, so setColour(), setPaint() and the image and emoji draws
  // apply this one.
  double alpha = 1;
  // One alpha per open save(); its length also tells restore() whether there is anything to undo.
  std::vector<double> saved;
  // Must receive the same calls as cairo's path, or a mask made from it would differ from what
  // cairo would draw.
  PathRecord shape;
  CoverageCache coverage;

  cairo_matrix_t matrix() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m;
  }
  // Composites the source through a coverage mask placed in device pixels.
  void paintThrough(const CoverageCache::Mask& mask) {
    // A mask without a surface paints nothing, and as the caller did get a mask it does not fall
    // back to cairo either.
    if (!mask.surface) return;
    const cairo_matrix_t m = matrix();
    // The mask is already in device pixels, so the matrix must not move it again. The source stays
    // where it was, because cairo fixes a source to the matrix in force when it is set; the paint
    // must therefore be set before this call.
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask.surface, mask.x, mask.y);
    cairo_set_matrix(cr, &m);
  }

  Impl(cairo_surface_t* t, std::shared_ptr<CairoResources> r, int w, int h)
      : target(t), width(w), height(h), cr(cairo_create(t)), res(std::move(r)) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Reads `res`, not `r`, which has been moved from by now.
    cairo_set_font_options(cr, res->options());
  }
  ~Impl() {
    cairo_destroy(cr);
    if (keptCr) cairo_destroy(keptCr);
    if (backCr) cairo_destroy(backCr);
    if (kept) cairo_surface_destroy(kept);
  }

  // The kept picture, made on first use, and contexts of their own that copy between it and
  // the target, so the canvas's state is not touched.
  cairo_surface_t* kept = nullptr;
  cairo_t* keptCr = nullptr;
  cairo_t* backCr = nullptr;
  // Runs once; later calls return at the first line, so both contexts keep their source and
  // settings for good.
  void makeKept() {
    if (kept) return;
    kept = cairo_surface_create_similar_image(target, cairo_image_surface_get_format(target), width,
                                              height);
    keptCr = cairo_create(kept);
    backCr = cairo_create(target);
    for (cairo_t* c : {keptCr, backCr}) {
      // SOURCE replaces pixels, alpha included, where the default operator would blend them over
      // the old ones.
      cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
      cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    }
    // With both offsets at zero, a pixel has the same coordinates in the target and in the kept
    // picture, so one rectangle serves either direction.
    cairo_set_source_surface(keptCr, target, 0, 0);
    cairo_set_source_surface(backCr, kept, 0, 0);
  }
  // Tile slots, allocated on first use and left untouched (so not resident) until filled.
  std::unique_ptr<std::uint32_t[]> slots;
  std::uint32_t* slot(int i) {
    // Plain new leaves the numbers unset; std::make_unique would write zeros and so touch all the
    // memory. The cast comes before the multiplications so that they are not done in int.
    if (!slots)
      slots.reset(new std::uint32_t[static_cast<std::size_t>(kTileSlots) * kSlotSide * kSlotSide]);
    return slots.get() + static_cast<std::size_t>(i) * kSlotSide * kSlotSide;
  }
  // Rectangles that do not fit are refused whole, not trimmed: on a canvas 800 wide, x 790 with w
  // 20 ends at 810 and fails.
  bool slotFits(int i, int x, int y, int w, int h) const {
    return i >= 0 && i < kTileSlots && x >= 0 && y >= 0 && w > 0 && h > 0 && w <= kSlotSide &&
           h <= kSlotSide && x + w <= width && y + h <= height;
  }

  // Rows of w pixels, each by the C library's copy, which uses the processor's widest moves.
  // Not inlined: here the row is known to be at most a slot's, and the compiler's own copy of
  // such a row (16-byte moves, or `rep movsq`) made the pendulum's frame about 0.05 us slower.
  [[gnu::noinline]] static void copyRows(unsigned char* to, std::ptrdiff_t toStride,
                                         const unsigned char* from, std::ptrdiff_t fromStride,
                                         int w, int h) {
    // Four bytes a pixel, which holds for the two formats tileSlots() accepts.
    const auto bytes = static_cast<std::size_t>(w) * 4;
    for (int row = 0; row < h; ++row, to += toStride, from += fromStride)
      std::memcpy(to, from, bytes);
  }

  // cairo_fill also clears the path, so the next copy starts with only its own rectangle.
  static void copy(cairo_t* c, int x, int y, int w, int h) {
    cairo_rectangle(c, x, y, w, h);
    cairo_fill(c);
  }

  // The three factors multiply: a colour alpha of 128 is about 0.502, and under a global alpha of
  // 0.5 it paints at about 0.251.
  void setColour(Color c, double extra = 1) {
    cairo_set_source_rgba(cr, channel(c.r), channel(c.g), channel(c.b),
                          channel(c.a) * alpha * extra);
  }

  void setPaint(const Paint& p) {
    // A gradient without stops falls back to a default Color, still with the global alpha applied.
    if (p.kind == Paint::Kind::Solid || p.stops.empty()) {
      setColour(p.kind == Paint::Kind::Solid ? p.color : Color{});
      return;
    }
    cairo_pattern_t* pat = cairo_pattern_create_linear(p.from.x, p.from.y, p.to.x, p.to.y);
    for (const GradientStop& s : p.stops)
      cairo_pattern_add_color_stop_rgba(pat, std::clamp(s.pos, 0.0, 1.0), channel(s.color.r),
                                        channel(s.color.g), channel(s.color.b),
                                        channel(s.color.a) * alpha);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pat);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(pat);
  }

  // Text calls leave a current point behind; keep them apart from the path being built.
  template <typename Draw>
  void keepingPath(Draw draw) {
    // The copy is in user coordinates, so `draw` must leave the matrix as it found it or the path
    // would come back displaced.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    draw();
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
  }
  void showText(cairo_font_face_t* face, double size, const std::string& text, double x,
                double baseline) {
    keepingPath([&] {
      cairo_set_font_face(cr, face);
      cairo_set_font_size(cr, size);
      cairo_move_to(cr, x, baseline);
      cairo_show_text(cr, text.c_str());
    });
  }
  void showGlyphs(cairo_font_face_t* face, double size, const std::vector<cairo_glyph_t>& glyphs) {
    keepingPath([&] {
      cairo_set_font_face(cr, face);
      cairo_set_font_size(cr, size);
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    });
  }
  // Scratch for an emoji's glyphs in place, kept between draws.
  std::vector<cairo_glyph_t> placed;
};

CairoCanvas::CairoCanvas(cairo_surface_t* target, std::shared_ptr<CairoResources> resources)
    : CairoCanvas(target, std::move(resources), cairo_image_surface_get_width(target),
                  cairo_image_surface_get_height(target)) {}

// The size given here is what width(), height() and the tile bounds use; it may differ from the
// surface's, and then tileSlots() returns 0.
CairoCanvas::CairoCanvas(cairo_surface_t* target, std::shared_ptr<CairoResources> resources,
                         int width, int height)
    : impl_(std::make_unique<Impl>(target, std::move(resources), width, height)) {}

CairoCanvas::~CairoCanvas() = default;

int CairoCanvas::width() const {
  return impl_->width;
}

int CairoCanvas::height() const {
  return impl_->height;
}

// The path is not part of what is saved, in cairo or in `shape`.
void CairoCanvas::save() {
  cairo_save(impl_->cr);
  impl_->saved.push_back(impl_->alpha);
}

void CairoCanvas::restore() {
  // An unmatched cairo_restore puts the context into an error state in which later drawing does
  // nothing, so an extra call is ignored.
  if (impl_->saved.empty()) return;
  cairo_restore(impl_->cr);
  impl_->alpha = impl_->saved.back();
  impl_->saved.pop_back();
}

// The new matrix acts on points before the present one: with a shift of 10 in force, scaling by 2
// takes x = 5 to 2 * 5 + 10 = 20.
void CairoCanvas::transform(const Matrix& m) {
  const cairo_matrix_t c = toCairo(m);
  cairo_transform(impl_->cr, &c);
}

void CairoCanvas::setTransform(const Matrix& m) {
  const cairo_matrix_t c = toCairo(m);
  cairo_set_matrix(impl_->cr, &c);
}

void CairoCanvas::setGlobalAlpha(double alpha) {
  impl_->alpha = std::clamp(alpha, 0.0, 1.0);
}

// Drops any path being built, in both records. The clip is intersected with the one in force, so
// it only shrinks until restore() brings back an earlier one.
void CairoCanvas::clipRect(double x, double y, double w, double h) {
  impl_->shape.clear();
  cairo_new_path(impl_->cr);
  cairo_rectangle(impl_->cr, x, y, w, h);
  cairo_clip(impl_->cr);
}

void CairoCanvas::beginPath() {
  impl_->shape.clear();
  cairo_new_path(impl_->cr);
}

// The matrix goes along with each point because cairo too transforms points as they are added; a
// later transform() does not move them.
void CairoCanvas::moveTo(double x, double y) {
  impl_->shape.moveTo(impl_->matrix(), x, y);
  cairo_move_to(impl_->cr, x, y);
}

void CairoCanvas::lineTo(double x, double y) {
  impl_->shape.lineTo(impl_->matrix(), x, y);
  cairo_line_to(impl_->cr, x, y);
}

void CairoCanvas::bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                                double y) {
  impl_->shape.curveTo(impl_->matrix(), c1x, c1y, c2x, c2y, x, y);
  cairo_curve_to(impl_->cr, c1x, c1y, c2x, c2y, x, y);
}

void CairoCanvas::arc(double cx, double cy, double r, double startAngle, double endAngle,
                      bool anticlockwise) {
  impl_->shape.arc(impl_->matrix(), cx, cy, r, startAngle, endAngle, anticlockwise);
  // The direction decides which way round is drawn: from 0 to -pi/2, cairo_arc adds a full turn
  // and covers three quarters of the circle, while the negative form covers one quarter.
  if (anticlockwise) {
    cairo_arc_negative(impl_->cr, cx, cy, r, startAngle, endAngle);
  } else {
    cairo_arc(impl_->cr, cx, cy, r, startAngle, endAngle);
  }
}

void CairoCanvas::closePath() {
  impl_->shape.close();
  cairo_close_path(impl_->cr);
}

// The path survives in both branches, so a stroke() of the same shape may follow.
void CairoCanvas::fill(const Paint& paint) {
  impl_->setPaint(paint);
  if (const CoverageCache::Mask* m = impl_->coverage.fill(impl_->shape, width(), height())) {
    impl_->paintThrough(*m);
  } else {
    cairo_fill_preserve(impl_->cr);
  }
}

void CairoCanvas::stroke(const StrokeStyle& style) {
  cairo_t* cr = impl_->cr;
  impl_->setPaint(style.paint);
  cairo_set_line_width(cr, style.width);
  cairo_set_line_join(cr, style.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                          : style.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, style.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                         : style.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
  cairo_set_miter_limit(cr, style.miterLimit);
  // The cache gets the present matrix separately from the path, since line width is scaled by the
  // matrix at stroke time and not by the one the points were added under.
  if (const CoverageCache::Mask* m =
          impl_->coverage.stroke(impl_->shape, style, impl_->matrix(), width(), height())) {
    impl_->paintThrough(*m);
  } else {
    cairo_stroke_preserve(cr);
  }
}

FontMetrics CairoCanvas::metrics(const Font& font) {
  cairo_scaled_font_t* f = impl_->res->measureFont(font);
  // Without a font, layout still gets usable numbers: size 20 gives ascent 16 and descent 4.
  if (!f) return {font.size * 0.8, font.size * 0.2};
  cairo_font_extents_t e;
  cairo_scaled_font_extents(f, &e);
  return {e.ascent, e.descent};
}

double CairoCanvas::measureText(std::string_view text, const Font& font) {
  cairo_scaled_font_t* f = impl_->res->measureFont(font);
  if (!f || text.empty()) return 0;
  cairo_text_extents_t e;
  cairo_scaled_font_text_extents(f, std::string(text).c_str(), &e);
  // The advance, unlike the ink width, counts leading and trailing spaces.
  return e.x_advance;
}

void CairoCanvas::fillText(std::string_view text, double x, double baseline, const Font& font,
                           Color ink) {
  cairo_font_face_t* face = impl_->res->textFace(font.bold);
  if (!face || text.empty()) return;
  impl_->setColour(ink);
  impl_->showText(face, font.size, std::string(text), x, baseline);
}

void CairoCanvas::drawEmoji(std::string_view glyph, double x, double y, double w, double h) {
  cairo_font_face_t* face = impl_->res->emojiFace();
  if (!face || glyph.empty() || impl_->alpha <= 0) return;
  const EmojiRun& run = impl_->res->emojiRun(std::string(glyph));
  const cairo_text_extents_t& e = run.box;
  // Written as !(x > 0) so that NaN is refused along with zero, before the divisions below.
  if (!(e.width > 0) || !(e.height > 0)) return;
  // The run's box and offsets are scaled by size, so they are per unit of font size. A box 1.25
  // wide and 1 high in a 40 by 40 area gives min(32, 40) = 32, leaving 8 spare in height, 4 above
  // and 4 below. Subtracting the bearings moves the ink, not the glyph origin, to that place.
  const double size = std::min(w / e.width, h / e.height);
  const double left = x + (w - e.width * size) / 2 - e.x_bearing * size;
  const double baseline = y + (h - e.height * size) / 2 - e.y_bearing * size;
  std::vector<cairo_glyph_t>& placed = impl_->placed;
  placed.resize(run.glyphs.size());
  for (std::size_t i = 0; i < placed.size(); ++i)
    placed[i] = {run.glyphs[i].index, left + run.glyphs[i].x * size,
                 baseline + run.glyphs[i].y * size};
  // Colour glyphs keep their own colours; the source only carries the alpha.
  cairo_t* cr = impl_->cr;
  // The glyphs are drawn opaque into a group, 1 / alpha cancelling the factor in setColour(), and
  // the group is then faded as one, so overlapping glyphs do not show through each other. Alpha 0
  // has already returned, so the division is defined.
  if (impl_->alpha < 1) cairo_push_group(cr);
  impl_->setColour(Color{0, 0, 0, 255}, impl_->alpha < 1 ? 1 / impl_->alpha : 1);
  impl_->showGlyphs(face, size, placed);
  if (impl_->alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, impl_->alpha);
  }
}

void CairoCanvas::drawImage(const std::string& source, double x, double y, double w, double h) {
  cairo_surface_t* pic = impl_->res->picture(source);
  if (!pic || impl_->alpha <= 0) return;
  const int pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
  cairo_t* cr = impl_->cr;
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  // The clip is needed because the padded source below has no outer edge and the paint would
  // otherwise cover the whole canvas.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // Maps picture pixels to the target area: a picture 200 wide drawn at w = 50 is scaled by 0.25.
  // The source must be set after this to be scaled with it.
  cairo_scale(cr, w / pw, h / ph);
  cairo_set_source_surface(cr, pic, 0, 0);
  // Sampling at the border repeats the edge pixels instead of mixing in transparent ones, which
  // would fade the edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, impl_->alpha);
  cairo_restore(cr);
  // The path is put back only after cairo_restore, under the same matrix it was copied with.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void CairoCanvas::keepPixels(int x, int y, int w, int h) {
  impl_->makeKept();
  Impl::copy(impl_->keptCr, x, y, w, h);
}

// Brings back what keepPixels() last stored for this area, so that call has to come first.
void CairoCanvas::restorePixels(int x, int y, int w, int h) {
  impl_->makeKept();
  Impl::copy(impl_->backCr, x, y, w, h);
}

// Tiles are copied as raw memory, so a canvas pixel must lie at the same row and column of the
// surface's data and take four bytes. storeTile() and loadTiles() do not repeat this check, so a
// caller may use them only when the result is not 0.
int CairoCanvas::tileSlots() const {
  cairo_surface_t* t = impl_->target;
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(t, &dx, &dy);
  const cairo_format_t f = cairo_image_surface_get_format(t);
  const bool whole = cairo_surface_get_type(t) == CAIRO_SURFACE_TYPE_IMAGE &&
                     (f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24) && dx == 0 && dy == 0 &&
                     cairo_image_surface_get_width(t) == impl_->width &&
                     cairo_image_surface_get_height(t) == impl_->height;
  return whole ? kTileSlots : 0;
}

void CairoCanvas::storeTile(int slot, int x, int y, int w, int h) {
  if (!impl_->slotFits(slot, x, y, w, h)) return;
  // Drawing still pending in cairo must reach the memory before it is read directly.
  cairo_surface_flush(impl_->target);
  const int stride = cairo_image_surface_get_stride(impl_->target);
  // Rows are a stride apart, which may exceed the width: with a stride of 3200, x = 10 and y = 2
  // start at byte 2 * 3200 + 40 = 6440.
  const unsigned char* from =
      cairo_image_surface_get_data(impl_->target) + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
  // Slot rows are always kSlotSide pixels apart, whatever w is, so loadTiles() can find them
  // without knowing the stored size.
  Impl::copyRows(reinterpret_cast<unsigned char*>(impl_->slot(slot)), kSlotSide * 4, from, stride,
                 w, h);
}

void CairoCanvas::loadTiles(const std::vector<SlotCopy>& copies) {
  cairo_surface_flush(impl_->target);
  const int stride = cairo_image_surface_get_stride(impl_->target);
  unsigned char* data = cairo_image_surface_get_data(impl_->target);
  // The bounds start inside out so that the first copy sets them; if no copy fits, right stays
  // below left and nothing is marked.
  int left = impl_->width, top = impl_->height, right = 0, bottom = 0;
  for (const SlotCopy& c : copies) {
    if (!impl_->slotFits(c.slot, c.x, c.y, c.w, c.h)) continue;
    Impl::copyRows(data + static_cast<std::ptrdiff_t>(c.y) * stride + c.x * 4, stride,
                   reinterpret_cast<const unsigned char*>(impl_->slot(c.slot)), kSlotSide * 4, c.w,
                   c.h);
    left = std::min(left, c.x);
    top = std::min(top, c.y);
    right = std::max(right, c.x + c.w);
    bottom = std::max(bottom, c.y + c.h);
  }
  // Cairo has to be told about pixels written behind its back. One rectangle round the copies is
  // marked: tiles spanning 0 to 32 and 100 to 132 mark 0 to 132.
  if (right > left && bottom > top)
    cairo_surface_mark_dirty_rectangle(impl_->target, left, top, right - left, bottom - top);
}

void CairoCanvas::flush() {
  cairo_surface_flush(impl_->target);
}

CairoResources& CairoCanvas::resources() {
  return *impl_->res;
}

}  // namespace et
