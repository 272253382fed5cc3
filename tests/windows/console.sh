#!/usr/bin/env bash
# algorytmy.exe on a real Windows console: wine's console inside a tmux
# pseudo-terminal, driven with keys as a learner would press them. Keys are
# not echoed, the exercise's typing is, a key without meaning rings the bell
# (an arrow key, two values, rings it twice), a mark is saved, Ctrl-Z then
# Enter ends the exercise's typing only, and "0" in the main menu ends the
# program with status 0, the menu left as drawn.
# Usage: console.sh WINDOWS_PROGRAM
# wine's console does not pass the bell on to the terminal: it reports every
# BEL it is given in its debug channel "console" ("write_console beep"),
# which is what this test counts.
set -euo pipefail

exe=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-console-XXXXXX")
sock="algorytmy-console-$$"
cleanup() {
  tmux -L "$sock" kill-server 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

tree="$work/tree"
topic="$tree/algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
mkdir -p "$topic" "$tree/home"
printf '2\r\nBABELKOWE\r\nWSTAWIANIE\r\n' > "$topic/list.txt"
printf 'for (i = 0; i < n; i++)\r\n  zamien(i);\r\n' > "$topic/1.txt"
printf 'wstaw(x);\r\n' > "$topic/2.txt"
printf '0 1 0 2\n2\n2\n2\n2\n2\n' > "$tree/home/staty.txt"

. "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_window.sh"
beeps() { grep -c 'write_console beep' "$work/console.err" 2> /dev/null || true; }
# wait_for TEXT: until the screen shows TEXT (60 s at most: wine's start).
wait_for() {
  local text=$1
  wait_until eval 'screen | grep -qF -- "$text"' && return 0
  echo "  screen without \"$text\":"
  screen_rows | sed '/^$/d; s/^/  | /'
  return 1
}
wait_beeps() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(beeps)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
keys() { tmux -L "$sock" send-keys -t main "$@"; }

# The terminal's own Ctrl-Z and Ctrl-C are turned off, so that Ctrl-Z
# reaches wine's console as a key instead of stopping wine.
tmux -L "$sock" new-session -d -s main -x 100 -y 50 -c "$tree" \
  "stty susp undef -isig; env WINEDEBUG=-all,fixme+console wine '$exe' 2> '$work/console.err'; echo \$? > '$work/status'"
tmux -L "$sock" set-option -t main remain-on-exit on > /dev/null

check "main menu drawn" wait_for "PODSTAWA PROGRAMOWA ZAJEC KOMPUTEROWYCH I INFORMATYKI"
keys 7
check "a key without meaning rings the bell" wait_beeps 1
keys Up
check "an arrow key is two keys: two more bells" wait_beeps 3
keys 1
check "topic menu" wait_for "NA JAKI TEMAT CHCIALBYS POGLEBIC SWA WIEDZE?"
keys 2
check "list of the topic with parentheses" wait_for "[ ]  BABELKOWE"
keys 1
check "algorithm screen" wait_for "algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/1.txt"
keys 2
check "marked" wait_for "[2]  ODZNACZ"
keys 1
check "exercise" wait_for "(ABY ZAKONCZYC NAPISZ: KONIEC)"
# The typing shows before Enter: the console's echo, not the program's output.
keys -l "for (i = 0; i < n; i++)"
check "typing echoed" wait_for "for (i = 0; i < n; i++)"
keys Enter
# tmux takes a ";" that ends an argument for its command separator.
keys -l "  zamien(i)\\;"
keys Enter
keys -l "koniec"
keys Enter
check "verdict" wait_for "ALGORYTM ZAPISANY POPRAWNIE!"
keys x
check "back on the algorithm screen" wait_for "[2]  ODZNACZ"
# Ctrl-Z then Enter, the console's end-of-file key, ends the typing as
# "koniec" would; the result waits for its key, and the program goes on.
keys 1
check "exercise again" wait_for "(ABY ZAKONCZYC NAPISZ: KONIEC)"
keys -l "for"
keys Enter
keys C-z Enter
check "Ctrl-Z Enter ends the typing" wait_for "* JEST ZBYT KROTKI!"
check "the result waits for its key" wait_for "(WCISNIJ DOWOLNY KLAWISZ)"
keys x
check "the key leads back to the algorithm screen" wait_for "lokalizacja plik: algorithm/"
keys 0
check "the mark shows in the list" wait_for "[#]  BABELKOWE"
keys 0
check "topic menu again" wait_for "[6]  ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE"
keys 0
check "main menu again" wait_for "[0]  KONIEC"
keys 0
for ((i = 0; i < 100; i++)); do
  [ -s "$work/status" ] && break
  sleep 0.2
done
check "\"0\" ends the program with status 0" test "$(cat "$work/status" 2> /dev/null)" = 0
# The last key is not echoed: the main menu stays as drawn, the hint last.
last=$(screen_rows | sed '/^$/d' | grep -v '^Pane is dead' | tail -1)
check "keys are not echoed" test "$last" = "  (WYBIERZ COS)"
check "exactly three bells" test "$(beeps)" -eq 3
want=$(printf '0 1 0 2\r\n1 0 2\r\n2\r\n2\r\n2\r\n2\r\n' | od -An -c)
check "progress file" test "$(od -An -c "$tree/home/staty.txt")" = "$want"

echo "console: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
