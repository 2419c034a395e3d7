/*
 * Supplies a small scene for script tests: a reachable button, a labelled clip and a button that
 * is fully covered. buildLibrary only fills the library; the caller still has to make "root" the
 * root clip.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/symbol.h"

namespace et::testing {

inline Shape box(double w, double h) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.w = w;
  s.h = h;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = {200, 80, 40, 255};
  return s;
}

// The span is left at Placement's defaults; only the single key's position is set.
inline Placement place(int depth, std::string name, std::string symbol, double x, double y) {
  Placement p;
  p.depth = depth;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  Keyframe k;
  k.x = x;
  k.y = y;
  p.keys.push_back(k);
  return p;
}

// root: a button "btn" at (50, 50) 100x50, a stopped 10-frame clip "spin" at (300, 300),
// a button "hidden" at (10, 400) under a full-width "cover" at (0, 380).
inline void buildLibrary(SymbolLibrary& lib) {
  Symbol btn;
  btn.name = "btnart";
  btn.graphics = {box(100, 50)};
  lib.add(btn);

  Symbol spin;
  spin.name = "spinart";
  spin.totalFrames = 10;
  // Holds the clip on frame 1 until something moves it.
  spin.stops = {1};
  spin.labels = {{"start", 1}, {"middle", 5}};
  spin.graphics = {box(20, 20)};
  lib.add(spin);

  Symbol cover;
  cover.name = "coverart";
  cover.graphics = {box(800, 100)};
  lib.add(cover);

  Symbol root;
  root.name = "root";
  // Depths rise from 1 to 4, so the cover lies over "hidden": the button takes up x 10 to 110 and
  // y 400 to 450, inside the cover's 0 to 800 and 380 to 480.
  root.placements = {place(1, "btn", "btnart", 50, 50), place(2, "spin", "spinart", 300, 300),
                     place(3, "hidden", "btnart", 10, 400), place(4, "cover", "coverart", 0, 380)};
  lib.add(root);
}

}  // namespace et::testing
