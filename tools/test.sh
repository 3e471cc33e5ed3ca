#!/usr/bin/env bash
# Installs what is missing, builds every test with the sanitizers and runs them, then once more in
# an optimised build without sanitizers; then builds and briefly runs the fuzz targets (clang) and
# the benchmarks (Release).
# SKYROVE_QUICK=1 skips the fuzz and benchmark trees. SKYROVE_LONG=1 (passed on to the tests)
# runs the long forms of the tests that have one, such as 100 kills of the devserver during
# writes, with a longer time limit per test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/setup.sh

jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKYROVE_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
total=0
failed=0
test_timeout=300
if [ "${SKYROVE_LONG:-0}" = 1 ]; then
  export SKYROVE_LONG
  test_timeout=1800
fi
# Runs the tests of one build folder; ctest's closing line goes into the summary at the very end.
run_ctest() {
  local ctest_log summary
  ctest_log=$(mktemp)
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout "$test_timeout") | tee "$ctest_log"
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -n 1)
  rm -f "$ctest_log"
  total=$((total + $(echo "$summary" | sed -E 's/.* out of ([0-9]+).*/\1/')))
  failed=$((failed + $(echo "$summary" | sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/')))
}
print_summary() { echo "tests: $((total - failed)) passed, $failed failed"; }

run_ctest build/asan
unset ASAN_OPTIONS UBSAN_OPTIONS

# Once more optimised and without sanitizers: faults that only show there (a freed object's
# address reused at once) fail here.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$jobs"
run_ctest build/release

if [ "${SKYROVE_QUICK:-0}" = 1 ]; then
  print_summary
  exit 0
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKYROVE_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz -j "$jobs"
fuzz_seconds=${SKYROVE_FUZZ_SECONDS:-20}
for f in build/fuzz/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  corpus=$(mktemp -d)
  out=$(mktemp)
  echo "fuzz: $(basename "$f") for ${fuzz_seconds}s"
  # A finding prints the whole report; a clean run only its last lines.
  if ! "$f" -max_total_time="$fuzz_seconds" -timeout=10 -print_final_stats=0 "$corpus" >"$out" 2>&1; then
    cat "$out"
    echo "fuzz: $(basename "$f") found a fault"
    exit 1
  fi
  tail -n 3 "$out"
  rm -rf "$corpus" "$out"
done

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYROVE_BENCH=ON >/dev/null
cmake --build build/bench -j "$jobs"
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "bench: $(basename "$b")"
  SKYROVE_RES="$root/res" "$b" --benchmark_min_time=0.05 2>&1 | tail -n 20
done

print_summary
