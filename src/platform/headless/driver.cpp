/*
 * Turns instance paths into pointer events at places where the object can really be hit. An action
 * by path finds the object, searches for a point where the stage's hit test lands on it, and only
 * then sends events to the runtime; a failed step leaves its message in error_ and sends nothing.
 * Success does not clear an older message, so error_ means something only after a failure. The
 * rest reads an object's state and writes it as JSON.
 */
#include "platform/headless/driver.h"

#include <cmath>
#include <cstdio>

namespace et {

DisplayObject* HeadlessDriver::find(const std::string& path) const {
  if (path.empty()) return nullptr;
  DisplayObject* o = rt_.stage().find(path);
  return o == &rt_.stage() ? nullptr : o;
}

std::optional<Point> HeadlessDriver::reachablePoint(DisplayObject& obj) const {
  if (obj.stage() != &rt_.stage()) return std::nullopt;
  const Bounds b = obj.globalBounds();
  if (b.empty()) return std::nullopt;
  auto reaches = [&](Point p) {
    if (p.x < 0 || p.y < 0 || p.x > Stage::kWidth || p.y > Stage::kHeight) return false;
    DisplayObject* h = rt_.stage().hitTest(p);
    return h == &obj || obj.isAncestorOf(h);
  };
  // Centre first (where a player aims), then a widening grid over the bounds.
  const Point c = b.centre();
  if (reaches(c)) return c;
  // Grids of 3x3, 5x5 and so on up to 17x17 cells, each tried at its cell centres: with n = 3 and
  // a width of 90 the x offsets are 15, 45 and 75. An object whose open part falls between all
  // these points counts as unreachable.
  for (int n = 3; n <= 17; n += 2) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const Point p{b.left + b.width() * (i + 0.5) / n, b.top + b.height() * (j + 0.5) / n};
        if (reaches(p)) return p;
      }
  }
  return std::nullopt;
}

DisplayObject* HeadlessDriver::resolveOrFail(const std::string& path) {
  DisplayObject* o = find(path);
  if (!o) error_ = "no object at '" + path + "'";
  return o;
}

std::optional<Point> HeadlessDriver::reachableOrFail(const std::string& path) {
  DisplayObject* o = resolveOrFail(path);
  if (!o) return std::nullopt;
  auto p = reachablePoint(*o);
  if (!p) error_ = "'" + path + "' is not reachable by the pointer (hidden, covered or empty)";
  return p;
}

bool HeadlessDriver::pressOn(const std::string& path) {
  auto p = reachableOrFail(path);
  if (!p) return false;
  press(*p);
  return true;
}

bool HeadlessDriver::clickOn(const std::string& path) {
  auto p = reachableOrFail(path);
  if (!p) return false;
  click(*p);
  return true;
}

// Both ends are checked before the press, so a failure does not leave the pointer held down. The
// target needs only an area and may be covered; its centre is taken before the press, so anything
// the press moves does not change where the drag ends.
bool HeadlessDriver::dragTo(const std::string& path, const std::string& toPath) {
  auto from = reachableOrFail(path);
  if (!from) return false;
  DisplayObject* to = resolveOrFail(toPath);
  if (!to) return false;
  const Bounds tb = to->globalBounds();
  if (tb.empty()) {
    error_ = "'" + toPath + "' has no area to drag onto";
    return false;
  }
  press(*from);
  move(tb.centre());
  release(tb.centre());
  return true;
}

void HeadlessDriver::click(Point p) {
  press(p);
  release(p);
}

std::optional<FrameInfo> HeadlessDriver::frameInfo(const std::string& path) const {
  DisplayObject* o = find(path);
  if (!o) return std::nullopt;
  FrameInfo info;
  info.path = path;
  if (Clip* c = o->asClip()) {
    info.frame = c->currentFrame();
    info.label = c->currentLabel();
  }
  info.visible = o->visible();
  info.x = o->x();
  info.y = o->y();
  return info;
}

namespace {
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20) {
      // A newline comes out as a backslash and u000a. Bytes from 0x80 up pass through unchanged,
      // so UTF-8 text stays as it was.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}
}  // namespace

std::string HeadlessDriver::toJson(const FrameInfo& info) {
  return "{\"path\":" + jsonString(info.path) + ",\"frame\":" + std::to_string(info.frame) +
         ",\"label\":" + jsonString(info.label) +
         ",\"visible\":" + (info.visible ? "true" : "false") + ",\"x\":" + number(info.x) +
         ",\"y\":" + number(info.y) + "}";
}

}  // namespace et
