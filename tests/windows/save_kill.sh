#!/usr/bin/env bash
# algorytmy.exe killed while it saves the progress file, under wine: a
# piped session opens an algorithm, waits for its screen, toggles its mark
# (one save), and the process tree is killed at a stepped delay after the
# toggle key. The file must then hold the old bytes or the new ones (or, on
# the in-place route, a step between that the load reads as one of the
# two: the old bytes followed by blanks, or the new bytes followed by the
# rest of the old ones before the cut), and a following complete save
# leaves no temporary file. On
# the rename route (a plain file) and the in-place route (a file with a
# second name), for old files of six whole rows, one that ends early and
# one whose short last row lacks its line break.
# Usage: save_kill.sh PROGRAM TEMPLATE_PREFIX   (a booted prefix, only ever copied)
set -euo pipefail

program=$(realpath "$1")
template=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-kill-XXXXXX")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$work/prefix
cleanup() {
  wineserver -k 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/../support/checks.sh"

# A prefix of its own, its server kept running, its services started, so
# that every start is quick and no service is in a killed process group.
cp -a "$template" "$WINEPREFIX"
wineserver -p 2> /dev/null || true
wineboot > /dev/null 2>&1 || true

# Marks in every row and "\n" breaks, so that the new table ("\r\n") has
# another length and a tear would show.
nine='1 1 1 1 1 1 1 1 1 2\n'
old_files=(
  "six whole rows|1 1 1 2\n1 1 2\n1 1 1 1 2\n1 2\n1 1 2\n$nine"
  "ends early|${nine}${nine}1 1 1 1 2\n"
  "last short row without its line break|${nine}${nine}1 1 1 1"
)
# Delays after the toggle key, in seconds: the save comes a few
# milliseconds after it.
delays=(0 0 0.001 0.002 0.003 0.004 0.006 0.008 0.012 0.02)

# tree FOLDER ROUTE OLD: a small tree whose progress file holds OLD; on the
# in-place route the file has a second name, keep/staty.txt.
tree() {
  local root=$1 route=$2 old=$3
  local topic="$root/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH"
  mkdir -p "$topic" "$root/home"
  printf '2\r\nNWD\r\nSITO\r\n' > "$topic/list.txt"
  printf 'int nwd(int a, int b);\r\n' > "$topic/1.txt"
  printf 'sito(n);\r\n' > "$topic/2.txt"
  printf 'O PROGRAMIE\r\n' > "$root/home/oprogramie.txt"
  printf 'AUTOR\r\n' > "$root/home/oautorze.txt"
  printf '%b' "$old" > "$root/home/staty.txt"
  if [ "$route" = in-place ]; then
    mkdir "$root/keep"
    ln "$root/home/staty.txt" "$root/keep/staty.txt"
  fi
}

# complete FOLDER: a whole session that toggles the first algorithm's mark
# and leaves.
complete() {
  (cd "$1" && printf '11120000' | timeout 60 wine "$program" > /dev/null 2>&1)
}

# killed FOLDER DELAY: a session that opens the first algorithm, waits for
# its screen, sends the toggle key and keeps its input open; the process
# tree is killed DELAY seconds after the key.
killed() {
  local root=$1 delay=$2 out=$1.out keys=$1.keys i
  mkfifo "$keys"
  (cd "$root" && exec setsid wine "$program" < "$keys" > "$out" 2> /dev/null) &
  local leader=$!
  exec 3> "$keys"
  printf '111' >&3
  for ((i = 0; i < 1200; i++)); do
    grep -qF 'nwd(' "$out" 2> /dev/null && break
    sleep 0.05
  done
  printf '2' >&3
  sleep "$delay"
  # setsid made the program the leader of a process group of its own: the
  # whole Windows process tree.
  kill -KILL -- "-$leader" 2> /dev/null || true
  exec 3>&-
  wait "$leader" 2> /dev/null || true
}

# state OLD NEW NOW: which of the allowed states the file NOW is in.
state() {
  local old=$1 new=$2 now=$3
  local old_size new_size
  old_size=$(stat -c %s "$old")
  new_size=$(stat -c %s "$new")
  if cmp -s "$now" "$old"; then
    echo old
  elif cmp -s "$now" "$new"; then
    echo new
  elif [ "$new_size" -gt "$old_size" ] && [ "$(stat -c %s "$now")" -le "$new_size" ] &&
    cmp -s <(head -c "$old_size" "$now") "$old" &&
    [ -z "$(tail -c +"$((old_size + 1))" "$now" | tr -d ' ')" ]; then
    echo old-and-blanks
  elif [ "$new_size" -lt "$old_size" ] && [ "$(stat -c %s "$now")" -eq "$old_size" ] &&
    cmp -s <(head -c "$new_size" "$now") "$new" &&
    cmp -s <(tail -c +"$((new_size + 1))" "$now") <(tail -c +"$((new_size + 1))" "$old"); then
    echo new-and-old-tail
  else
    echo torn
  fi
}

differ() { ! cmp -s "$1" "$2"; }
leftovers() { find "$1" -name 'staty.txt.new-*' | wc -l; }

start=$SECONDS
for route in rename in-place; do
  for entry in "${old_files[@]}"; do
    name=${entry%%|*}
    old=${entry#*|}
    # The two files a kill may leave: the old one, and what a finished save
    # writes.
    base=$work/base
    rm -rf "$base"
    tree "$base" "$route" "$old"
    cp "$base/home/staty.txt" "$work/old"
    complete "$base"
    cp "$base/home/staty.txt" "$work/new"
    check "$route, $name: a finished save changes the file" differ "$work/old" "$work/new"
    if [ "$route" = in-place ]; then
      check "$route, $name: the save kept the second name" \
        test "$base/home/staty.txt" -ef "$base/keep/staty.txt"
    fi
    seen=()
    for delay in "${delays[@]}"; do
      root=$work/run
      rm -rf "$root" "$root.out" "$root.keys"
      tree "$root" "$route" "$old"
      killed "$root" "$delay"
      now=$(state "$work/old" "$work/new" "$root/home/staty.txt")
      seen+=("$delay:$now")
      check "$route, $name, kill after ${delay} s: the old file or the new one ($now)" \
        test "$now" != torn
      complete "$root"
      check "$route, $name, kill after ${delay} s: the next save leaves no temporary file" \
        test "$(leftovers "$root")" -eq 0
    done
    echo "$route, $name: ${seen[*]}"
  done
done

# A write-protected home/ (the in-place route without a second name) is not
# sampled here: wine keeps no Windows rights of its own, and the POSIX
# route is killed at every step by tests/e2e/faults_test.py.

echo "save_kill: $passed passed, $failed failed, $((SECONDS - start)) s"
[ "$failed" -eq 0 ]
