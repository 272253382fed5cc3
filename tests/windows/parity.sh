#!/usr/bin/env bash
# The same scripted sessions, piped, through the POSIX program and through
# algorytmy.exe under wine: the output, the exit status and the content tree
# afterwards (the progress file above all) must be the same, byte for byte.
# Usage: parity.sh POSIX_PROGRAM WINDOWS_PROGRAM DATA_FOLDER
# wine comes from PATH; WINEPREFIX and WINEDEBUG from the environment.
set -euo pipefail

posix=$(realpath "$1")
windows=$(realpath "$2")
data=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-parity-XXXXXX")
[ -n "${PARITY_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

passed=0
failed=0

fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# A small tree that takes every path the screens have: "\r\n" and "\n" line
# breaks, a last line without one, a topic title with parentheses, a
# progress file written with "\n" that the program rewrites with "\r\n".
make_small_tree() {
  local root=$1
  local t0="$root/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH"
  local t1="$root/algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
  mkdir -p "$t0" "$t1" "$root/home"
  printf '3\r\nNWD\r\nSITO \r\nPOTEGA' > "$t0/list.txt"
  printf 'int nwd(int a, int b)\r\n{\r\n  return b ? nwd(b, a %% b) : a;\r\n}\r\n' > "$t0/1.txt"
  printf 'for (i = 2; i <= n; i++)\n  if (!skreslona[i]) wypisz(i);\n' > "$t0/2.txt"
  printf 'w = 1; // wynik\nwhile (k--) w *= a; / koniec petli' > "$t0/3.txt"
  printf '2\nBABELKOWE\nWSTAWIANIE\n' > "$t1/list.txt"
  printf 'for (i = 0; i < n; i++)\n  for (j = 0; j + 1 < n; j++)\n    zamien(j);\n' > "$t1/1.txt"
  printf 'wstaw(x);\r\n' > "$t1/2.txt"
  printf '0 1 0 2\n2\n2\n2\n2\n2\n' > "$root/home/staty.txt"
  printf 'PROGRAM DO NAUKI ALGORYTMOW\r\n\r\nWERSJA TESTOWA\r\n' > "$root/home/oprogramie.txt"
  printf 'AUTOR\nNAUCZYCIEL' > "$root/home/oautorze.txt"
}

# run_pair NAME TREE INPUT [SETUP]: runs both programs on copies of TREE
# with INPUT piped (printf %b escapes: \\r, \\n, \\0NNN); SETUP is run in each
# copy first.
run_pair() {
  local name=$1 tree=$2 input=$3 setup=${4:-}
  local dir="$work/$name" side
  mkdir -p "$dir"
  for side in posix windows; do
    cp -r "$tree" "$dir/$side"
    if [ -n "$setup" ]; then (cd "$dir/$side" && eval "$setup"); fi
  done
  local rc_posix=0 rc_windows=0
  (cd "$dir/posix" && printf '%b' "$input" | timeout 60 "$posix" > ../out.posix) || rc_posix=$?
  (cd "$dir/windows" && printf '%b' "$input" | timeout 120 wine "$windows" > ../out.windows) ||
    rc_windows=$?
  local ok=1
  if [ "$rc_posix" -ne 0 ] || [ "$rc_windows" -ne 0 ]; then
    fail "$name: exit status $rc_posix (POSIX), $rc_windows (Windows), both should be 0"
    ok=0
  fi
  if ! cmp -s "$dir/out.posix" "$dir/out.windows"; then
    fail "$name: the output differs"
    cmp "$dir/out.posix" "$dir/out.windows" || true
    ok=0
  fi
  if ! diff -r "$dir/posix" "$dir/windows" > "$dir/tree.diff"; then
    fail "$name: the trees differ afterwards"
    cat "$dir/tree.diff"
    ok=0
  fi
  # Both empty would agree too: a session shows at least the main menu.
  if ! grep -q "PODSTAWA PROGRAMOWA" "$dir/out.posix"; then
    fail "$name: no main menu in the output"
    ok=0
  fi
  if [ "$ok" -eq 1 ]; then
    echo "ok: $name"
    passed=$((passed + 1))
  fi
}

# expect_progress NAME BYTES: the progress file after session NAME (escapes
# as for INPUT).
expect_progress() {
  local got
  got=$(od -An -c "$work/$1/windows/home/staty.txt" | tr -s ' \n' ' ')
  local want
  want=$(printf '%b' "$2" | od -An -c | tr -s ' \n' ' ')
  if [ "$got" = "$want" ]; then
    echo "ok: $1 progress file"
    passed=$((passed + 1))
  else
    fail "$1: progress file is [$got], should be [$want]"
  fi
}

small="$work/small"
make_small_tree "$small"

run_pair quit "$small" '0'
run_pair information "$small" '2x3 45a \033\r\n0'
# Arrow keys arrive as two bytes from a pipe: two bells.
run_pair bells "$small" '\0340H\0K90'
# Mark 1, mark and unmark 3 in topic 0; mark 2 in the parentheses topic,
# whose row grows to its two titles.
run_pair marks "$small" '11120322002220000'
expect_progress marks '1 1 0 2\r\n0 1 2\r\n2\r\n2\r\n2\r\n2\r\n'
run_pair exercise "$small" '1111int nwd(int a, int b)\r\n{\n  return b ? nwd(b, a % b) : a;\r\n}\nkoniec\nx031w = 1;\nwhile (k--) w *= a;\nkoniec\r\nx0000'
# Input ends inside the exercise and then at a key: the program unwinds.
run_pair end-in-exercise "$small" '1211for (i = 2;\nif'
run_pair end-at-key "$small" '12'
run_pair no-progress-file "$small" '11220000' 'rm home/staty.txt'
expect_progress no-progress-file '0 1 0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n'
run_pair no-home "$small" '11220000' 'rm -r home'

# The shipped tree: every topic list, an algorithm of the parentheses topic
# read, marked and typed, both information screens.
run_pair shipped "$data" '11020304050602121for (i = 0; i < n; i++)\nkoniec\nx0002x3x0'

echo "parity: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
