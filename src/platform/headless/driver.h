#pragma once

#include <optional>
#include <string>

#include "platform/runtime.h"

namespace et {

struct FrameInfo {
  std::string path;
  int frame = 0;  // 0 when the object is no clip
  std::string label;
  bool visible = false;
  double x = 0, y = 0;
};

// Drives a runtime the way a player would: by pointer events at the place where an object is
// actually drawn and reachable, so a covered button cannot be pressed. Used by tests and tools.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(Runtime& runtime) : rt_(runtime) {}

  // Path of instance names from the stage down, e.g. "gmaemc1/gameMc/doors1".
  DisplayObject* find(const std::string& path) const;
  // A point in stage coordinates where a press would reach `obj` (or a child of it).
  std::optional<Point> reachablePoint(DisplayObject& obj) const;

  // Each returns false and sets error() when the path does not resolve or is not reachable.
  bool pressOn(const std::string& path);
  bool clickOn(const std::string& path);
  bool dragTo(const std::string& path, const std::string& toPath);

  void press(Point p) { rt_.pointerPress(p); }
  void release(Point p) { rt_.pointerRelease(p); }
  void move(Point p) { rt_.pointerMove(p); }
  void click(Point p);
  void leave() { rt_.pointerLeave(); }
  void wait(double ms) { rt_.clock().runFor(ms); }

  std::optional<FrameInfo> frameInfo(const std::string& path) const;
  static std::string toJson(const FrameInfo& info);
  const std::string& error() const { return error_; }

 private:
  DisplayObject* resolveOrFail(const std::string& path);
  std::optional<Point> reachableOrFail(const std::string& path);

  Runtime& rt_;
  std::string error_;
};

}  // namespace et
