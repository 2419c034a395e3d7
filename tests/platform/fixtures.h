/*
 * Small builders of shapes, symbols, placements and display objects for the platform tests, plus a
 * behaviour that writes the frames a clip enters into a log owned by the test.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace et::testing {

inline Shape box(double x, double y, double w, double h) {
  return roundedBox(x, y, w, h, 0, {}, {});
}

inline Symbol symbol(const std::string& name, int frames = 1) {
  Symbol s;
  s.name = name;
  s.totalFrames = frames;
  return s;
}

// Makes a placement with a single keyframe, set at its first frame `from`.
inline Placement place(const std::string& name, const std::string& sym, int from, int to,
                       int depth = 0) {
  Placement p;
  p.name = name;
  p.symbol = sym;
  p.from = from;
  p.to = to;
  p.depth = depth;
  Keyframe k;
  k.frame = from;
  p.keys.push_back(k);
  return p;
}

// A plain object with a square of graphics, added under `parent`.
inline DisplayObject* square(DisplayObject& parent, const std::string& name, double x, double y,
                             double size) {
  auto o = std::make_unique<DisplayObject>(name);
  o->setGraphics({box(0, 0, size, size)});
  o->setPosition(x, y);
  return parent.addChild(std::move(o));
}

// Behaviour that logs "<clip name>:<frame>" for every frame it enters.
class FrameLogger : public Behaviour {
 public:
  // The handlers keep references to the clip and the log, so both must outlive them. Frames count
  // from 1, and `f` is copied because the loop variable is gone when a handler runs.
  FrameLogger(Clip& c, std::vector<std::string>& log) : Behaviour(c) {
    for (int f = 1; f <= c.totalFrames(); ++f)
      onFrame(f, [&log, &c, f] { log.push_back(c.name() + ":" + std::to_string(f)); });
  }
};

}  // namespace et::testing
