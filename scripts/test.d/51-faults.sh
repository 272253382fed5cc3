#!/usr/bin/env bash
# Runs the end-to-end tests (pseudo-terminal and faults) against the program
# as built in build/ and in build-sanitize/, unless the project's own test
# run already includes them.
set -euo pipefail
cd "$(dirname "$0")/../.."

for dir in build build-sanitize; do
  program=$dir/algorytmy
  [ -x "$program" ] || { echo "$program is missing: run test.sh first"; exit 1; }
  listed=$(ctest --test-dir "$dir" -N -L e2e 2>/dev/null || true)
  if grep -q 'Total Tests: [1-9]' <<<"$listed"; then
    echo "end-to-end tests already run by ctest in $dir"
    continue
  fi
  cmake -S tests/e2e -B "$dir/e2e" -DALGORYTMY_PROGRAM="$PWD/$program" >/dev/null
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$dir/e2e" --output-on-failure -j"$(nproc)"
done
