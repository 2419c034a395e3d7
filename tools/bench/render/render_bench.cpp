// One 800 x 480 frame of a scene-like tree on SDL's software renderer, against a baseline that
// only copies the frame's cached textures once each.
//
//   build/default/tools/bench/render/render_bench --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/sdl/render/renderer.h"

namespace et {
namespace {

Shape box(double x, double y, double w, double h, Color c, double radius = 0) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.radius = radius;
  s.fill.kind = Fill::Kind::Solid;
  s.fill.color = c;
  return s;
}

// The gradient line uses the shape's own coordinates: a box at y 300 with height 180 blends from
// `top` at 300 to `bottom` at 480.
Shape gradientBox(double x, double y, double w, double h, Color top, Color bottom) {
  Shape s = box(x, y, w, h, top);
  s.fill.kind = Fill::Kind::Linear;
  s.fill.from = {x, y};
  s.fill.to = {x, y + h};
  s.fill.stops = {{0, top}, {1, bottom}};
  return s;
}

// Takes its geometry and dark fill from box(), then changes the kind. The font size stays 16
// whatever the size of the box.
Shape glyph(ShapeKind kind, double x, double y, double w, double h, std::string text) {
  Shape s = box(x, y, w, h, {30, 30, 40, 255});
  s.kind = kind;
  s.text = std::move(text);
  s.fontSize = 16;
  return s;
}

// The parent takes ownership; the returned pointer is only for nesting more objects under the new
// one. All the shapes in `g` belong to that single object.
DisplayObject* add(DisplayObject& parent, double x, double y, std::vector<Shape> g) {
  auto o = std::make_unique<DisplayObject>();
  o->setPosition(x, y);
  o->setGraphics(std::move(g));
  return parent.addChild(std::move(o));
}

// Counts `o` itself too, so the root is one of the 300: root, room, strip and time box make 4,
// then 40 panels, 48 dots, 12 cupboards of 6, 10 pictures of 4, 40 slots with 40 items, and 16
// labels.
int countObjects(const DisplayObject& o) {
  int n = 1;
  for (const auto& c : o.children()) n += countObjects(*c);
  return n;
}

// A room with furniture, 40 emoji items in inventory-like slots, labels and a few rotated,
// faded groups: 300 objects.
void buildScene(DisplayObject& root) {
  static const char* const kEmoji[] = {
      "\xF0\x9F\x94\x91", "\xF0\x9F\x95\xAF", "\xF0\x9F\x8D\x8E", "\xF0\x9F\x8E\x82",
      "\xF0\x9F\x93\xA6", "\xF0\x9F\x94\xA8", "\xF0\x9F\x92\xA1", "\xF0\x9F\x93\x9A",
      "\xF0\x9F\x8E\x88", "\xF0\x9F\xA7\xA9", "\xF0\x9F\x94\x92", "\xF0\x9F\x94\x93",
      "\xF0\x9F\x8C\xB8", "\xF0\x9F\x8D\xAA", "\xF0\x9F\x8E\xB2", "\xF0\x9F\x93\x9C",
      "\xF0\x9F\x95\xB0", "\xF0\x9F\xA7\xB8", "\xF0\x9F\x92\x8E", "\xF0\x9F\x94\xA6"};
  DisplayObject* room =
      add(root, 0, 0,
          {gradientBox(0, 0, 800, 300, {170, 190, 220, 255}, {230, 230, 240, 255}),
           gradientBox(0, 300, 800, 180, {150, 110, 80, 255}, {90, 60, 40, 255})});
  // Wall panels and floor boards.
  for (int i = 0; i < 40; ++i)
    add(*room, 10 + (i % 20) * 39.0, i < 20 ? 20 : 310,
        {box(0, 0, 34, i < 20 ? 260 : 160, {200, 205, 215, 120}, 4)});
  // Wallpaper dots.
  for (int i = 0; i < 48; ++i) {
    Shape dot = box(0, 0, 8, 8, {255, 255, 255, 90});
    dot.kind = ShapeKind::Ellipse;
    add(*room, 20 + (i % 16) * 49.0, 30 + (i / 16) * 30.0, {dot});
  }
  // Furniture: cupboards with doors and knobs.
  for (int i = 0; i < 12; ++i) {
    // Twelve cupboards fit the width: the last starts at 30 + 11 * 62 = 712 and ends at 768.
    // Doors, knobs and roof are placed relative to their parents.
    DisplayObject* cupboard =
        add(*room, 30 + i * 62.0, 180, {box(0, 0, 56, 120, {120, 80, 50, 255}, 6)});
    for (int d = 0; d < 2; ++d) {
      DisplayObject* door =
          add(*cupboard, 4 + d * 26.0, 4, {box(0, 0, 22, 112, {150, 100, 60, 255}, 3)});
      Shape knob = box(8, 50, 6, 6, {230, 200, 90, 255});
      knob.kind = ShapeKind::Ellipse;
      add(*door, 0, 0, {knob});
    }
    Shape roof;
    roof.kind = ShapeKind::Polygon;
    // A concave outline: the notch at (28, -8) must stay open, which a plain triangle fan from the
    // first point would fill. Negative y puts the roof above the cupboard's top edge.
    roof.points = {{0, 0}, {28, -20}, {56, 0}, {40, 0}, {28, -8}, {16, 0}};
    roof.fill.kind = Fill::Kind::Solid;
    roof.fill.color = {90, 60, 40, 255};
    add(*cupboard, 0, 0, {roof});
  }
  // Picture frames with lines and a turned, faded group each.
  for (int i = 0; i < 10; ++i) {
    Shape frame = box(0, 0, 60, 44, {250, 245, 230, 255}, 2);
    frame.stroke = {{80, 60, 40, 255}, 3};
    DisplayObject* pic = add(*room, 40 + i * 74.0, 60, {frame});
    Shape zig;
    zig.kind = ShapeKind::Line;
    zig.points = {{6, 36}, {18, 14}, {30, 30}, {42, 10}, {54, 34}};
    zig.stroke = {{40, 110, 200, 255}, 2};
    add(*pic, 0, 0, {zig});
    // The group's origin is the middle of the 60 x 44 picture and its box is centred on that
    // origin, so it turns in place. The angles run from 0 to 135 degrees, so the first group is
    // faded but not turned.
    DisplayObject* tilt = add(*pic, 30, 22, {box(-10, -6, 20, 12, {200, 60, 60, 255}, 3)});
    tilt->setRotation(15.0 * i);
    tilt->setAlpha(0.7);
    add(*tilt, 0, 0, {box(-4, -4, 8, 8, {255, 255, 255, 200})});
  }
  // Inventory-like strip: 40 slots, each a rounded cell with an emoji in it.
  DisplayObject* strip = add(root, 0, 380, {box(0, 0, 800, 100, {40, 40, 50, 230})});
  for (int i = 0; i < 40; ++i) {
    // Two rows of 20: slot 21 gets x = 8 + 39.5 = 47.5 and y = 6 + 46 = 52. Odd columns therefore
    // start on half pixels.
    const double x = 8 + (i % 20) * 39.5, y = 6 + (i / 20) * 46.0;
    DisplayObject* slot = add(*strip, x, y, {box(0, 0, 36, 42, {70, 70, 85, 255}, 6)});
    DisplayObject* item =
        add(*slot, 18, 21, {glyph(ShapeKind::Emoji, -15, -15, 30, 30, kEmoji[i % 20])});
    // Turns slots 0, 7, 14, 21, 28 and 35. The same emoji sits upright in the other row, 20 slots
    // away, so both cases are drawn.
    if (i % 7 == 0) item->setRotation(20);
  }
  // Labels and counters.
  for (int i = 0; i < 16; ++i) {
    Shape label = glyph(ShapeKind::Text, 0, 0, 90, 20, "Label " + std::to_string(i));
    // The two tests combine into four styles: label 0 is left and bold, 1 centred, 2 left, 3
    // centred and bold.
    label.align = i % 2 ? TextAlign::Centre : TextAlign::Left;
    label.bold = i % 3 == 0;
    add(*room, 10 + (i % 8) * 98.0, i < 8 ? 130 : 160, {label});
  }
  add(root, 600, 10,
      {box(0, 0, 190, 40, {255, 255, 255, 200}, 10),
       glyph(ShapeKind::Text, 0, 0, 190, 40, "TIME 03:27")});
}

// Members initialise in declaration order, so the surface has to come before the renderer that
// draws into it; the destructor releases them in reverse. Each benchmark declares its Target
// before its Renderer, so the Target outlives it.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

void BM_RenderFrame(benchmark::State& state) {
  Runtime rt;
  buildScene(rt.stage());
  Target t;
  Renderer r(t.sdl);
  r.draw(rt.stage());  // warm the text and emoji caches
  SDL_RenderFlush(t.sdl);
  // The counter already includes the warm-up frame, so its value here is subtracted later. With
  // 500 calls now and 5,500 after ten iterations, the result is 500 per frame.
  const auto calls0 = r.drawCalls();
  for (auto _ : state) {
    r.draw(rt.stage());
    // SDL queues draw commands; without the flush the loop could time the queueing and leave out
    // the pixel work.
    SDL_RenderFlush(t.sdl);
  }
  state.counters["objects"] = countObjects(rt.stage());
  state.counters["textures"] = static_cast<double>(r.cachedTextures().size());
  state.counters["calls/frame"] =
      static_cast<double>(r.drawCalls() - calls0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The floor: what copying the same cached textures once each costs.
void BM_CopyCachedTextures(benchmark::State& state) {
  Runtime rt;
  buildScene(rt.stage());
  Target t;
  Renderer r(t.sdl);
  r.draw(rt.stage());
  SDL_RenderFlush(t.sdl);
  // Read after the first draw, since drawing is what fills the cache.
  std::vector<SDL_Texture*> textures = r.cachedTextures();
  std::vector<SDL_Rect> at;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    int w = 0, h = 0;
    SDL_QueryTexture(textures[i], nullptr, nullptr, &w, &h);
    // Each texture keeps its own size, so nothing is scaled. They are laid out 20 to a row, 40
    // pixels apart, and larger ones overlap: texture 23 goes to (120, 40).
    at.push_back({static_cast<int>(i % 20) * 40, static_cast<int>(i / 20) * 40, w, h});
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.sdl, 255, 255, 255, 255);
    SDL_RenderClear(t.sdl);
    for (std::size_t i = 0; i < textures.size(); ++i)
      SDL_RenderCopy(t.sdl, textures[i], nullptr, &at[i]);
    SDL_RenderFlush(t.sdl);
  }
  state.counters["textures"] = static_cast<double>(textures.size());
}
BENCHMARK(BM_CopyCachedTextures)->Unit(benchmark::kMillisecond);

// A first frame: fonts opened, text and emoji rasterised, then drawn.
void BM_RenderFirstFrame(benchmark::State& state) {
  Runtime rt;
  buildScene(rt.stage());
  Target t;
  for (auto _ : state) {
    // Built inside the loop so that each iteration starts with empty caches; its construction and
    // destruction are timed as well. The scene and the SDL target are reused.
    Renderer r(t.sdl);
    r.draw(rt.stage());
    SDL_RenderFlush(t.sdl);
  }
}
BENCHMARK(BM_RenderFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace et

BENCHMARK_MAIN();
