// Cost of one drop that tries a full table of 30 rules, and of a pickup's whole flight.
#include <benchmark/benchmark.h>

#include "engine/escape_game.h"
#include "platform/art/art_loader.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"

namespace {

struct Game {
  explicit Game(et::GameData d) : data(std::move(d)) {
    rt.services() = doubles.services();
    std::vector<std::string> errors;
    et::loadArtFile(ET_TEST_FIXTURES "/testgame.json", rt.library(), errors);
    rt.behaviours().add("EscapeGame", [this](et::Clip& c, const et::Params&) {
      return std::make_unique<et::EscapeGame>(c, [this](et::Clip&) {
        return et::EngineBinding{&record, &store, &data};
      });
    });
    engine = rt.createChild(rt.stage(), "testgame", "gameMc")->behaviourAs<et::EscapeGame>();
    rt.clock().runFor(20);
  }
  et::Runtime rt;
  et::HeadlessServices doubles{rt.clock()};
  et::GameData data;
  et::Gamevar record;
  et::MemoryStore raw;
  et::SaveStore store{raw, "bench"};
  et::EscapeGame* engine = nullptr;
};

// Thirty rules for item 3 on the scene it is dropped in, none of which it overlaps: every
// condition and every overlap test runs, and nothing fires.
et::GameData fullTable() {
  et::GameData d;
  d.itemCount = 12;
  d.flightSymbol = "t_flight";
  for (int k = 0; k < 10; ++k) d.singles.push_back({3, "pg2", "doors1", "", "", ""});
  for (int k = 0; k < 10; ++k) d.slotGroups.push_back({{3}, "pg2", "doors1", {5, 6}, {}});
  for (int k = 0; k < 10; ++k) d.keyedGroups.push_back({{3}, "pg2", "doors1", false, {}});
  return d;
}

void BM_DropThroughThirtyRules(benchmark::State& state) {
  Game g(fullTable());
  g.engine->clickFunction(3);
  g.rt.clock().runFor(800);
  et::HeadlessDriver driver(g.rt);
  g.engine->clip().gotoAndStop("pg2");
  et::DisplayObject* item = driver.find("gameMc/inventary/i3");
  const et::Point from = driver.reachablePoint(*item).value();
  for (auto _ : state) {
    g.rt.pointerPress(from);
    g.rt.pointerMove({600, 420});
    g.rt.pointerRelease({600, 420});
  }
  benchmark::DoNotOptimize(g.record.h[3]);
}
BENCHMARK(BM_DropThroughThirtyRules)->Unit(benchmark::kMicrosecond);

void BM_PickupFlight(benchmark::State& state) {
  Game g(fullTable());
  for (auto _ : state) {
    g.engine->clickFunction(3);
    g.rt.clock().runFor(800);  // flight, re-layouts and the unlock
    state.PauseTiming();
    g.engine->objremfn("i3");
    g.rt.clock().runFor(300);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PickupFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
