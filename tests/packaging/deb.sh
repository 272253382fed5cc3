#!/usr/bin/env bash
# The Debian package as a user meets it. lintian finds no error and no
# warning in it; unpacked into an empty root, its files lie where Debian and
# the launcher want them, and no file of it is anyone's marks; the launcher,
# run there as an unprivileged user with a fresh HOME and piped keys, picks
# the folder the marks go to, makes and brings up to date the user's own
# copy with every mark on its algorithm, also when 20 starts come at once,
# and refuses what it must.
# Usage: deb.sh PACKAGE.deb [PACKAGE.tar.gz]
set -euo pipefail

deb=$(realpath "$1")
tgz=${2:+$(realpath "$2")}
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$src/tests/support/checks.sh"
. "$src/tests/support/pupil.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-deb-XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"  # the unprivileged user must get through it

# --- lintian: no error, no warning. An override (the static program) has
# its reason beside it in packaging/lintian-overrides.
lintian_status=0
lintian --pedantic --display-info "$deb" > "$work/lintian" 2>&1 || lintian_status=$?
grep -E '^[EWP]: ' "$work/lintian" || true
echo "lintian: $(grep -c '^I: ' "$work/lintian") info tags (lintian --pedantic --display-info)"
check "lintian ran and found no error" test "$lintian_status" -eq 0
check "lintian: no warning" test -z "$(grep -E '^W: ' "$work/lintian")"

# --- The files.
root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
shipped=$usr/share/algorytmy
topic="ALGORYTMY NA LICZBACH CALKOWITYCH"
topic2="ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
for path in bin/algorytmy bin/algorytmy-check lib/algorytmy/algorytmy \
  "share/algorytmy/algorithm/$topic/list.txt" share/algorytmy/home/oprogramie.txt \
  share/algorytmy/.stamp share/man/man1/algorytmy.1.gz share/man/man1/algorytmy-check.1.gz \
  share/man/pl/man1/algorytmy.1.gz share/man/pl/man1/algorytmy-check.1.gz \
  share/doc/algorytmy/copyright share/doc/algorytmy/changelog.gz \
  share/lintian/overrides/algorytmy; do
  check "file: /usr/$path" test -f "$usr/$path"
done
check "the shipped tree is data/ as it stands" diff -r "$src/data/algorithm" "$shipped/algorithm"
# The launcher's and the checker's pages in Polish: what man shows a
# Polish reader, and the English page to anyone else; the same title line
# (name, section, date, version) with a Polish header; its words not broken
# by English hyphenation.
for command in algorytmy algorytmy-check; do
  man_en=$usr/share/man/man1/$command.1.gz
  man_pl=$usr/share/man/pl/man1/$command.1.gz
  check "man -L pl $command: the Polish page" \
    test "$(MANPATH="$usr/share/man" man -L pl -w "$command")" = "$man_pl"
  check "man -L C $command: the English page" \
    test "$(MANPATH="$usr/share/man" man -L C -w "$command")" = "$man_en"
  check "$command: the Polish page has the English page's title line, and a Polish header" \
    test "$(zcat "$man_pl" | grep '^\.TH ')" = "$(zcat "$man_en" | grep '^\.TH ') \"Polecenia użytkownika\""
  MANWIDTH=80 man -l "$man_pl" > "$work/man.pl" 2> /dev/null
  check "$command: the Polish page shows its headings in Polish letters" \
    sh -c 'grep -qx "SKŁADNIA" "$1" && grep -qx "ZOBACZ TAKŻE" "$1"' - "$work/man.pl"
  check "$command: the Polish page breaks no word at a line's end" \
    test -z "$(grep -- '‐$' "$work/man.pl")"
done
# No marks in any package: no progress file, no record of its titles.
check "the .deb holds no progress file" \
  test -z "$(dpkg-deb -c "$deb" | grep -E 'staty\.txt|tytuly\.txt')"
if [ -n "$tgz" ]; then
  check "the tar.gz holds no progress file" \
    test -z "$(tar -tzf "$tgz" | grep -E 'staty\.txt|tytuly\.txt')"
fi
check "the shipped home/ is data/home/ but the progress file" \
  test "$(ls -A "$shipped/home")" = "$(ls -A "$src/data/home" | grep -vx staty.txt)"
# The tree as installed, without a progress file, is a fresh tree to the
# checker: no error, no warning.
checked_clean() { "$usr/bin/algorytmy-check" --strict "$shipped" > /dev/null; }
check "the installed tree is checked clean" checked_clean
launcher=$usr/bin/algorytmy
check "the launcher is a program" test "$(head -c 4 "$launcher" | od -An -c | tr -d ' ')" = '177ELF'
version=$(dpkg-deb -f "$deb" Version)
check "the changelog's latest entry is the package's version" \
  test "$(zcat "$usr/share/doc/algorytmy/changelog.gz" | head -n 1 | cut -d' ' -f2)" = "($version)"

# --- The launcher, as an unprivileged user: nobody when this runs as root
# (as in CI), else the user running it.
if [ "$(id -u)" -eq 0 ]; then
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
  owner=65534:65534
else
  as_user() { "$@"; }
  owner=
fi
out=$work/out
err=$work/err

# folder NAME: a new folder the user owns.
folder() {
  mkdir -p "$work/$1"
  [ -z "$owner" ] || chown "$owner" "$work/$1"
  echo "$work/$1"
}

# start DIR KEYS [NAME=VALUE...] [-- ARG...]: runs $command (the launcher)
# in DIR as the user, KEYS on its standard input (the end of input acts as
# 0 on every screen), with only PATH and the variables given in its
# environment. Leaves its output in $out and $err, its exit status in
# $status.
command=$launcher
start() {
  local dir=$1 keys=$2
  shift 2
  local vars=(PATH=/usr/bin:/bin) args=()
  while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
      shift
      args=("$@")
      break
    fi
    vars+=("$1")
    shift
  done
  status=0
  (cd "$dir" && printf '%s' "$keys" |
    as_user timeout 60 env -i "${vars[@]}" "$command" "${args[@]}") > "$out" 2> "$err" ||
    status=$?
}

# The list rows of algorithm N of the first topic, as the list screen draws them.
list=$src/data/algorithm/$topic/list.txt
title=$(title_of "$(dirname "$list")" 1)
count=$(head -n 1 "$list" | tr -dc 0-9)
unmarked="  [1]  [ ]  $title"
marked="  [1]  [#]  $title"
# No marks: a row of zeros for each title of each topic.
no_marks() {
  local dir n row
  for dir in "$topic" "$topic2" "ALGORYTMY NUMERYCZNE" "ALGORYTMY NA TEKSTACH" \
    "ALGORYTMY KOMPRESJII I SZYFROWANIA" "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE"; do
    n=$(head -n 1 "$1/algorithm/$dir/list.txt" | tr -dc 0-9)
    row=
    for ((i = 0; i < n && i < 9; i++)); do row+="0 "; done
    printf '%s2\r\n' "$row"
  done
}
no_marks "$shipped" > "$work/staty.none"
awk 'NR == 1 { sub(/^0/, "1") } { print }' "$work/staty.none" > "$work/staty.marked"

empty=$work/empty  # the current folder of most starts; not writable by the user
mkdir "$empty"
home=$(folder home)
copy=$home/.local/share/algorytmy

start "$empty" 11 HOME="$home"
check "first start: exit status 0, nothing on stderr" test "$status" -eq 0 -a ! -s "$err"
check "first start: the shipped first topic is listed" grep -qF "$unmarked" "$out"
check "first start: the own copy holds the shipped tree" diff -r "$shipped/algorithm" "$copy/algorithm"
check "first start: the own copy's progress file has no marks" cmp "$work/staty.none" "$copy/home/staty.txt"

start "$empty" 1112 HOME="$home"
check "a mark is saved in the own copy" cmp "$work/staty.marked" "$copy/home/staty.txt"
before=$(stat -c '%i %y' "$copy/home/staty.txt")
start "$empty" 11 HOME="$home"
check "second start: the mark shows" grep -qF "$marked" "$out"
check "second start: home/staty.txt is not touched" \
  test "$(stat -c '%i %y' "$copy/home/staty.txt")" = "$before"

# Started through a symlink, and through PATH.
mkdir "$work/links"
ln -s ../root/usr/bin/algorytmy "$work/links/algorytmy"
command=$work/links/algorytmy
start "$empty" 11 HOME="$home"
check "through a relative symlink: the own copy, with its mark" grep -qF "$marked" "$out"
command=algorytmy
start "$empty" 11 HOME="$home" PATH="$usr/bin:/usr/bin:/bin"
check "through PATH: the own copy, with its mark" grep -qF "$marked" "$out"
command=$launcher

# Where the own copy goes: an XDG_DATA_HOME that is empty or relative
# counts as unset.
for case in absolute empty relative; do
  h=$(folder "home-$case")
  case $case in
    absolute) xdg=$h/data want=data/algorytmy ;;
    empty) xdg="" want=.local/share/algorytmy ;;
    relative) xdg=rel/data want=.local/share/algorytmy ;;
  esac
  start "$empty" 11 HOME="$h" XDG_DATA_HOME="$xdg"
  check "XDG_DATA_HOME $case: the list shown" grep -qF "$unmarked" "$out"
  check "XDG_DATA_HOME $case: the copy is HOME/$want" test -f "$h/$want/home/staty.txt"
  check "XDG_DATA_HOME $case: no other copy" \
    test "$(find "$h" -name staty.txt | wc -l)" -eq 1
done

# A tree in the current folder that the user can write is used as it is.
teacher=$(folder teacher)
mkdir -p "$teacher/algorithm/$topic" "$teacher/home"
printf '1\r\nMOJ ALGORYTM\r\n' > "$teacher/algorithm/$topic/list.txt"
printf 'int a;\r\n' > "$teacher/algorithm/$topic/1.txt"
printf '0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n' > "$teacher/home/staty.txt"
[ -z "$owner" ] || chown -R "$owner" "$teacher"
h=$(folder home-teacher)
start "$teacher" 1112 HOME="$h"
check "writable tree in the current folder: its list shown" grep -qF "  [1]  [ ]  MOJ ALGORYTM" "$out"
printf '1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n' > "$work/staty.teacher"
check "writable tree in the current folder: the mark saved there" \
  cmp "$work/staty.teacher" "$teacher/home/staty.txt"
check "writable tree in the current folder: nothing else written there" \
  test "$(ls -A "$teacher" "$teacher/home" | tr '\n' ' ')" = "$teacher: algorithm home  $teacher/home: staty.txt "
check "writable tree in the current folder: no own copy made" test ! -e "$h/.local"

# A tree the user cannot write (a class share): the user's own copy of
# that tree, said once, kept apart from the copy of the shipped tree.
if [ -n "$owner" ]; then
  share=$work/share
  cp -r "$teacher" "$share"
  printf '0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n' > "$share/home/staty.txt"
  chown -R root:root "$share"
  chmod -R a+rX,go-w "$share"
  h=$(folder home-share)
  start "$share" 1112 HOME="$h"
  check "protected tree: exit status 0" test "$status" -eq 0
  check "protected tree: its list shown" grep -qF "  [1]  [ ]  MOJ ALGORYTM" "$out"
  check "protected tree: the start says where the marks are kept" \
    test "$(grep -c "ZAZNACZENIA SA ZAPISYWANE W $h/.local/share/algorytmy/trees/share-" "$err")" -eq 1
  check "protected tree: nothing in it changed" cmp <(printf '0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n') "$share/home/staty.txt"
  mine=$(find "$h/.local/share/algorytmy/trees" -mindepth 1 -maxdepth 1)
  check "protected tree: the mark is in the user's copy of it" cmp "$work/staty.teacher" "$mine/home/staty.txt"
  check "protected tree: apart from the copy of the shipped tree" test ! -e "$h/.local/share/algorytmy/algorithm"
  start "$share" 11 HOME="$h"
  check "protected tree, second start: the mark shows, nothing said" \
    test "$(grep -c "  \[1\]  \[#\]  MOJ ALGORYTM" "$out")" -ge 1 -a ! -s "$err"
  # The teacher changes the tree: the copy follows, the mark on its title.
  printf '2\r\nNOWY ALGORYTM\r\nMOJ ALGORYTM\r\n' > "$share/algorithm/$topic/list.txt"
  start "$share" 11 HOME="$h"
  check "protected tree, changed: the mark follows its title" grep -qF "  [2]  [#]  MOJ ALGORYTM" "$out"
fi

# The shipped tree is no learner's working folder, even when entered.
h=$(folder home-shipped)
start "$shipped" 1112 HOME="$h"
check "in the shipped tree: the mark goes to the own copy" \
  cmp "$work/staty.marked" "$h/.local/share/algorytmy/home/staty.txt"
check "in the shipped tree: nothing written there" test ! -e "$shipped/home/staty.txt"

# A class folder: each pupil's copy in CLASSDIR/<user name>, from the
# variable or from /etc/algorytmy/classdir; one the pupil cannot write
# gives the profile copy and one line.
user=$(as_user id -un)
class=$(folder class)
h=$(folder home-class)
start "$empty" 1112 HOME="$h" ALGORYTMY_CLASSDIR="$class"
check "class folder: the mark in CLASSDIR/$user" cmp "$work/staty.marked" "$class/$user/home/staty.txt"
check "class folder: no profile copy" test ! -e "$h/.local"
# The teacher's report of that class folder sees the pupil and the mark.
report_status=0
"$usr/bin/algorytmy-check" --report "$shipped" "$class" --csv "$work/class.csv" \
  2> "$work/class.err" || report_status=$?
check "class report: every pupil's file read as it stands" test "$report_status" -eq 0
check "class report: the pupil's mark on its algorithm" grep -q "^\"$user\";1;0;" "$work/class.csv"
if [ -n "$owner" ]; then
  locked=$work/class-locked
  mkdir "$locked"
  start "$empty" 1112 HOME="$h" ALGORYTMY_CLASSDIR="$locked"
  check "class folder not writable: the mark in the profile copy" \
    cmp "$work/staty.marked" "$h/.local/share/algorytmy/home/staty.txt"
  check "class folder not writable: one line says so" \
    test "$(grep -c "FOLDERZE KLASY $locked/$user" "$err")" -eq 1 -a "$(wc -l < "$err")" -eq 1
fi
if [ -w /etc ] && [ ! -e /etc/algorytmy ]; then
  mkdir /etc/algorytmy
  class2=$(folder class2)
  echo "$class2" > /etc/algorytmy/classdir
  start "$empty" 11 HOME="$h"
  rm -r /etc/algorytmy
  check "class folder from /etc/algorytmy/classdir" test -f "$class2/$user/home/staty.txt"
fi

# The command line: --help and --version answered wherever they stand;
# anything else refused, named on one line with a pointer to --help on the
# next (as algorytmy-check does), before any copy is made.
h=$(folder home-args)
start "$empty" "" HOME="$h" -- --version
check "--version: the package's version" test "$status" -eq 0 -a "$(cat "$out")" = "algorytmy $version"
for args in "--help" "-h" "x --help" "--help --version" "-x --help"; do
  # shellcheck disable=SC2086  # one argument a word
  start "$empty" "" HOME="$h" -- $args
  check "'$args': the usage" test "$status" -eq 0 -a "$(head -n 1 "$out")" = "usage: algorytmy [--help | --version]"
done
for args in "--bogus" "x" "--bogus x" "--"; do
  # shellcheck disable=SC2086  # one argument a word
  start "$empty" 0 HOME="$h" -- $args
  if [ "$args" = "--" ]; then
    check "'--' alone: the program starts" test "$status" -eq 0
    continue
  fi
  first=${args%% *}
  check "arguments '$args': exit status 2, two lines, no screen" \
    test "$status" -eq 2 -a "$(wc -l < "$err")" -eq 2 -a ! -s "$out"
  check "arguments '$args': the first line names '$first'" \
    sh -c 'head -n 1 "$1" | grep -qF "$2"' - "$err" "'$first'"
  check "arguments '$args': the next line points to --help" \
    test "$(tail -n 1 "$err")" = "Try 'algorytmy --help' for more information."
done
start "$empty" 0 HOME="$h" -- ""
check "an empty argument: exit status 2" test "$status" -eq 2 -a "$(wc -l < "$err")" -eq 2
h2=$(folder home-args2)
start "$empty" 0 HOME="$h2" -- --bogus
check "refused arguments: no copy made" test ! -e "$h2/.local"

# The own copy cannot be made: one line, exit status 1, no screen.
mkdir "$work/read-only"
chmod 555 "$work/read-only"
for case in "read-only home" "no HOME" "read-only XDG_DATA_HOME" "a file as the copy"; do
  case $case in
    "read-only home") env=(HOME="$work/read-only") ;;
    "no HOME") env=() ;;
    "read-only XDG_DATA_HOME") env=(HOME="$h" XDG_DATA_HOME="$work/read-only/data") ;;
    "a file as the copy")
      hf=$(folder home-file)
      as_user mkdir -p "$hf/.local/share"
      as_user touch "$hf/.local/share/algorytmy"
      env=(HOME="$hf")
      ;;
  esac
  [ -n "$owner" ] || [ "$case" != "read-only home" ] || continue
  start "$empty" 11 "${env[@]}"
  check "$case: exit status 1, one line on stderr, no screen" \
    test "$status" -eq 1 -a "$(wc -l < "$err")" -eq 1 -a ! -s "$out"
  grep -q '^algorytmy: ' "$err" || cat "$err"
done

# No tree beside the launcher, none in the current folder: one line in
# upper-case ASCII, exit status 1.
alone=$work/alone
mkdir -p "$alone/bin"
cp "$launcher" "$alone/bin/"
command=$alone/bin/algorytmy
start "$empty" 11 HOME="$h"
check "no tree anywhere: exit status 1, one line, no screen" \
  test "$status" -eq 1 -a "$(wc -l < "$err")" -eq 1 -a ! -s "$out"
check "no tree anywhere: upper-case ASCII" test -z "$(sed 's/^algorytmy: //' "$err" | tr -d 'A-Z0-9 :,.()-')"
command=$launcher

# 20 first starts of one user at the same moment: one whole copy.
h=$(folder home-parallel)
pcopy=$h/.local/share/algorytmy
parallel() {
  local i pids=()
  for i in $(seq 20); do
    (cd "$empty" && printf 0 | as_user env -i PATH=/usr/bin:/bin HOME="$h" "$launcher") \
      > "$work/par-$i.out" 2> "$work/par-$i.err" &
    pids+=($!)
  done
  parallel_failed=0
  for i in "${pids[@]}"; do wait "$i" || parallel_failed=$((parallel_failed + 1)); done
}
parallel
check "20 parallel first starts: every one ends with status 0" test "$parallel_failed" -eq 0
check "20 parallel first starts: one whole copy" diff -r "$shipped/algorithm" "$pcopy/algorithm"
check "20 parallel first starts: nothing left over" \
  test "$(ls -A "$pcopy" | tr '\n' ' ')" = ".lock .stamp algorithm home " -a \
  "$(ls -A "$pcopy/home" | tr '\n' ' ')" = "oautorze.txt oprogramie.txt staty.txt tytuly.txt "
check "20 parallel first starts: no marks" cmp "$work/staty.none" "$pcopy/home/staty.txt"

# Marks on algorithms 1 and 3 of the first topic and on the last of the
# second, then a newer package: the first topic's list reversed (its files
# renumbered with it), the second topic's last algorithm gone.
list2=$shipped/algorithm/$topic2/list.txt
count2=$(head -n 1 "$list2" | tr -dc 0-9)
start "$empty" "1112032002${count2}20000" HOME="$h"
t1=$title
t3=$(title_of "$(dirname "$list")" 3)
check "three marks made" grep -qF "  [$count2]  [#]  $(title_of "$(dirname "$list2")" "$count2")" "$out"
new=$work/new-algorithm
cp -r "$shipped/algorithm" "$new"
reorder_topic "$new/$topic" "$(seq -s ' ' "$count" -1 1)"
reorder_topic "$new/$topic2" "$(seq -s ' ' 1 $((count2 - 1)))"
rm -r "$shipped/algorithm"
mv "$new" "$shipped/algorithm"
printf 'NOWY TEKST\r\n' >> "$shipped/home/oprogramie.txt"
echo "$version newer" > "$shipped/.stamp"
parallel
check "newer package, 20 parallel starts: every one ends with status 0" test "$parallel_failed" -eq 0
check "newer package: one start says one mark is dropped" \
  test "$(cat "$work"/par-*.err | grep -c 'USUNIETE ZAZNACZENIA: 1 ')" -eq 1 -a \
  "$(cat "$work"/par-*.err | wc -l)" -eq 1
check "newer package: the copy's algorithms are the new ones" diff -r "$shipped/algorithm" "$pcopy/algorithm"
check "newer package: the new information text" cmp "$shipped/home/oprogramie.txt" "$pcopy/home/oprogramie.txt"
check "newer package: the copy has the new stamp" cmp "$shipped/.stamp" "$pcopy/.stamp"
start "$empty" 11 HOME="$h"
check "newer package: the mark of '$t1' is on its title, now last" grep -qF "  [$count]  [#]  $t1" "$out"
check "newer package: the mark of '$t3' is on its title" grep -qF "  [$((count - 2))]  [#]  $t3" "$out"
check "newer package: two marks in the first topic" test "$(grep -c '\[#\]' "$out")" -eq 2
check "newer package: the second topic's row fits its list" \
  test "$(sed -n 2p "$pcopy/home/staty.txt" | tr -d '\r')" = "$(printf '0 %.0s' $(seq $((count2 - 1))))2"

echo "deb: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
