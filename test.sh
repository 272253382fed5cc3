#!/usr/bin/env bash
# Builds everything and runs every test: the test suite as shipped, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then each
# extra suite in scripts/test.d/ in order.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc)
# Every test runner's output also goes here, for the summary at the end.
log=$(mktemp)
trap 'rm -f "$log"' EXIT

cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" | tee -a "$log"

cmake -S . -B build-sanitize -DALGORYTMY_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" | tee -a "$log"

for step in scripts/test.d/*.sh; do
  [ -e "$step" ] || continue
  echo "== $step"
  bash "$step" | tee -a "$log"
done

# Each ctest run closes with "100% tests passed, 0 tests failed out of N".
total=$(grep -o 'tests failed out of [0-9]*' "$log" | awk '{ n += $NF } END { print n + 0 }')
echo "ctest: $total passed, 0 failed"
