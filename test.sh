#!/usr/bin/env bash
# Builds everything and runs every test: the test suite as shipped, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then each
# extra suite in scripts/test.d/ in order. Five build trees, one for each
# set of flags: build/ and build-sanitize/ here, build-deb/ (Debian's
# flags, the Linux packages, the program the Windows parity test compares
# with), build-win/ (mingw-w64) and build-fuzz/ (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
jobs=$(nproc)
# Every test runner's output also goes here, for the summary at the end.
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Every option is given on every configure, so that whatever an earlier
# configure left in a build folder's cache (./run.sh, a developer's
# -DALGORYTMY_TESTS=OFF), the whole suite is built; and a run of ctest that
# finds no test fails instead of passing. A warning fails the build here.
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DALGORYTMY_TESTS=ON -DALGORYTMY_BENCH=ON
         -DALGORYTMY_CONTENT_TESTS=ON -DALGORYTMY_WERROR=ON)
cmake -S . -B build "${options[@]}" -DALGORYTMY_SANITIZE=OFF >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" | tee -a "$log"

cmake -S . -B build-sanitize "${options[@]}" -DALGORYTMY_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs" | tee -a "$log"

for step in scripts/test.d/*.sh; do
  [ -e "$step" ] || continue
  echo "== $step"
  bash "$step" | tee -a "$log"
done

# Each ctest run closes with "100% tests passed, 0 tests failed out of N".
total=$(grep -o 'tests failed out of [0-9]*' "$log" | awk '{ n += $NF } END { print n + 0 }')
echo "ctest: $total passed, 0 failed"
