#include "engine/caption.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "platform/text_metrics.h"

namespace et {
namespace {

// Kept on the stage; a line above a press sits this far over it, clear of the finger.
constexpr double kMargin = 6;
// Lines stay over the scene, off the item column on its right.
constexpr double kSceneRight = 680;
// The page's round buttons (menu, sound, hint, reveal) along the top-left corner.
constexpr double kButtonsRight = 182;
constexpr double kButtonsBottom = 52;
constexpr double kGap = 26;
constexpr double kMaxWidth = 600;
constexpr double kPad = 14;

constexpr double kRowHeight = Caption::kFontSize * 1.25;

Shape box(double w, double h) {
  return roundedBox(-w / 2, 0, w, h, 10, {24, 20, 18, 225}, {{235, 215, 170, 255}, 1.5});
}

Shape line(const std::string& text, double w, double h) {
  return textIn(text, -w / 2 + kPad, 7, w - 2 * kPad, h - 14, Caption::kFontSize,
                {250, 244, 228, 255}, TextAlign::Centre);
}

}  // namespace

double Caption::textWidth(std::string_view text) {
  return et::textWidth(text, kFontSize);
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
  // A line under the buttons would be half hidden: it goes just below them.
  if (cx - w / 2 < kButtonsRight && top < kButtonsBottom) top = kButtonsBottom + 2;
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
