#!/usr/bin/env bash
# Runs each libFuzzer target (built by the asan preset, clang) for a bounded time on its seed
# corpus, from a fixed seed so a run repeats the inputs of the runs before it. As many run at
# once as there are processors; each reports when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
targets=$(sed -n 's/^\(et_fuzzer\|add_executable\)(\(fuzz_[a-z_]*\) .*/\2/p' tools/fuzz/CMakeLists.txt)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target $targets

fuzz_one() {
  local t=$1 name=${1#fuzz_} work log
  work=$(mktemp -d)
  cp -r "tools/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  log="$work.log"
  local dict=()
  [ -f "tools/fuzz/$name.dict" ] && dict=(-dict="tools/fuzz/$name.dict")
  if ! ASAN_OPTIONS=detect_leaks=1 "build/asan/tools/fuzz/$t" -max_total_time="$seconds" \
      -seed=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/" \
      "${dict[@]}" "$work" >"$log" 2>&1; then
    { tail -n 40 "$log"; echo "fuzz $t: failed; the crashing input is in $work"; } >&2
    return 1
  fi
  echo "fuzz $t (${seconds}s): $(grep -E '^stat::number_of_executed_units' "$log")"
  rm -f "$log"
  rm -rf "$work"
}

jobs=$(nproc)
pids=()
failed=0
for t in $targets; do
  fuzz_one "$t" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit "$failed"
