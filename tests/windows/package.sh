#!/usr/bin/env bash
# A package as a learner gets it: unpacked into an empty folder, started in
# that folder, an algorithm read, marked and typed, the program left. The
# layout, the output and the progress file afterwards are checked.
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
program=algorytmy
[ -n "$runner" ] && program=algorytmy.exe

check "$name: one folder named as the package" test "$(ls "$work")" = "$name"
check "$name: the program" test -f "$top/$program"
check "$name: the checker" test -f "$top/${program/algorytmy/algorytmy-check}"
check "$name: the read-me" test -s "$top/CZYTAJ.TXT"
check "$name: the content tree" test -f "$top/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH/list.txt"
progress="$top/home/staty.txt"
check "$name: the progress file has no marks" \
  test -z "$(tr -d '\r' < "$progress" | grep -Ev '^(0 )*2$')"
check "$name: the information files" test -s "$top/home/oprogramie.txt" -a -s "$top/home/oautorze.txt"

# Topic 2 (parentheses in its folder), algorithm 1: read, mark, exercise
# typed wrong, back out, leave.
cp "$progress" "$work/staty.before"
ls -A "$top/home" > "$work/home.before"
status=0
(cd "$top" && printf '12121for\nkoniec\nx0000' | timeout 120 $runner "./$program" > "$work/out") ||
  status=$?
check "$name: exit status 0" test "$status" -eq 0
check "$name: the algorithm screen" grep -qF \
  "lokalizacja plik: algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/1.txt" "$work/out"
check "$name: the verdict" grep -qF "NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!" "$work/out"
# The first mark of the second row set, every line ending in "\r\n".
tr -d '\r' < "$work/staty.before" |
  awk 'NR == 2 { sub(/^0/, "1") } { printf "%s\r\n", $0 }' > "$work/staty.want"
check "$name: the mark is saved, nothing else changed" cmp "$work/staty.want" "$progress"
check "$name: no other file left in home" test "$(ls -A "$top/home")" = "$(cat "$work/home.before")"

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
