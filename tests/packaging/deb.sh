#!/usr/bin/env bash
# The Debian package as a user meets it. lintian finds no error and no
# warning in it; unpacked into an empty root, its files lie where Debian and
# the launcher want them; the launcher, run there as an unprivileged user
# with a fresh HOME and piped keys, picks the content tree, makes and brings
# up to date the user's own copy, keeps the marks, and refuses what it must.
# Usage: deb.sh PACKAGE.deb
set -euo pipefail

deb=$(realpath "$1")
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$src/tests/windows/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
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
for path in bin/algorytmy bin/algorytmy-check lib/algorytmy/algorytmy \
  "share/algorytmy/algorithm/$topic/list.txt" share/algorytmy/home/staty.txt \
  share/man/man1/algorytmy.1.gz share/man/man1/algorytmy-check.1.gz \
  share/doc/algorytmy/copyright share/doc/algorytmy/changelog.gz \
  share/lintian/overrides/algorytmy; do
  check "file: /usr/$path" test -f "$usr/$path"
done
check "the shipped tree is data/ as it stands" diff -r "$src/data/algorithm" "$shipped/algorithm"
check "the shipped home/ is data/home/" diff -r "$src/data/home" "$shipped/home"
launcher=$usr/bin/algorytmy
check "the launcher parses as POSIX sh" sh -n "$launcher"
check "the launcher parses in dash" dash -n "$launcher"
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

# The row of algorithm 1 of the first topic, as the list screen draws it.
list=$src/data/algorithm/$topic/list.txt
title=$(sed -n 2p "$list" | tr -d '\r')
count=$(head -n 1 "$list" | tr -dc 0-9)
unmarked="  [1]  [ ]  $title"
marked="  [1]  [#]  $title"
# The shipped progress file with algorithm 1 of the first topic marked.
tr -d '\r' < "$src/data/home/staty.txt" |
  awk 'NR == 1 { sub(/^0/, "1") } { printf "%s\r\n", $0 }' > "$work/staty.marked"

empty=$work/empty  # the current folder of most starts; not writable by the user
mkdir "$empty"
home=$(folder home)
copy=$home/.local/share/algorytmy

start "$empty" 11 HOME="$home"
check "first start: exit status 0, nothing on stderr" test "$status" -eq 0 -a ! -s "$err"
check "first start: the shipped first topic is listed" grep -qF "$unmarked" "$out"
check "first start: the own copy is the shipped tree" diff -r "$shipped" "$copy"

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

# A tree in the current folder is used as it is, and is the one marked.
teacher=$(folder teacher)
mkdir -p "$teacher/algorithm/$topic" "$teacher/home"
printf '1\r\nMOJ ALGORYTM\r\n' > "$teacher/algorithm/$topic/list.txt"
printf 'int a;\r\n' > "$teacher/algorithm/$topic/1.txt"
printf '0 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n' > "$teacher/home/staty.txt"
[ -z "$owner" ] || chown -R "$owner" "$teacher"
h=$(folder home-teacher)
start "$teacher" 1112 HOME="$h"
check "tree in the current folder: its list shown" grep -qF "  [1]  [ ]  MOJ ALGORYTM" "$out"
printf '1 2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n' > "$work/staty.teacher"
check "tree in the current folder: the mark saved there" cmp "$work/staty.teacher" "$teacher/home/staty.txt"
check "tree in the current folder: no own copy made" test ! -e "$h/.local"
# The shipped tree is no learner's working folder, even when entered.
start "$shipped" 1112 HOME="$h"
check "in the shipped tree: the mark goes to the own copy" \
  cmp "$work/staty.marked" "$h/.local/share/algorytmy/home/staty.txt"
check "in the shipped tree: the shipped tree is unchanged" diff -r "$src/data/home" "$shipped/home"

# The command line: --help and --version answered, anything else refused in
# one line before any copy is made.
h=$(folder home-args)
start "$empty" "" HOME="$h" -- --version
check "--version: the package's version" test "$status" -eq 0 -a "$(cat "$out")" = "algorytmy $version"
start "$empty" "" HOME="$h" -- --help
check "--help: the usage" test "$status" -eq 0 -a "$(head -n 1 "$out")" = "usage: algorytmy [--help | --version]"
for args in "--bogus" "x" "--help --version" "--version --version"; do
  # shellcheck disable=SC2086  # one argument a word
  start "$empty" 0 HOME="$h" -- $args
  check "arguments '$args': exit status 2, one line on stderr, no screen" \
    test "$status" -eq 2 -a "$(wc -l < "$err")" -eq 1 -a ! -s "$out"
done
start "$empty" 0 HOME="$h" -- ""
check "an empty argument: exit status 2" test "$status" -eq 2 -a "$(wc -l < "$err")" -eq 1
check "refused arguments: no copy made" test ! -e "$h/.local"

# The own copy cannot be made: one line, exit status 1, no screen.
mkdir "$work/read-only"
chmod 555 "$work/read-only"
for case in "read-only home" "no HOME" "read-only XDG_DATA_HOME"; do
  case $case in
    "read-only home") env=(HOME="$work/read-only") ;;
    "no HOME") env=() ;;
    "read-only XDG_DATA_HOME") env=(HOME="$h" XDG_DATA_HOME="$work/read-only/data") ;;
  esac
  start "$empty" 11 "${env[@]}"
  check "$case: exit status 1, one line on stderr, no screen" \
    test "$status" -eq 1 -a "$(wc -l < "$err")" -eq 1 -a ! -s "$out"
  grep -q '^algorytmy: ' "$err" || cat "$err"
done

# A newer installed tree: the first topic loses its last algorithm and its
# first is retitled and changed; so is the text about the program. The copy
# made above (algorithm 1 marked) takes all of it and keeps the mark.
check "the first topic has at least two algorithms to work on" test "$count" -ge 2
{
  printf '%s\r\n' "$((count - 1))" "$title (NOWY)"
  sed -n "3,${count}p" "$list"
} > "$shipped/algorithm/$topic/list.txt"
printf 'int nowa_linia;\r\n' >> "$shipped/algorithm/$topic/1.txt"
printf 'NOWY TEKST\r\n' >> "$shipped/home/oprogramie.txt"
echo "newer" > "$shipped/.stamp"
# The row of the first topic: one mark fewer, the first still learned.
sed '1s/ 0 2\r$/ 2\r/' "$copy/home/staty.txt" > "$work/staty.updated"
start "$empty" 11 HOME="$home"
check "newer tree: exit status 0, nothing on stderr" test "$status" -eq 0 -a ! -s "$err"
check "newer tree: the new title shown, still marked" grep -qF "$marked (NOWY)" "$out"
check "newer tree: the copy's algorithms are the new ones" diff -r "$shipped/algorithm" "$copy/algorithm"
check "newer tree: the new information text" cmp "$shipped/home/oprogramie.txt" "$copy/home/oprogramie.txt"
check "newer tree: the marks kept, fitted to the new list" cmp "$work/staty.updated" "$copy/home/staty.txt"
check "newer tree: the copy has the new stamp" cmp "$shipped/.stamp" "$copy/.stamp"
check "newer tree: nothing else left in the copy" \
  test "$(ls -A "$copy" | tr '\n' ' ')" = ".stamp algorithm home " -a \
  "$(ls -A "$copy/home")" = "$(ls -A "$shipped/home")"

echo "deb: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
