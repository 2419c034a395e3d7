#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== tests ($preset) =="
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --preset "$preset"
done
