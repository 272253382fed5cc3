#!/usr/bin/env bash
# algorytmy-check.exe as a double-click starts it: alone on a console of its
# own (wine's console in tmux), its findings stay on the screen with a line
# that asks for a key, until a key is pressed. Piped or redirected, it
# never waits. A Polish name shows in the console as it was typed, and the
# Polish messages with their letters.
# Usage: check_window.sh CHECKER
# wine comes from PATH; WINEPREFIX and WINEDEBUG from the environment.
set -euo pipefail

exe=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-check-window-XXXXXX")
sock="algorytmy-check-window-$$"
cleanup() {
  tmux -L "$sock" kill-server 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# An empty folder: no tree to check, a finding and the status 2.
mkdir "$work/empty"
ask="Press any key to close this window."

# run NAME INPUT: the checker in the empty folder, standard input from INPUT.
run() {
  local status=0
  (cd "$work/empty" && timeout 60 wine "$exe" < "$2" > "$work/$1.out" 2> "$work/$1.err") ||
    status=$?
  echo "$status" > "$work/$1.status"
}
run piped <(printf 'x\n')
run null /dev/null
for name in piped null; do
  check "$name input: the checker's status, no wait (timeout)" \
    test "$(cat "$work/$name.status")" -eq 2
  check "$name input: the finding" grep -qF "algorytmy-check: " "$work/$name.err"
  check "$name input: no line asking for a key" \
    test "$(grep -cF "$ask" "$work/$name.err" "$work/$name.out" | awk -F: '{ s += $2 } END { print s }')" -eq 0
done

. "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_window.sh"
tmux -L "$sock" new-session -d -s main -x 200 -y 20 -c "$work/empty" \
  "wine $(printf '%q' "$exe"); echo \$? > '$work/console.status'"
tmux -L "$sock" set-option -t main remain-on-exit on > /dev/null
check "alone on a console: the finding and the line asking for a key" \
  wait_until eval 'screen | grep -qF "algorytmy-check: " && screen | grep -qF "$ask"'
sleep 1
check "... still waiting a moment later" test ! -e "$work/console.status"
tmux -L "$sock" send-keys -t main x
check "... a key ends it with the checker's status" \
  wait_until eval '[ -s "$work/console.status" ] && [ "$(cat "$work/console.status")" -eq 2 ]'

# A name beyond the console's code page, on the command line and back on
# the screen as it was typed.
tmux -L "$sock" kill-session -t main
tmux -L "$sock" new-session -d -s main -x 200 -y 20 -c "$work/empty" \
  "wine $(printf '%q' "$exe") Łódź; sleep 60"
check "a Polish name in the console, as typed" \
  wait_until eval 'screen | grep -qF "algorytmy-check: Łódź: no such folder"'

# In Polish (LC_MESSAGES; LC_CTYPE gives wine's console its UTF-8, see
# messages.sh): the finding and the line asking for a key, letters as they
# are.
tmux -L "$sock" kill-session -t main
tmux -L "$sock" new-session -d -s main -x 200 -y 20 -c "$work/empty" \
  "env -u LANG -u LC_ALL LC_CTYPE=C.UTF-8 LC_MESSAGES=pl_PL.UTF-8 wine $(printf '%q' "$exe"); sleep 60"
check "in Polish: the finding and the line asking for a key" \
  wait_until eval 'screen | grep -qF "algorytmy-check: .: to nie jest drzewo treści" &&
    screen | grep -qF "Naciśnij dowolny klawisz, aby zamknąć to okno."'

echo "check window: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
