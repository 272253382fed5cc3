#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ (the project with
# ALGORYTMY_FUZZ=ON: the library instrumented for libFuzzer, under the
# sanitizers) and runs each one for a short, fixed number of runs on its
# committed seed corpus. Any finding (a crash, a failed check, a leak,
# undefined behaviour, a timeout) fails the step. FUZZ_SECONDS=N runs each
# target for N seconds instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
seconds=${FUZZ_SECONDS:-}

targets=(progress list_file algorithm_file scoring session repair)
# A tree configured from fuzz/ alone, as it once was, starts afresh.
if [ -e build-fuzz/CMakeCache.txt ] &&
  ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" build-fuzz/CMakeCache.txt; then
  rm -rf build-fuzz/CMakeCache.txt build-fuzz/CMakeFiles
fi
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALGORYTMY_FUZZ=ON \
  -DALGORYTMY_TESTS=OFF -DALGORYTMY_BENCH=OFF -DALGORYTMY_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

# The targets' scratch content trees, in memory where possible.
if [ -d /dev/shm ]; then
  scratch=$(mktemp -d -p /dev/shm algorytmy-fuzz.XXXXXX)
else
  scratch=$(mktemp -d -t algorytmy-fuzz.XXXXXX)
fi
trap 'rm -rf "$scratch"' EXIT
export FUZZ_SCRATCH=$scratch

# A fixed seed and a fixed number of runs (about 20 s each here) make the
# step give the same verdict on every run of the same commit; FUZZ_SECONDS
# runs each target for that long instead, with a random seed, to explore.
declare -A runs=([progress]=30000 [list_file]=150000 [algorithm_file]=25000
                 [scoring]=400000 [session]=15000 [repair]=12000)
failed=0
for target in "${targets[@]}"; do
  if [ -n "${FUZZ_SECONDS:-}" ]; then
    budget=(-max_total_time="$seconds")
  else
    budget=(-seed=1 -runs="${runs[$target]}" -max_total_time=120)
  fi
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work=$root/build-fuzz/corpus/$target
  mkdir -p "$work" "$root/build-fuzz/findings"
  log=$root/build-fuzz/$target.log
  if "$root/build-fuzz/fuzz_$target" "${budget[@]}" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$root/build-fuzz/findings/$target-" \
      "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -o 'number_of_executed_units: [0-9]*' "$log"), no finding"
  else
    echo "fuzz $target: FAILED, see build-fuzz/$target.log"
    grep -E 'ERROR|requirement failed|SUMMARY|runtime error' "$log" | head -20 || true
    failed=1
  fi
done
exit $failed
