#!/usr/bin/env bash
# Installs what is missing, builds both presets, runs bounded fuzzing and random play under the
# sanitizers, then the whole test suite in both presets (its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# Each phase says how long it took, so a slow machine shows where its minutes go.
phase() { echo "== $1 (at ${SECONDS}s) =="; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for preset in default asan; do
  phase "build ($preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
phase "fuzzing (bounded)"
bash scripts/run-fuzzers.sh
phase "random play (asan)"
./build/asan/src/app/escape-trio --monkey 100000 --seed "${MONKEY_SEED:-20261223}"
phase "crash durability"
./build/default/tools/crashtest/crashtest ./build/default/src/app/escape-trio assets 200 \
  "${CRASH_SEED:-20261223}" tools/walkthroughs/game*.script
phase "web site and its browser tests"
bash scripts/test-web.sh
for preset in default asan; do
  phase "tests ($preset)"
  ctest --preset "$preset"
done
