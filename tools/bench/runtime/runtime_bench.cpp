// Cost of one frame tick and of one hit test on a tree of 2,000 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime.h"

namespace {

et::Shape square(double size) {
  et::Shape s;
  s.kind = et::ShapeKind::Rect;
  s.w = size;
  s.h = size;
  s.fill.kind = et::Fill::Kind::Solid;
  return s;
}

// 40 scenes-worth of clips: each group clip plays a 24-frame loop and holds 49 leaf clips
// (2,000 objects with the groups), a quarter of them animated by keyframes.
void buildLibrary(et::SymbolLibrary& lib) {
  et::Symbol leaf;
  leaf.name = "leaf";
  leaf.graphics = {square(8)};
  lib.add(leaf);
  et::Symbol group;
  group.name = "group";
  group.totalFrames = 24;
  for (int i = 0; i < 49; ++i) {
    et::Placement p;
    p.depth = i;
    p.name = "obj" + std::to_string(i);
    p.symbol = "leaf";
    p.from = 1;
    p.to = 24;
    et::Keyframe k;
    k.frame = 1;
    k.x = (i % 7) * 10.0;
    k.y = (i / 7) * 10.0;
    k.tween = i % 4 == 0;
    p.keys.push_back(k);
    if (k.tween) {
      k.frame = 24;
      k.rotation = 90;
      p.keys.push_back(k);
    }
    group.placements.push_back(p);
  }
  lib.add(group);
  et::Symbol root;
  root.name = "root";
  for (int g = 0; g < 40; ++g) {
    et::Placement p;
    p.depth = g;
    p.name = "g" + std::to_string(g);
    p.symbol = "group";
    et::Keyframe k;
    k.x = (g % 8) * 100.0;
    k.y = (g / 8) * 96.0;
    p.keys.push_back(k);
    root.placements.push_back(p);
  }
  lib.add(root);
}

void BM_Tick(benchmark::State& state) {
  et::Runtime rt;
  buildLibrary(rt.library());
  rt.setRoot("root");
  for (auto _ : state) {
    rt.clock().runFor(1000.0 / 24);
  }
  state.SetLabel("2000 objects, 40 playing clips");
}
BENCHMARK(BM_Tick);

void BM_HitTest(benchmark::State& state) {
  et::Runtime rt;
  buildLibrary(rt.library());
  rt.setRoot("root");
  double x = 0;
  for (auto _ : state) {
    x = x > 790 ? 3 : x + 7.3;
    benchmark::DoNotOptimize(rt.stage().hitTest({x, 240 + (x / 4)}));
  }
  state.SetLabel("2000 objects");
}
BENCHMARK(BM_HitTest);

}  // namespace

BENCHMARK_MAIN();
