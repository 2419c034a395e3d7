// Painting the real games' pages with cairo, each against copying the pixels it produced.
//
//   build/default/tools/bench/render/render_bench --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true
//
// A full frame repaints every tile of an 800 x 480 picture, painting it all or, for the kept
// frame, from what is kept of the still page; the title page frame repaints only what a swing
// of the pendulum damaged, from the pixels kept under it. Each baseline copies the same pixels (the
// whole frame, or the damaged rectangles row by row) from one picture to another.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_harness.h"
#include "platform/canvas/cairo/damage_frame.h"
#include "platform/canvas/cairo/screenshot.h"
#include "platform/clip.h"

namespace et {
namespace {

using testing::GameHarness;

const std::vector<std::string> kToStudy = {
    "wait 9000", "press-on AppRoot/no1",
    "wait 200",  "click-on AppRoot/gmaemc1/Playgame1",
    "wait 200",  "click-on AppRoot/gmaemc1/Playgame2",
    "wait 4600", "click-on AppRoot/gmaemc1/gameMc/conshet/con",
    "wait 1600"};
const std::vector<std::string> kToTitle = {"wait 9000", "press-on AppRoot/no1", "wait 200"};

struct Page {
  explicit Page(const std::vector<std::string>& script)
      : harness(testing::freshDir("render-bench")),
        picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 480)),
        copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 480)) {
    if (!harness.run(script)) std::fprintf(stderr, "render_bench: %s\n", harness.error().c_str());
    frame = std::make_unique<DamageFrame>(picture.get(), makeCairoResources());
    frame->update(harness.rt.stage(), true);
  }
  Stage& stage() { return harness.rt.stage(); }

  // Copies the rectangles of the picture to the other picture, row by row.
  void copyRects(const std::vector<PixelRect>& rects) {
    const int stride = cairo_image_surface_get_stride(picture.get());
    const unsigned char* from = cairo_image_surface_get_data(picture.get());
    unsigned char* to = cairo_image_surface_get_data(copy.get());
    for (const PixelRect& r : rects)
      for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(to + y * stride + r.x * 4, from + y * stride + r.x * 4,
                    static_cast<std::size_t>(r.w) * 4);
  }

  GameHarness harness;
  SurfacePtr picture, copy;
  std::unique_ptr<DamageFrame> frame;
};

Clip* findClip(DisplayObject& o, const std::string& symbol) {
  if (Clip* c = o.asClip(); c && c->symbol().name == symbol) return c;
  for (const auto& child : o.children())
    if (Clip* found = findClip(*child, symbol)) return found;
  return nullptr;
}

long area(const std::vector<PixelRect>& rects) {
  long a = 0;
  for (const PixelRect& r : rects) a += static_cast<long>(r.w) * r.h;
  return a;
}

void BM_StudyFullFrame(benchmark::State& state) {
  Page page(kToStudy);
  for (auto _ : state) benchmark::DoNotOptimize(page.frame->update(page.stage(), true));
}
BENCHMARK(BM_StudyFullFrame)->Unit(benchmark::kMillisecond);

// Every tile of the still study repainted from what is kept of it (after one full frame the
// whole still page is kept).
void BM_StudyKeptFrame(benchmark::State& state) {
  Page page(kToStudy);
  const std::vector<PixelRect> all = Painter::allTiles(page.frame->canvas());
  for (auto _ : state) {
    Painter::paintTiles(page.frame->canvas(), page.stage(), all, &page.frame->cache());
    page.frame->canvas().flush();
  }
}
BENCHMARK(BM_StudyKeptFrame)->Unit(benchmark::kMillisecond);

// The same frame under one clip: what the tiles cost.
void BM_StudyUntiledFrame(benchmark::State& state) {
  Page page(kToStudy);
  const std::vector<PixelRect> all = {{0, 0, 800, 480}};
  for (auto _ : state) {
    Painter::paintTiles(page.frame->canvas(), page.stage(), all);
    page.frame->canvas().flush();
  }
}
BENCHMARK(BM_StudyUntiledFrame)->Unit(benchmark::kMillisecond);

void BM_CopyFullFrame(benchmark::State& state) {
  Page page(kToStudy);
  const std::vector<PixelRect> all = {{0, 0, 800, 480}};
  for (auto _ : state) {
    page.copyRects(all);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFullFrame)->Unit(benchmark::kMillisecond);

// The pendulum swings between two angles; nothing else changes.
std::vector<PixelRect> swing(Page& page, Clip& pendulum, std::int64_t i) {
  pendulum.setRotation(i % 2 ? 6 : -6);
  return page.frame->update(page.stage(), false);
}

void BM_TitlePendulumFrame(benchmark::State& state) {
  Page page(kToTitle);
  Clip* pendulum = findClip(page.stage(), "g1_pendulum");
  if (!pendulum) {
    state.SkipWithError("no pendulum on the title page");
    return;
  }
  std::int64_t i = 0;
  long pixels = 0;
  for (auto _ : state) pixels = area(swing(page, *pendulum, ++i));
  state.counters["damaged_px"] = static_cast<double>(pixels);
}
BENCHMARK(BM_TitlePendulumFrame)->Unit(benchmark::kMicrosecond);

// One tick of the title page as a window shows it: pendulum, second hand and gears as they
// play, repainted from what is kept (the pendulum's tiles are copies from its third swing on).
void BM_TitleTick(benchmark::State& state) {
  Page page(kToTitle);
  long pixels = 0, frames = 0;
  for (auto _ : state) {
    page.harness.rt.clock().runFor(1000.0 / 24);
    pixels += area(page.frame->update(page.stage(), false));
    ++frames;
  }
  state.counters["damaged_px"] = static_cast<double>(pixels) / static_cast<double>(frames);
  // Tiles kept by what they show, and how many of a tick's were copies of them.
  state.counters["kept_tiles"] = static_cast<double>(page.frame->store().stores());
  state.counters["copied_tiles"] =
      static_cast<double>(page.frame->store().hits()) / static_cast<double>(frames);
  const DisplayObject* cut = page.frame->cache().cut();
  std::string path;
  for (const DisplayObject* o = cut; o; o = o->parent()) {
    const Clip* c = const_cast<DisplayObject*>(o)->asClip();
    path = (c ? c->symbol().name : o->name()) + "#" +
           std::to_string(o->parent() ? o->parent()->childIndex(o) : 0) + "/" + path;
  }
  state.SetLabel("cut at " + path);
}
BENCHMARK(BM_TitleTick)->Unit(benchmark::kMicrosecond);

void BM_CopyPendulumRects(benchmark::State& state) {
  Page page(kToTitle);
  Clip* pendulum = findClip(page.stage(), "g1_pendulum");
  if (!pendulum) {
    state.SkipWithError("no pendulum on the title page");
    return;
  }
  const std::vector<PixelRect> rects = swing(page, *pendulum, 1);
  for (auto _ : state) {
    page.copyRects(rects);
    benchmark::ClobberMemory();
  }
  state.counters["damaged_px"] = static_cast<double>(area(rects));
}
BENCHMARK(BM_CopyPendulumRects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace et

BENCHMARK_MAIN();
