#!/usr/bin/env bash
# The class report of algorytmy-check.exe, byte for byte the POSIX checker's:
# a class whose pupils have Polish names (beyond every Western code page),
# named as a class folder and one by one on the command line, in each form
# of the report; and the lines and status for a pupil it skips, and for a
# pupil whose marks were made against other lists.
# Usage: report.sh POSIX_CHECKER WINDOWS_CHECKER TREE
# wine comes from PATH; WINEPREFIX and WINEDEBUG from the environment.
set -euo pipefail

posix=$(realpath "$1")
exe=$(realpath "$2")
tree=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-report-XXXXXX")
trap 'rm -rf "$work"' EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# A class: three pupils with marks, one folder without a progress file, and
# below them a fourth pupil with marks.
cp -r "$tree" "$work/tree"
marks() {
  mkdir -p "$work/klasa/$1/home"
  printf '%s\r\n' "$2" "1 0 2" "0 0 2" "0 1 2" "0 0 2" "1 1 2" > "$work/klasa/$1/home/staty.txt"
}
marks "Łucja" "1 1 0 1 2"
marks "Żaneta Ćwik" "0 0 1 2"
marks "ala" "1 0 2"
mkdir -p "$work/klasa/Ścibor/home"
# Marks made against the lists of another version: the titles record beside
# them (one list after another, in the topics' order) has topic 1's first
# two titles the other way round, and in topic 2 a title the tree no longer
# lists in place of the last, marked.
topics=("ALGORYTMY NA LICZBACH CALKOWITYCH" "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
  "ALGORYTMY NUMERYCZNE" "ALGORYTMY NA TEKSTACH" "ALGORYTMY KOMPRESJII I SZYFROWANIA"
  "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE")
mkdir -p "$work/klasa/Ćma Ola/home"
printf '%s\r\n' "1 0 0 0 0 0 0 0 0 2" "0 0 0 0 0 0 0 0 1 2" 2 2 2 2 \
  > "$work/klasa/Ćma Ola/home/staty.txt"
for topic in "${topics[@]}"; do
  case $topic in
    "${topics[0]}") awk 'NR == 2 { second = $0; next } NR == 3 { print; print second; next } 1' ;;
    "${topics[1]}") awk 'NR == 10 { print "STARY ALGORYTM"; next } 1' ;;
    *) cat ;;
  esac < "$work/tree/algorithm/$topic/list.txt"
done > "$work/klasa/Ćma Ola/home/tytuly.txt"

# run SIDE NAME ARGS...: one checker in the work folder; its output, errors
# and status in SIDE.NAME.*. The terminal form dates itself to the minute:
# the date is cut from it.
run() {
  local side=$1 name=$2 status=0
  shift 2
  local program=("$posix")
  [ "$side" = win ] && program=(timeout 60 wine "$exe")
  (cd "$work" && "${program[@]}" "$@" > "$side.$name.out" 2> "$side.$name.err") || status=$?
  sed -i '/^  DATA: /d' "$work/$side.$name.out"
  echo "$status" > "$work/$side.$name.status"
}

# same NAME ARGS...: both checkers on the same arguments agree to the byte.
same() {
  local name=$1
  shift
  run posix "$name" "$@"
  run win "$name" "$@"
  check "$name: the same report" cmp -s "$work/posix.$name.out" "$work/win.$name.out"
  check "$name: the same lines on standard error" \
    cmp -s "$work/posix.$name.err" "$work/win.$name.err"
  check "$name: the same status" cmp -s "$work/posix.$name.status" "$work/win.$name.status"
}

same class --report tree klasa --csv -
check "class: every pupil with marks is reported" \
  test "$(grep -c ';' "$work/win.class.out")" -eq 5
check "class: a mark is credited to its title, not its place" \
  grep -qF '"Ćma Ola";0;1;0;' "$work/win.class.out"
check "class: a mark of an algorithm the tree no longer lists is named" \
  grep -qF 'pupil Ćma Ola: the mark of "STARY ALGORYTM" in row 2' "$work/win.class.err"
check "class: a name beyond the code page is reported by its name" \
  grep -qF '"Łucja";' "$work/win.class.out"
check "class: the folder without marks is skipped by its name" \
  grep -qF 'Ścibor/home/staty.txt: no progress file: pupil Ścibor skipped' "$work/win.class.err"
same pupils --report tree "klasa/Łucja" "klasa/Żaneta Ćwik/home/staty.txt"
check "pupils: both named on the command line are reported" \
  test "$(grep -cE '^(Łucja|Żaneta)' "$work/win.pupils.out")" -eq 2
# A form written to a file named beyond the code page: the bytes of the
# form on standard output.
mkdir "$work/wyniki"
run win file --report tree klasa --csv "wyniki/Łódź – klasa.csv"
check "file: the status of the report" cmp -s "$work/win.class.status" "$work/win.file.status"
check "file: the CSV as on standard output" \
  cmp -s "$work/win.class.out" "$work/wyniki/Łódź – klasa.csv"
# The page: its line with the tree (by its absolute path, which differs
# between the systems) and the date is left out; the rest is the same.
run posix page --report tree klasa --html -
run win page --report tree klasa --html -
sed -i '/<p class="meta">/d' "$work/posix.page.out" "$work/win.page.out"
check "page: the same grid and bars" cmp -s "$work/posix.page.out" "$work/win.page.out"
check "page: each pupil's row" grep -qF '>Żaneta Ćwik<' "$work/win.page.out"

echo "report: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
