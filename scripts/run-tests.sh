#!/usr/bin/env bash
# Installs what is missing, builds both presets, runs bounded fuzzing and random play under the
# sanitizers, then the whole test suite in both presets (its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
echo "== fuzzing (bounded) =="
bash scripts/run-fuzzers.sh
echo "== random play (asan) =="
./build/asan/src/app/escape-trio --monkey 100000 --seed "${MONKEY_SEED:-20261223}"
echo "== crash durability =="
./build/default/tools/crashtest/crashtest ./build/default/src/app/escape-trio assets 200 \
  "${CRASH_SEED:-20261223}" tools/walkthroughs/game*.script
for preset in default asan; do
  echo "== tests ($preset) =="
  ctest --preset "$preset"
done
