#!/usr/bin/env bash
# Runs every benchmark and prints one table (Markdown, for BENCHMARKS.md):
#  - normalising and scoring (bench/scoring_bench, Google Benchmark);
#  - a piped session of the real program over a copy of the shipped tree in
#    data/, against its floor (bench/floor.cc replaying the same system calls);
#  - system calls per key (strace -c), what each drawing opens and reads;
#  - the same keys in a terminal, typed one at a time;
#  - start to exit on "0" (hyperfine) and peak resident memory (/usr/bin/time).
# Benchmarks print figures and never fail on speed.
#   bash bench/run.sh            all of it
#   RUNS=20 bash bench/run.sh    more runs of each session and its floor
#                                (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${RUNS:-10}

# The tools: public ones only, from the distribution (scripts/packages.d/bench.txt).
bash scripts/install-deps.sh base bench

# The program as shipped (default build type), the floor and the benchmark.
build=build-bench
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target algorytmy floor start_floor scoring_bench >/dev/null
program=$root/$build/algorytmy
floor=$root/$build/bench/floor
start_floor=$root/$build/bench/start_floor

work=$root/$build/session
rm -rf "$work"
mkdir -p "$work"
cp -r data "$work/tree"
cp "$work/tree/home/staty.txt" "$work/staty.orig"
restore="cp '$work/staty.orig' '$work/tree/home/staty.txt'"

# The session's keys, and the same with a bell for each save.
bash bench/session_keys.sh >"$work/keys"
bash bench/session_keys.sh 560 nosave >"$work/keys-nosave"
keys=$(wc -c <"$work/keys")
printf 0 >"$work/zero"

# One traced run of each session: its output, and the steps of its floor.
# The floor's steps: I (a read of standard input), W n (a write of n bytes
# of output), R path (a file opened for reading), S path n (a save).
trace_session() { # keys-file name
  eval "$restore"
  (cd "$work/tree" && strace -f -o "$work/$2.trace" -s 0 \
    -e trace=openat,open,read,write,pwrite64,close,rename,fsync "$program" <"$1" >"$work/$2.out")
  sed -E 's/^[0-9]+ +//' "$work/$2.trace" | awk '
    /^openat\(AT_FDCWD, "[^\/]/ && /O_RDONLY/ && !/O_DIRECTORY/ {
      match($0, /"[^"]*"/); print "R " substr($0, RSTART + 1, RLENGTH - 2) }
    /^read\(0,/ { print "I" }
    /^write\(1,/ { n = $NF; print "W " n }
    /^(write|pwrite64)\([2-9]/ { last = $NF }
    /^rename\(/ { split($0, q, "\""); print "S " q[4] " " last }
  ' >"$work/$2.steps"
  eval "$restore"
  (cd "$work/tree" && "$program" <"$1" >"$work/$2.again")
  cmp -s "$work/$2.out" "$work/$2.again" || echo "note: two runs of $2 wrote different output" >&2
}
trace_session "$work/keys" session
trace_session "$work/keys-nosave" nosave
saves=$(grep -c '^S ' "$work/session.steps")

# What each drawing does: between two writes to the screen, how often each
# file is opened for reading and how many reads each open takes; reads of
# anything else (the dynamic loader's, before the first screen, and the save's own: its
# turn, opened to read and write, and its new file, aside).
read -r drawings max_opens reads_per_open other_reads < <(
  sed -E 's/^[0-9]+ +//' "$work/session.trace" | awk '
    /^openat\(AT_FDCWD, "[^\/]/ && /O_RDONLY/ && !/O_DIRECTORY/ {
      match($0, /"[^"]*"/); p = substr($0, RSTART + 1, RLENGTH - 2)
      fd = $NF; if (fd >= 0) { path[fd] = p; seen[p]++; if (seen[p] > mx) mx = seen[p]; opens++ } }
    /^read\(/ { split($0, a, /[(,]/); fd = a[2]
      if (fd == 0) next
      if (fd in path) { reads++ } else if (!loader && !(fd in saving)) { other++ } }
    /^openat\(/ && (/O_WRONLY/ || /O_RDWR/ || /O_DIRECTORY/) { saving[$NF] = 1 }
    /^close\(/ { split($0, a, /[()]/); delete path[a[2]]; delete saving[a[2]] }
    /^write\(1,/ { draws++; delete seen; loader = 0 }
    BEGIN { loader = 1 }
    END { printf "%d %d %.2f %d\n", draws, mx, opens ? reads / opens : 0, other }')

# System calls of the whole session, counted by strace.
eval "$restore"
(cd "$work/tree" && strace -c -f -o "$work/session.count" "$program" <"$work/keys" >/dev/null)
calls() { awk -v s="$1" '$NF == s { print $4 }' "$work/session.count"; }
# A save writes its file with pwrite(2).
save_writes=$(calls pwrite64)
writes=$(($(calls write) + ${save_writes:-0}))
reads=$(calls read)
fsyncs=$(calls fsync)
screen_writes=$(grep -c '^W ' "$work/session.steps")
stdin_reads=$(grep -c '^I$' "$work/session.steps")

# The same keys in a terminal, typed one at a time (a pseudo-terminal made
# by script(1)): reads of the keys and writes of the screen.
tty_keys=x1q2z3z0002k3k0
tty_n=${#tty_keys}
eval "$restore"
(cd "$work/tree" && for ((i = 0; i < tty_n; i++)); do
  printf '%s' "${tty_keys:i:1}"
  sleep 0.1
done | script -qec "strace -f -o '$work/tty.trace' -e trace=read,write '$program'" /dev/null >/dev/null)
tty_reads=$(grep -cE '^([0-9]+ +)?read\(0,' "$work/tty.trace")
tty_writes=$(grep -cE '^([0-9]+ +)?write\(1,' "$work/tty.trace")

# Timings. hyperfine subtracts the time its shell takes to start.
cd "$work/tree"
# The session and its floor in turns, one run of each at a time, so that
# both meet the same load; the saves' flushes to the disk in particular
# depend on whatever else the machine writes at that moment.
paired() { # name, session keys, steps, output of the traced run
  : >"$work/$1.pairs"
  for ((i = 0; i <= runs; i++)); do
    local prog=(-n p "'$program' <'$2' >'$work/run.out'")
    local flo=(-n f "'$floor' '$3' '$4' >'$work/floor.out'")
    local order=("${prog[@]}" "${flo[@]}")
    ((i % 2)) && order=("${flo[@]}" "${prog[@]}")
    hyperfine --style none --runs 1 --prepare "$restore" \
      --export-csv "$work/pair.csv" "${order[@]}" >/dev/null 2>&1 ||
      { echo "bench/run.sh: a run of the $1 session or of its floor failed" >&2; exit 1; }
    # The first turn only warms the caches.
    ((i == 0)) && continue
    awk -F, 'NR > 1 { t[$1] = $2 } END { print t["p"], t["f"] }' "$work/pair.csv" >>"$work/$1.pairs"
  done
}
paired session "$work/keys" "$work/session.steps" "$work/session.out"
paired nosave "$work/keys-nosave" "$work/nosave.steps" "$work/nosave.out"
# Start to exit: the main menu is drawn, the key read, the program ends.
# -N runs it without a shell, with standard input at its end, which the
# program reads as the key "0"; the second form gives it a real "0".
hyperfine --style none -N --runs 2000 --warmup 200 --export-csv "$work/start.csv" \
  -n start "'$program'" -n nothing "'$start_floor'" >/dev/null
hyperfine --style none --runs 1000 --warmup 100 --export-csv "$work/start0.csv" \
  -n start0 "'$program' <'$work/zero' >/dev/null" >/dev/null
eval "$restore"
/usr/bin/time -v "$program" <"$work/zero" >/dev/null 2>"$work/start.time"
/usr/bin/time -v "$program" <"$work/keys" >/dev/null 2>"$work/session.time"
eval "$restore"
cd "$root"

median() { # csv name -> median seconds
  awk -F, -v n="$2" 'NR > 1 && $1 == n { print $4 }' "$1"
}
rss() { awk -F': ' '/Maximum resident/ { print $2 }' "$1"; }
# Medians of the program's runs, of the floor's, and of the ratio in each turn.
pair_medians() { # pairs file -> program floor ratio
  awk '{ p[NR] = $1; f[NR] = $2; r[NR] = $1 / $2 }
    function med(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
    END { n = NR; printf "%.6f %.6f %.4f\n", med(p, n), med(f, n), med(r, n) }' "$1"
}
read -r t_session t_floor r_session < <(pair_medians "$work/session.pairs")
read -r t_nosave t_floor_nosave r_nosave < <(pair_medians "$work/nosave.pairs")
t_start=$(median "$work/start.csv" start)
t_start0=$(median "$work/start0.csv" start0)
t_nothing=$(median "$work/start.csv" nothing)
cpu_of() { # csv name -> mean user + system seconds
  awk -F, -v n="$2" 'NR > 1 && $1 == n { print $5 + $6 }' "$1"
}
c_start=$(cpu_of "$work/start.csv" start)
c_nothing=$(cpu_of "$work/start.csv" nothing)

# Normalising and scoring: the median of three repetitions of each.
"$build/bench/scoring_bench" --benchmark_min_time=0.5 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/scoring.csv"

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, $cpu, kernel $(uname -r);"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "| Figure | Value | Goal |"
echo "|---|---|---|"
awk -v keys="$keys" -v saves="$saves" -v ts="$t_session" -v tf="$t_floor" \
  -v tn="$t_nosave" -v tfn="$t_floor_nosave" -v runs="$runs" -v rs="$r_session" -v rn="$r_nosave" '
  BEGIN {
    printf "| Session: keys (of them saves: mark and unmark) | %d (%d) | at least 20,000 |\n", keys, saves
    printf "| Session time, median of %d runs; with bells for saves | %.1f ms; %.1f ms | |\n", runs, ts * 1000, tn * 1000
    printf "| Time per key, whole session | %.1f us | |\n", ts / keys * 1e6
    printf "| Time per key, the same keys with a bell for each save | %.1f us | |\n", tn / keys * 1e6
    printf "| Saves: share of the session, time per save | %.0f %%, %.2f ms | |\n", (ts - tn) / ts * 100, (ts - tn) / saves * 1000
    printf "| Session / floor, whole session (median of the %d ratios) | %.2f (floor %.1f ms) | at most 1.5 |\n", runs, rs, tf * 1000
    printf "| Session / floor, bells for saves (median of the %d ratios) | %.2f (floor %.1f ms) | at most 1.5 |\n", runs, rn, tfn * 1000
  }'
awk -v w="$writes" -v r="$reads" -v f="$fsyncs" -v sw="$screen_writes" -v sr="$stdin_reads" \
  -v keys="$keys" -v saves="$saves" '
  BEGIN {
    printf "| write(2) and pwrite(2) per key (strace -c): all, to the screen | %.3f, %.3f (%d, %d; %d to saves) | 1 to the screen |\n", w / keys, sw / keys, w, sw, w - sw
    printf "| read(2) of the keys, piped (64 KiB blocks) | %d for %d keys | |\n", sr, keys
    printf "| read(2) and fsync(2) in all (strace -c) | %d, %d (%d saves) | |\n", r, f, saves
  }'
echo "| Keys typed one at a time in a terminal: read(2) of keys, write(2) to the screen | $tty_reads, $tty_writes for $tty_n keys | 1 read and 1 write a key |"
echo "| Each drawing: most opens of one file, reads per open, reads of other files | $max_opens, $reads_per_open, $other_reads ($drawings drawings) | 1, 1, 0 |"
awk -v a="$t_start" -v b="$t_start0" -v z="$t_nothing" -v ca="$c_start" -v cz="$c_nothing" 'BEGIN {
  printf "| Start to exit on \"0\", whole process, median (hyperfine -N, input at its end) | %.2f ms | under 2 ms |\n", a * 1000
  printf "| The same with a real \"0\" on standard input (through a shell, subtracted) | %.2f ms | under 2 ms |\n", b * 1000
  printf "| A static program that does nothing, median (bench/start_floor.cc) | %.2f ms | |\n", z * 1000
  printf "| CPU time (user + system), mean: start to exit, doing nothing | %.2f ms, %.2f ms | |\n", ca * 1000, cz * 1000 }'
echo "| Peak resident memory: start to exit, whole session (/usr/bin/time -v) | $(rss "$work/start.time") KB, $(rss "$work/session.time") KB | under 4 MB |"
# One exercise as time (CPU and wall, from the benchmark's unit); the
# throughput rows as bytes a second, with no goal.
awk -F, 'NR > 1 && $1 ~ /_median"?$/ {
    gsub(/"/, "", $1); name = $1; sub(/_median$/, "", name)
    unit = $5; gsub(/"/, "", unit)
    scale = unit == "ns" ? 1e-3 : unit == "us" ? 1 : unit == "ms" ? 1e3 : 1e6
    if (name ~ /^BM_Exercise/) {
      printf "| %s (median of 3) | %.1f us CPU, %.1f us wall | |\n", name, $4 * scale, $3 * scale
      next
    }
    split(name, p, "/"); size = p[2] + 0
    s = size >= 1048576 ? size / 1048576 " MB" : size / 1024 " KB"
    printf "| %s, %s (median of 3) | %.2f GB/s | |\n", p[1], s, $6 / 1e9 }' "$work/scoring.csv"
