#!/usr/bin/env bash
# The tools' messages on Windows in each language the settings choose, with
# LANG=pl_PL.UTF-8 and with LANG=C (wine passes LANG into the Windows
# environment, and the tools read it before the UI language):
# algorytmy-check.exe's help, its findings in a broken tree and a usage
# error byte for byte as the POSIX checker's; algorytmy.exe's help as its
# expected file (tests/launcher/expected/help.windows.LANG.txt) and its
# usage error as the POSIX launcher's; the class report of pupils with
# Polish names, in Polish, as the POSIX checker's. Then the launcher's
# Polish help in wine's console (tmux), its letters shown as they are.
# Usage: messages.sh POSIX_CHECKER WINDOWS_CHECKER POSIX_LAUNCHER WINDOWS_LAUNCHER
# wine comes from PATH; WINEPREFIX and WINEDEBUG from the environment.
set -euo pipefail

posix_checker=$(realpath "$1") checker=$(realpath "$2")
posix_launcher=$(realpath "$3") launcher=$(realpath "$4")
source=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-messages-XXXXXX")
sock="algorytmy-messages-$$"
cleanup() {
  tmux -L "$sock" kill-server 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$source/tests/support/checks.sh"

# A tree with one topic, whose list is broken three ways (a title in lower
# case, Polish letters, a count above its files), and five topics missing.
tree="$work/tree"
topic="$tree/algorithm/ALGORYTMY NUMERYCZNE"
mkdir -p "$topic" "$tree/home"
printf '3\r\nPierwszy\r\nDRUGI\r\n\xc5\x81\xc3\x93D\xc5\xb9\r\n' > "$topic/list.txt"
printf 'int a;\r\n' > "$topic/1.txt"
printf 'int b;\r\n' > "$topic/2.txt"
printf '2\r\n2\r\n0 0 2\r\n2\r\n2\r\n2\r\n' > "$tree/home/staty.txt"

# run NAME PROGRAM ARGS...: PROGRAM in the tree under the locale settings
# $settings (no other), its output, error and status in $work/NAME.*. A .exe
# runs under wine. The report's terminal table dates itself to the minute:
# the date is cut from it.
run() {
  local name=$1 program=$2 status=0
  shift 2
  local runner=()
  [[ $program == *.exe ]] && runner=(wine)
  (cd "$tree" && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG "${settings[@]}" \
    timeout 60 "${runner[@]}" "$program" "$@" < /dev/null > "$work/$name.out" 2> "$work/$name.err") ||
    status=$?
  sed -i '/^  DATA: /d' "$work/$name.out"
  echo "$status" > "$work/$name.status"
}
# same NAME: the Windows run NAME.win as the POSIX run NAME.posix, byte for byte.
same() {
  local part
  for part in out err status; do
    cmp -s "$work/$1.posix.$part" "$work/$1.win.$part" || {
      echo "  $1: standard $part differs:"
      diff "$work/$1.posix.$part" "$work/$1.win.$part" | head -5 | sed 's/^/  | /'
      return 1
    }
  done
}

for lang in pl_PL.UTF-8 C; do
  settings=(LANG="$lang")
  code=en
  [ "$lang" = C ] || code=pl
  for tool in checker launcher; do
    if [ "$tool" = checker ]; then posix=$posix_checker win=$checker; else posix=$posix_launcher win=$launcher; fi
    run "$tool-bogus.posix" "$posix" --bogus
    run "$tool-bogus.win" "$win" --bogus
    check "LANG=$lang: the $tool's usage error as on POSIX" same "$tool-bogus"
  done
  run help.posix "$posix_checker" --help
  run help.win "$checker" --help
  check "LANG=$lang: the checker's help as on POSIX" same help
  run finding.posix "$posix_checker"
  run finding.win "$checker"
  check "LANG=$lang: the checker's findings as on POSIX" same finding
  cp "$work/finding.win.out" "$work/finding.$code"
  run launcher-help "$launcher" --help
  check "LANG=$lang: the launcher's help as its expected file" \
    cmp -s "$work/launcher-help.out" "$source/tests/launcher/expected/help.windows.$code.txt"
done
check "the findings in Polish and in English differ" eval '! cmp -s "$work/finding.pl" "$work/finding.en"'

# The class report in Polish, of a class beside the tree whose pupils have
# Polish names: one reported as the file holds, one whose file the program
# reads otherwise (the checker's finding quoted), one without a progress
# file. wine takes the names of its arguments and files in the charset of
# LC_CTYPE, ASCII for a locale the system lacks; so the Polish settings are
# LC_MESSAGES=pl_PL.UTF-8 over C.UTF-8, as in the console below.
settings=(LC_CTYPE=C.UTF-8 LC_MESSAGES=pl_PL.UTF-8)
mkdir -p "$work/klasa/Łucja/home" "$work/klasa/Żaneta Ćwik/home" "$work/klasa/Ścibor"
printf '2\r\n2\r\n1 0 1 2\r\n2\r\n2\r\n2\r\n' > "$work/klasa/Łucja/home/staty.txt"
printf '2\r\n2\r\n1 x 2\r\n' > "$work/klasa/Żaneta Ćwik/home/staty.txt"
run report.posix "$posix_checker" --report . ../klasa
run report.win "$checker" --report . ../klasa
check "LC_MESSAGES=pl_PL.UTF-8: the class report as on POSIX" same report
check "LC_MESSAGES=pl_PL.UTF-8: the report's lines in Polish" \
  grep -qF "../klasa/Ścibor/home/staty.txt: brak pliku postępów; uczeń Ścibor został pominięty" \
  "$work/report.win.err"
check "LC_MESSAGES=pl_PL.UTF-8: the report's table, each pupil by name" \
  eval 'grep -q "^Łucja  " "$work/report.win.out" && grep -q "^Żaneta Ćwik  " "$work/report.win.out"'

# The Polish help in wine's console: the UTF-8 reaches it as text. wine
# writes to the terminal in the charset of LC_CTYPE, which falls back to
# ASCII for a locale the system lacks; so the Polish settings here are
# LC_MESSAGES=pl_PL.UTF-8 with the UTF-8 of C.UTF-8, as a system with
# pl_PL.UTF-8 installed has them from LANG alone.
. "$source/tests/support/tmux_window.sh"
tmux -L "$sock" new-session -d -s main -x 200 -y 30 -c "$work" \
  "env -u LANG -u LC_ALL LC_CTYPE=C.UTF-8 LC_MESSAGES=pl_PL.UTF-8 wine $(printf '%q' "$launcher") --help; sleep 60"
check "the launcher's Polish help in the console, letters as they are" \
  wait_until eval 'screen | grep -qF "zaznaczenia są zapisywane w home/staty.txt" &&
    screen | grep -qF "użycie: algorytmy [--help | --version]"'

echo "messages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
