// Loading art whose size grows: one symbol with N layers, each a placed symbol with a name, and
// N symbols in one file. The time per layer should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/art/art_loader.h"

namespace {

std::string manyLayers(int n) {
  std::string s = R"({"symbols": {"dot": {"shape": {"rect": [0, 0, 1, 1]}}, "big": {"layers": [)";
  for (int i = 0; i < n; ++i)
    s +=
        std::string(i ? "," : "") + R"({"name": "n)" + std::to_string(i) + R"(", "symbol": "dot"})";
  return s + "]}}}";
}

std::string manySymbols(int n) {
  std::string s = R"({"symbols": {)";
  for (int i = 0; i < n; ++i)
    s += std::string(i ? "," : "") + "\"s" + std::to_string(i) + R"(": {"frames": 2})";
  return s + "}}";
}

void load(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    et::SymbolLibrary lib;
    std::vector<std::string> errors;
    benchmark::DoNotOptimize(et::loadArtText(text, "bench.json", lib, errors));
  }
  state.SetComplexityN(state.range(0));
}

void BM_LoadLayers(benchmark::State& state) {
  load(state, manyLayers(static_cast<int>(state.range(0))));
}
void BM_LoadSymbols(benchmark::State& state) {
  load(state, manySymbols(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_LoadLayers)
    ->RangeMultiplier(4)
    ->Range(3125, 200000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSymbols)
    ->RangeMultiplier(4)
    ->Range(3125, 200000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
