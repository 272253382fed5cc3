#!/usr/bin/env bash
# A package as a learner gets it: unpacked into an empty folder and started
# as its read-me says, an algorithm read, marked and typed, the program
# left. The layout, the output and the progress file afterwards are checked.
# Usage: archive.sh ARCHIVE [RUNNER]   (RUNNER: wine for the Windows zip)
set -euo pipefail

archive=$(realpath "$1")
runner=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/pupil.sh"

(cd "$work" && cmake -E tar xf "$archive")
name=$(basename "$archive")
name=${name%.zip}
name=${name%.tar.gz}
# The zip's folder is named "algorytmy" in every version, so that a newer
# one unpacks over an older folder; the tar.gz's as the package.
[ -z "$runner" ] || name=algorytmy
top="$work/$name"
check "$name: one folder named $name" test "$(ls "$work")" = "$name"

# The Windows zip holds the launcher with the tree beside it and the
# program in program/, started in its folder, which the learner can write:
# the marks stay there. The Linux tar.gz holds bin/, lib/ and share/ as the
# Debian package does, and the launcher is started from any folder, with
# the user's own copy of the tree in a fresh HOME.
if [ -n "$runner" ]; then
  check "$name: the launcher" test -f "$top/algorytmy.exe"
  check "$name: the program" test -f "$top/program/algorytmy.exe"
  check "$name: the checker" test -f "$top/algorytmy-check.exe"
  check "$name: the stamp of the shipped tree" test -s "$top/.stamp"
  check "$name: no marker of an installed folder" test ! -e "$top/.installed"
  check "$name: the read-me" test -s "$top/CZYTAJ.TXT"
  # UTF-8 with a byte order mark, by which every Notepad tells it from the
  # code page of the machine, and CR LF line breaks; the pupils' part in
  # upper-case ASCII, the teachers' in Polish with its letters.
  check "$name: the read-me begins with UTF-8's byte order mark" \
    test "$(head -c 3 "$top/CZYTAJ.TXT" | od -An -tx1 | tr -d ' ')" = efbbbf
  check "$name: the read-me is UTF-8" iconv -f UTF-8 -t UTF-8 -o /dev/null "$top/CZYTAJ.TXT"
  check "$name: every line of the read-me ends in CR LF" \
    test -z "$(grep -v $'\r$' "$top/CZYTAJ.TXT")" -a "$(tail -c 2 "$top/CZYTAJ.TXT" | od -An -c | tr -d ' ')" = '\r\n'
  check "$name: the read-me's part for teachers, in Polish with its letters" \
    sh -c 'grep -q "^DLA NAUCZYCIELI$(printf "\r")\$" "$1" && grep -q "uczeń" "$1"' - "$top/CZYTAJ.TXT"
  shipped=$top
  tree=$top
  start=(timeout 120 "$runner" ./algorytmy.exe)
  folder=$top
else
  check "$name: the launcher" test -x "$top/bin/algorytmy"
  check "$name: the checker" test -x "$top/bin/algorytmy-check"
  check "$name: the program" test -x "$top/lib/algorytmy/algorytmy"
  check "$name: the read-me" test -s "$top/share/doc/algorytmy/CZYTAJ.TXT"
  # UTF-8 without a byte order mark, as Linux reads text; the teachers'
  # part in Polish with its letters.
  check "$name: the read-me is UTF-8, without a byte order mark" \
    sh -c 'iconv -f UTF-8 -t UTF-8 -o /dev/null "$1" && [ "$(head -c 3 "$1")" != "$(printf "\357\273\277")" ]' \
    - "$top/share/doc/algorytmy/CZYTAJ.TXT"
  check "$name: the read-me's part for teachers, in Polish with its letters" \
    sh -c 'grep -qx "DLA NAUCZYCIELI" "$1" && grep -q "uczeń" "$1"' - "$top/share/doc/algorytmy/CZYTAJ.TXT"
  check "$name: the man pages, in English and Polish" \
    test -s "$top/share/man/man1/algorytmy.1.gz" -a -s "$top/share/man/man1/algorytmy-check.1.gz" \
    -a -s "$top/share/man/pl/man1/algorytmy.1.gz" -a -s "$top/share/man/pl/man1/algorytmy-check.1.gz"
  shipped=$top/share/algorytmy
  tree=$work/home/.local/share/algorytmy
  mkdir "$work/home" "$work/elsewhere"
  start=(timeout 120 env -u XDG_DATA_HOME HOME="$work/home" "$top/bin/algorytmy")
  folder=$work/elsewhere
fi
check "$name: the content tree" test -f "$shipped/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH/list.txt"
check "$name: no progress file, nobody's marks" test ! -e "$shipped/home/staty.txt"
check "$name: the information files" test -s "$shipped/home/oprogramie.txt" -a -s "$shipped/home/oautorze.txt"

# Topic 2 (parentheses in its folder), algorithm 1: read, mark, exercise
# typed wrong, back out, leave.
cp -a "$shipped" "$work/shipped.before"
{ ls -A "$shipped/home"; echo staty.txt; } | sort > "$work/home.want"
status=0
(cd "$folder" && printf '12121for\nkoniec\nx0000' | "${start[@]}" > "$work/out") || status=$?
check "$name: exit status 0" test "$status" -eq 0
check "$name: the algorithm screen" grep -qF \
  "lokalizacja plik: algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)/1.txt" "$work/out"
check "$name: the verdict" grep -qF "NIESTETY ALGOLRYTM NIE ZOSTAL ZAPISANY POPRAWNIE!" "$work/out"
# The first mark of the second row, and no other; the launcher's record of
# the titles the marks belong to may stand beside them.
check "$name: the mark is saved, nothing else" \
  test "$(marks_of "$tree/home/staty.txt" | tr '\n' '|')" = "0:|1: 1|2:|3:|4:|5:|"
check "$name: no other file left in home" \
  test "$(ls -A "$tree/home" | grep -vx tytuly.txt)" = "$(cat "$work/home.want")"
if [ -z "$runner" ]; then
  check "$name: the shipped tree is left as it was" diff -r "$work/shipped.before" "$shipped"
else
  # The same zip unpacked again over the folder: it brings no progress
  # file, so the marks stay.
  cp "$tree/home/staty.txt" "$work/staty.marked"
  (cd "$work" && cmake -E tar xf "$archive")
  check "$name: unpacked again over the folder, the marks stay" \
    cmp "$work/staty.marked" "$tree/home/staty.txt"
  # A newer zip whose topic 2 begins with algorithms 1 and 2 swapped,
  # unpacked over the folder: the mark follows its algorithm to place 2.
  topic2="algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
  mkdir "$work/newer"
  (cd "$work/newer" && cmake -E tar xf "$archive")
  reorder_topic "$work/newer/$name/$topic2" "2 1 3 4 5 6 7 8 9"
  cmake -DTREE="$work/newer/$name" -DVERSION=newer -DSTAMP="$work/newer/$name/.stamp" \
    -P "$(dirname "${BASH_SOURCE[0]}")/../../packaging/stamp.cmake"
  (cd "$work/newer" && cmake -E tar cf "$work/newer.zip" --format=zip "$name")
  (cd "$work" && cmake -E tar xf "$work/newer.zip")
  (cd "$folder" && printf '%s' "$(every_list_keys)" | "${start[@]}" > "$work/out.newer") || true
  check "$name: a newer zip over the folder: the mark on its title" \
    test "$(marked_titles "$work/out.newer")" = "$(title_of "$top/$topic2" 2)" -a \
    "$(title_of "$top/$topic2" 2)" = "$(title_of "$work/shipped.before/$topic2" 1)"
  check "$name: a newer zip over the folder: the mark at its new place" \
    test "$(marks_of "$tree/home/staty.txt" | tr '\n' '|')" = "0:|1: 2|2:|3:|4:|5:|"
fi

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
