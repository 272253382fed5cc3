#!/usr/bin/env bash
# The Windows zip where the pupil cannot write it: unpacked, made read-only
# on the Unix side (wine enforces no Windows rights; as root, wine runs as
# nobody, for whom the Unix modes hold), and started in its folder as a
# double-click starts it. The marks go to the pupil's own copy of the
# shipped tree, %APPDATA%\algorytmy, and the next start shows them; the folder stays as unpacked. Then the launcher alone, with no
# tree beside it: one Polish line, a non-zero exit status, no program.
# (tests/packaging/archive.sh covers the zip in a folder the pupil can write.)
# Usage: zip.sh ZIP PREFIX   (PREFIX: a prefix of the user wine runs as:
#   nobody's when run as root; wine's server for it is stopped at the end)
set -euo pipefail

archive=$(realpath "$1")
prefix=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
support=$here/../support
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-zip-XXXXXX")
chmod 755 "$work"

. "$support/checks.sh"
. "$support/pupil.sh"

as=()
user=$(id -un)
pupil_home=$HOME
if [ "$(id -u)" -eq 0 ]; then
  as=(runuser -u nobody --)
  user=nobody
  pupil_home=$work/home
  mkdir "$pupil_home"
  chown nobody "$pupil_home"
fi
# pupil COMMAND...: runs COMMAND as the pupil, in the pupil's prefix.
as_pupil=("${as[@]}" env HOME="$pupil_home" WINEPREFIX="$prefix" WINEDEBUG=-all
  WINEDLLOVERRIDES="mscoree,mshtml=")
pupil() { "${as_pupil[@]}" "$@"; }
cleanup() {
  tmux -L "algorytmy-zip-$$" kill-server 2> /dev/null || true
  pupil wineserver -k 2> /dev/null || true
  chmod -R u+w "$work" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# session NAME FOLDER PROGRAM KEYS: KEYS piped to PROGRAM started in FOLDER;
# standard output in $work/NAME.out, standard error in $work/NAME.err, the
# exit status in $work/NAME.status.
session() {
  local name=$1 folder=$2 program=$3 keys=$4 status=0
  (cd "$folder" && printf '%s' "$keys" |
    pupil timeout 120 wine "$program" > "$work/$name.out" 2> "$work/$name.err") || status=$?
  echo "$status" > "$work/$name.status"
}

# A pupil who has not started the program yet.
copy="$prefix/drive_c/users/$user/AppData/Roaming/algorytmy"
rm -rf "$copy"

mkdir "$work/ro"
(cd "$work/ro" && cmake -E tar xf "$archive")
top=$(find "$work/ro" -mindepth 1 -maxdepth 1 -type d)
chmod -R a-w "$top"
cp -a "$top" "$work/unpacked"
topic="$top/algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"

session first "$top" ./algorytmy.exe "$(mark_keys 2 1)"
check "read-only folder: exit status 0" test "$(cat "$work/first.status")" -eq 0
check "read-only folder: the program ran" grep -qF "[1]  ZACZYNAJMY!" "$work/first.out"
check "read-only folder: the mark is in the pupil's own copy" \
  test "$(marks_of "$copy/home/staty.txt" 2> /dev/null | tr '\n' '|')" = "0:|1: 1|2:|3:|4:|5:|"
check "read-only folder: left as unpacked" diff -r "$work/unpacked" "$top"
session second "$top" ./algorytmy.exe "$(every_list_keys)"
check "read-only folder: the next start shows the mark" \
  test "$(marked_titles "$work/second.out")" = "$(title_of "$topic" 1)"
check "read-only folder: the next start says nothing before the program" \
  test ! -s "$work/second.err"

# The launcher copied alone to an empty folder, as to a desktop.
mkdir "$work/alone"
cp "$top/algorytmy.exe" "$work/alone/"
chmod -R u+w "$work/alone"
session alone "$work/alone" ./algorytmy.exe x
check "launcher alone: a non-zero exit status" test "$(cat "$work/alone.status")" -ne 0
check "launcher alone: the program is not started" test ! -s "$work/alone.out"
check "launcher alone: one line" test "$(wc -l < "$work/alone.err")" -eq 1
check "launcher alone: in Polish, upper-case ASCII, that it cannot find its folders" \
  grep -qE '^algorytmy: [A-Z ]*NIE MOGE ZNALEZC SWOICH FOLDEROW [A-Z :,]*$' \
  <(tr -d '\r' < "$work/alone.err")

# ... and on a console of its own, as a double-click starts it: the line
# stays on the screen until a key is pressed.
sock="algorytmy-zip-$$"
. "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_window.sh"
tmux -L "$sock" new-session -d -s main -x 200 -y 20 -c "$work/alone" \
  "$(printf '%q ' "${as_pupil[@]}" wine ./algorytmy.exe); echo \$? > '$work/console.status'"
tmux -L "$sock" set-option -t main remain-on-exit on > /dev/null
check "launcher alone on a console: the line and the wait for a key" \
  wait_until eval 'screen | grep -qF "NIE MOGE ZNALEZC SWOICH FOLDEROW" &&
    screen | grep -qF "(NACISNIJ DOWOLNY KLAWISZ)"'
sleep 1
check "... still waiting a moment later" test ! -e "$work/console.status"
tmux -L "$sock" send-keys -t main x
check "... a key ends it with a non-zero status" \
  wait_until eval '[ -s "$work/console.status" ] && [ "$(cat "$work/console.status")" -ne 0 ]'
tmux -L "$sock" kill-server 2> /dev/null || true

echo "zip: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
