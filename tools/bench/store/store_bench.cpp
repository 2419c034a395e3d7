// Cost of committing one event turn that changed 200 keys, and of a full continue load.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/store/sqlite_stores.h"
#include "state/save_store.h"

namespace {

std::filesystem::path freshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  // Clears what an interrupted run may have left, so old rows cannot affect the timing. A missing
  // directory is not an error here.
  std::filesystem::remove_all(dir);
  return dir;
}

void BM_Commit200Keys(benchmark::State& state) {
  const auto dir = freshDir("et-bench-commit");
  et::SqliteStores stores(dir.string());
  et::KeyValueStore& s = stores.open("nimbra143");
  bool value = false;
  for (auto _ : state) {
    value = !value;  // every key really changes, so every row is written
    for (int n = 1; n <= 200; ++n) s.write("h" + std::to_string(n), value);
    // Inside the timed loop, so one iteration is 200 writes plus the single commit that ends them.
    stores.commit();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Commit200Keys)->Unit(benchmark::kMicrosecond);

void BM_SharedAfn(benchmark::State& state) {
  const auto dir = freshDir("et-bench-load");
  et::SqliteStores stores(dir.string());
  et::SaveStore store(stores.open("nimbra143"), "nimbra143");
  // Gives the load a mix of values: names of even length are stored as true, odd ones as false.
  for (const auto& name : et::Gamevar::flagNames()) store.write(name, name.size() % 2 == 0);
  stores.commit();
  // One record serves all iterations, so after the first each load overwrites values already set.
  et::Gamevar record;
  for (auto _ : state) {
    et::sharedAfn(store, record);
    benchmark::DoNotOptimize(record.i[1]);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SharedAfn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
