#include "engine/caption.h"

#include <algorithm>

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
constexpr double kFontSize = 17;
// No text measuring in the logic: a line's width is estimated from an average glyph.
constexpr double kGlyphWidth = kFontSize * 0.55;
constexpr double kMaxWidth = 600;
constexpr double kPad = 14;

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
  s.fontSize = kFontSize;
  s.align = TextAlign::Centre;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = {250, 244, 228, 255};
  return s;
}

}  // namespace

void Caption::show(Runtime& runtime, DisplayObject& parent, const std::string& text, Place place) {
  if (text.empty()) return;
  hide();
  runtime.clock().cancel(hide_);
  const double natural = static_cast<double>(text.size()) * kGlyphWidth + 2 * kPad;
  const double w = std::clamp(natural, 120.0, kMaxWidth);
  const double h = natural > kMaxWidth ? 56 : 34;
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
