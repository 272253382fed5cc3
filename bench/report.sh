#!/usr/bin/env bash
# The class report of 1,000 pupils against reading their progress files
# with cat: the goal is at most twice the time of cat. Prints both figures
# and their ratio; never fails on speed.
#   bash bench/report.sh                 1,000 pupils, 20 runs of each
#   PUPILS=30 RUNS=50 bash bench/report.sh
# Times with hyperfine (scripts/packages.d/bench.txt, installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
pupils=${PUPILS:-1000}
runs=${RUNS:-20}

bash scripts/install-deps.sh base bench

build=build-bench
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target algorytmy-check >/dev/null
check=$root/$build/tools/algorytmy-check

# A class of pupil folders as the launcher lays them out, each with a
# progress file for the shipped lists (nine algorithms a topic), marks at
# random.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=18
for ((i = 1; i <= pupils; i++)); do
  home=$work/klasa/uczen$(printf %04d "$i")/home
  mkdir -p "$home"
  file=""
  for ((r = 0; r < 6; r++)); do
    for ((k = 0; k < 9; k++)); do file+="$((RANDOM % 2)) "; done
    file+=$'2\r\n'
  done
  printf %s "$file" >"$home/staty.txt"
done
files=("$work"/klasa/*/home/staty.txt)
# The report must read every pupil: one line each on standard error else.
"$check" --report data "$work/klasa" >/dev/null

cat_cmd="cat ${files[*]}"
term_cmd="$check --report $root/data $work/klasa"
files_cmd="$check --report $root/data $work/klasa --csv $work/r.csv --html $work/r.html"

how="hyperfine -N, median of $runs runs"
hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/times.csv" \
  "$cat_cmd" "$term_cmd" "$files_cmd" >/dev/null
# The column headed "median", in seconds; in ms, in the order given.
mapfile -t ms < <(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") m = i; next }
                           { printf "%.2f\n", $m * 1000 }' "$work/times.csv")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Class report of $pupils pupils ($how; goal: at most 2 x cat)"
echo
echo "| Figure | Value | Goal |"
echo "|---|---|---|"
echo "| cat of the $pupils progress files | ${ms[0]} ms | |"
echo "| --report, the terminal's table | ${ms[1]} ms ($(ratio "${ms[1]}" "${ms[0]}") x cat) | at most 2 x cat |"
echo "| --report --csv --html | ${ms[2]} ms ($(ratio "${ms[2]}" "${ms[0]}") x cat) | at most 2 x cat |"
