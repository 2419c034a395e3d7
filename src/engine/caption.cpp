#include "engine/caption.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"
#include "platform/stage.h"
#include "platform/text_field.h"

namespace et {
namespace {

// Kept on the stage; a line above a press sits this far over it, clear of the finger.
constexpr double kMargin = 6;
// Lines stay over the scene, off the item column on its right.
constexpr double kSceneRight = 680;
constexpr double kGap = 26;
constexpr double kMaxWidth = 600;
constexpr double kPad = 14;

// Widths of DejaVu Sans's glyphs, in ems (printable ASCII from the space); the line's font.
constexpr double kAdvance[95] = {
    .318, .401, .460, .838, .636, .950, .780, .275, .390, .390, .500, .838, .318, .361, .318, .337,
    .636, .636, .636, .636, .636, .636, .636, .636, .636, .636, .337, .337, .838, .838, .838, .531,
    1.0,  .684, .686, .698, .770, .632, .575, .775, .752, .295, .295, .656, .557, .863, .748, .787,
    .603, .787, .695, .635, .611, .732, .684, .989, .685, .611, .685, .390, .337, .390, .838, .500,
    .500, .613, .635, .550, .635, .615, .352, .635, .634, .278, .278, .579, .278, .974, .634, .612,
    .635, .635, .411, .521, .392, .634, .592, .818, .592, .592, .525, .636, .337, .636, .838};
// Anything else (an accented letter, a symbol) is counted as a wide glyph.
constexpr double kOtherAdvance = .8;
constexpr double kRowHeight = Caption::kFontSize * 1.25;

Shape box(double w, double h) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = -w / 2;
  s.y = 0;
  s.w = w;
  s.h = h;
  s.radius = 10;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = {24, 20, 18, 225};
  s.stroke = {{235, 215, 170, 255}, 1.5};
  return s;
}

Shape line(const std::string& text, double w, double h) {
  Shape s;
  s.kind = ShapeKind::Text;
  s.x = -w / 2 + kPad;
  s.y = 7;
  s.w = w - 2 * kPad;
  s.h = h - 14;
  s.text = text;
  s.fontSize = Caption::kFontSize;
  s.align = TextAlign::Centre;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = {250, 244, 228, 255};
  return s;
}

}  // namespace

double Caption::textWidth(std::string_view text) {
  double ems = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127)
      ems += kAdvance[c - 32];
    else if ((c & 0xC0) != 0x80)  // the first byte of a UTF-8 sequence
      ems += kOtherAdvance;
  }
  // A pixel to spare for rounding in the font's hinting.
  return ems * kFontSize + 2;
}

void Caption::show(Runtime& runtime, DisplayObject& parent, const std::string& text, Place place) {
  if (text.empty()) return;
  hide();
  runtime.clock().cancel(hide_);
  const double natural = textWidth(text) + 2 * kPad;
  const double w = std::clamp(natural, 120.0, kMaxWidth);
  // A line too long for one row takes as many as it needs, each with a little to spare.
  const double rows = std::ceil(natural / (kMaxWidth - 2 * kPad) * 1.1);
  const double h = natural > kMaxWidth ? 14 + rows * kRowHeight : 34;
  auto obj = std::make_unique<DisplayObject>(kName);
  obj->addShape(box(w, h));
  obj->addShape(line(text, w, h));
  // The shapes are centred on x and hang down from y.
  double cx = 0, top = 0;
  if (place.side == Side::LeftOf) {
    cx = place.at.x - w / 2;
    top = place.at.y - h / 2;
  } else {
    cx = place.at.x;
    top = place.at.y - kGap - h;
    if (top < kMargin) top = place.at.y + kGap;
  }
  cx = std::clamp(cx, kMargin + w / 2, kSceneRight - kMargin - w / 2);
  top = std::clamp(top, kMargin, Stage::kHeight - kMargin - h);
  const Point local = parent.globalToLocal({cx, top});
  obj->setPosition(local.x, local.y);
  obj->setMouseEnabled(false);
  obj->setMouseChildren(false);
  DisplayObject* shown = parent.addChild(std::move(obj));
  line_ = Handle<DisplayObject>(shown);
  hide_ = runtime.clock().delay(owner_, kShowMs, [this] { hide(); });
}

void Caption::hide() {
  if (DisplayObject* o = line_.get())
    if (DisplayObject* p = o->parent()) p->destroyChild(o);
}

std::string Caption::showing() const {
  const DisplayObject* o = line_.get();
  return o ? textOf(*o) : std::string();
}

}  // namespace et
