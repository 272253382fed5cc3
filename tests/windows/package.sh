#!/usr/bin/env bash
# A package as a learner gets it: unpacked into an empty folder and started
# as its read-me says, an algorithm read, marked and typed, the program
# left. The layout, the output and the progress file afterwards are checked.
# Usage: package.sh ARCHIVE [RUNNER]   (RUNNER: wine for the Windows zip)
set -euo pipefail

archive=$(realpath "$1")
runner=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

(cd "$work" && cmake -E tar xf "$archive")
name=$(basename "$archive")
name=${name%.zip}
name=${name%.tar.gz}
top="$work/$name"
check "$name: one folder named as the package" test "$(ls "$work")" = "$name"

# The Windows zip holds the program with the tree beside it, started in its
# folder; the Linux tar.gz holds bin/, lib/ and share/ as the Debian package
# does, and the launcher is started from any folder, with the user's own
# copy of the tree in a fresh HOME.
if [ -n "$runner" ]; then
  check "$name: the program" test -f "$top/algorytmy.exe"
  check "$name: the checker" test -f "$top/algorytmy-check.exe"
  check "$name: the read-me" test -s "$top/CZYTAJ.TXT"
  shipped=$top
  tree=$top
  start=(timeout 120 "$runner" ./algorytmy.exe)
  folder=$top
else
  check "$name: the launcher" test -x "$top/bin/algorytmy"
  check "$name: the checker" test -x "$top/bin/algorytmy-check"
  check "$name: the program" test -x "$top/lib/algorytmy/algorytmy"
  check "$name: the read-me" test -s "$top/share/doc/algorytmy/CZYTAJ.TXT"
  check "$name: the man pages" \
    test -s "$top/share/man/man1/algorytmy.1.gz" -a -s "$top/share/man/man1/algorytmy-check.1.gz"
  shipped=$top/share/algorytmy
  tree=$work/home/.local/share/algorytmy
  mkdir "$work/home" "$work/elsewhere"
  start=(timeout 120 env -u XDG_DATA_HOME HOME="$work/home" "$top/bin/algorytmy")
  folder=$work/elsewhere
fi
check "$name: the content tree" test -f "$shipped/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH/list.txt"
check "$name: the progress file has no marks" \
  test -z "$(tr -d '\r' < "$shipped/home/staty.txt" | grep -Ev '^(0 )*2$')"
check "$name: the information files" test -s "$shipped/home/oprogramie.txt" -a -s "$shipped/home/oautorze.txt"

# Topic 2 (parentheses in its folder), algorithm 1: read, mark, exercise
# typed wrong, back out, leave.
cp "$shipped/home/staty.txt" "$work/staty.before"
ls -A "$shipped/home" > "$work/home.before"
status=0
(cd "$folder" && printf '12121for\nkoniec\nx0000' | "${start[@]}" > "$work/out") || status=$?
check "$name: exit status 0" test "$status" -eq 0
check "$name: the algorithm screen" grep -qF \
  "lokalizacja plik: algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/1.txt" "$work/out"
check "$name: the verdict" grep -qF "NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!" "$work/out"
# The first mark of the second row set, every line ending in "\r\n".
tr -d '\r' < "$work/staty.before" |
  awk 'NR == 2 { sub(/^0/, "1") } { printf "%s\r\n", $0 }' > "$work/staty.want"
check "$name: the mark is saved, nothing else changed" cmp "$work/staty.want" "$tree/home/staty.txt"
check "$name: no other file left in home" test "$(ls -A "$tree/home")" = "$(cat "$work/home.before")"
if [ -z "$runner" ]; then
  check "$name: the shipped tree is left as it was" cmp "$work/staty.before" "$shipped/home/staty.txt"
fi

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
