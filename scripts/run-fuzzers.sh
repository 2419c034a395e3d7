#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed corpus,
# from a fixed seed so a run repeats the inputs of the runs before it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
targets=$(sed -n 's/^\(et_fuzzer\|add_executable\)(\(fuzz_[a-z_]*\) .*/\2/p' tools/fuzz/CMakeLists.txt)
cmake --build --preset fuzz -j "$(nproc)" --target $targets
for t in $targets; do
  name=${t#fuzz_}
  work=$(mktemp -d)
  cp -r "tools/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "== fuzz $t (${seconds}s) =="
  log="$work.log"
  dict=()
  [ -f "tools/fuzz/$name.dict" ] && dict=(-dict="tools/fuzz/$name.dict")
  if ! ASAN_OPTIONS=detect_leaks=1 "build/fuzz/tools/fuzz/$t" -max_total_time="$seconds" \
      -seed=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" \
      "${dict[@]}" \
      "$work" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $t: failed; the crashing input is in $work" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$log"
  rm -f "$log"
  rm -rf "$work"
done
