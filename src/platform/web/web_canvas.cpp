/*
 * Turns canvas calls into a flat list of numbers plus one shared text buffer, which flush() hands
 * to the page in a single crossing. Each call appends its code and then its arguments, with
 * strings given as positions in the text buffer. Measurements, font metrics and registered
 * pictures don't wait for the batch: they cross at once, the first two through caches. The page
 * must read the numbers in exactly the order they are written here.
 */
#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/image_registry.h"

// The page side lives in front.js (etWeb.canvas*); these only pass numbers and memory over.
// clang-format off
EM_JS(void, et_js_canvas_run, (const double* ops, int count, const char* text, int textLen),
      { etWeb.canvasRun(ops, count, text, textLen); });
// The length goes along because the text comes from a string_view, which need not end in a zero
// byte.
EM_JS(double, et_js_canvas_measure, (const char* text, int len, double size, int bold),
      { return etWeb.canvasMeasure(UTF8ToString(text, len), size, bold); });
// `out` must have room for two doubles, which the caller reads as soon as this returns.
EM_JS(void, et_js_canvas_metrics, (double size, int bold, double* out),
      { etWeb.canvasMetrics(size, bold, out); });
EM_JS(void, et_js_canvas_picture, (const char* name, int w, int h, const unsigned char* rgba),
      { etWeb.canvasPicture(UTF8ToString(name), w, h, rgba); });
EM_JS(void, et_js_canvas_forget, (const char* name), { etWeb.canvasForget(UTF8ToString(name)); });
EM_JS(int, et_js_canvas_take_repaint, (), { return etWeb.canvasTakeRepaint(); });
// clang-format on

namespace et {
namespace {
// Pictures from the network the page keeps at once; older ones are sent again when drawn.
constexpr std::size_t kMaxSentPictures = 64;
}  // namespace

// moveTo(3, 4) becomes 8, 3, 4. No argument count is written, so the page has to know how many
// numbers follow each code; changing Op's order or a call's arguments means changing the page's
// reader too.
void WebCanvas::op(Op code, std::initializer_list<double> args) {
  ops_.push_back(code);
  ops_.insert(ops_.end(), args);
  ++pendingCalls_;
}

void WebCanvas::transform(const Matrix& m) {
  op(kTransform, {m.a, m.b, m.c, m.d, m.tx, m.ty});
}

void WebCanvas::setTransform(const Matrix& m) {
  op(kSetTransform, {m.a, m.b, m.c, m.d, m.tx, m.ty});
}

// Continues the fill or stroke just queued, so it counts no call of its own. A solid colour is 0
// and four components; a gradient is 1, its two end points and the stop count, then five numbers a
// stop: 16 in all for two stops.
void WebCanvas::paint(const Paint& p) {
  if (p.kind == Paint::Kind::Solid) {
    ops_.insert(ops_.end(),
                {0.0, double(p.color.r), double(p.color.g), double(p.color.b), double(p.color.a)});
    return;
  }
  ops_.insert(ops_.end(), {1.0, p.from.x, p.from.y, p.to.x, p.to.y, double(p.stops.size())});
  for (const GradientStop& s : p.stops)
    ops_.insert(ops_.end(), {s.pos, double(s.color.r), double(s.color.g), double(s.color.b),
                             double(s.color.a)});
}

// Offsets and lengths are in bytes. "Go" and then "Score" in a fresh batch give 0, 2 and 2, 5.
// Offsets stay right when the buffer grows and moves, as pointers would not.
void WebCanvas::text(std::string_view s) {
  ops_.push_back(static_cast<double>(text_.size()));
  ops_.push_back(static_cast<double>(s.size()));
  text_.append(s);
}

void WebCanvas::fill(const Paint& p) {
  op(kFill);
  paint(p);
}

void WebCanvas::stroke(const StrokeStyle& s) {
  op(kStroke,
     {s.width, double(static_cast<int>(s.join)), double(static_cast<int>(s.cap)), s.miterLimit});
  paint(s.paint);
}

// Asks the page once for each pair of weight and exact size, then answers from the table.
FontMetrics WebCanvas::metrics(const Font& font) {
  const auto key = std::make_pair(font.bold, font.size);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  double out[2] = {0, 0};
  et_js_canvas_metrics(font.size, font.bold ? 1 : 0, out);
  return metrics_[key] = FontMetrics{out[0], out[1]};
}

// The key owns a copy of the text, since the view may not outlive the call. Once the table has
// passed 4096 entries, the next miss empties it whole, which costs only fresh measurements.
double WebCanvas::measureText(std::string_view s, const Font& font) {
  auto key = std::make_tuple(font.bold, font.size, std::string(s));
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  const double w =
      et_js_canvas_measure(s.data(), static_cast<int>(s.size()), font.size, font.bold ? 1 : 0);
  // Texts come from the art and the feed's few lines: the table stays small.
  if (widths_.size() > 4096) widths_.clear();
  return widths_[std::move(key)] = w;
}

void WebCanvas::fillText(std::string_view s, double x, double baseline, const Font& font,
                         Color ink) {
  op(kText);
  text(s);
  ops_.insert(ops_.end(), {x, baseline, font.size, font.bold ? 1.0 : 0.0, double(ink.r),
                           double(ink.g), double(ink.b), double(ink.a)});
}

void WebCanvas::drawEmoji(std::string_view glyph, double x, double y, double w, double h) {
  op(kEmoji);
  text(glyph);
  ops_.insert(ops_.end(), {x, y, w, h});
}

void WebCanvas::sendRegistered(const std::string& name) {
  if (std::find(sent_.begin(), sent_.end(), name) != sent_.end()) return;
  std::shared_ptr<const ImageData> img = ImageRegistry::find(name);
  // A name without usable pixels is not noted as sent, so a later draw looks it up again.
  if (!img || img->width <= 0 || img->height <= 0) return;
  // The picture sent longest ago makes room, however recently it was drawn; if it is drawn again,
  // it counts as new and is sent once more.
  if (sent_.size() >= kMaxSentPictures) {
    et_js_canvas_forget(sent_.front().c_str());
    sent_.erase(sent_.begin());
  }
  et_js_canvas_picture(name.c_str(), img->width, img->height, img->rgba.data());
  sent_.push_back(name);
}

// The pixels cross at once while the draw is queued, so the page has them before the batch that
// names them runs. Other sources go over as their text alone.
void WebCanvas::drawImage(const std::string& source, double x, double y, double w, double h) {
  if (ImageRegistry::isName(source)) sendRegistered(source);
  op(kImage);
  text(source);
  ops_.insert(ops_.end(), {x, y, w, h});
}

bool WebCanvas::takeRepaintRequest() {
  return et_js_canvas_take_repaint() != 0;
}

// The page gets pointers into both buffers, good only during the call because they are cleared
// right after. They must be cleared together: the next batch's text offsets start from 0 again.
void WebCanvas::flush() {
  if (pendingCalls_ == 0) return;
  et_js_canvas_run(ops_.data(), static_cast<int>(ops_.size()), text_.data(),
                   static_cast<int>(text_.size()));
  calls_ += pendingCalls_;
  ++batches_;
  pendingCalls_ = 0;
  ops_.clear();
  text_.clear();
}

}  // namespace et
