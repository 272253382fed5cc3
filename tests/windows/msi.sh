#!/usr/bin/env bash
# The MSI as a school deploys it, under wine. Pupil A's prefix is a fresh
# machine: a silent install, the files, the entry in the list of installed
# programs, the Start-menu entry, whose target is started from another
# folder; a mark made there shows at the next start. Pupil B (a second
# prefix, so another profile) starts the same installed launcher and has
# marks of their own. Then an upgrade to a newer MSI, built here from this
# one's files with lists reordered, an algorithm inserted and one removed:
# every remaining mark stays on its title. CLASSDIR reaches the launcher and
# is kept by an upgrade. A silent removal takes the program and leaves every
# pupil's marks.
# Usage: msi.sh MSI TEMPLATE_PREFIX   (a booted prefix, only ever copied)
set -euo pipefail

msi=$(realpath "$1")
template=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
support=$here/../support
packaging=$here/../../packaging
work=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-msi-XXXXXX")
cleanup() {
  local prefix
  for prefix in "$work"/pupil-*; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2> /dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

. "$support/checks.sh"
. "$support/pupil.sh"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
user=$(id -un)

# A pupil: a prefix of their own, a copy of the template (a fresh machine,
# without the time of a wineboot), its server kept running while the test
# runs.
new_pupil() {
  cp -a "$template" "$work/pupil-$1"
  WINEPREFIX="$work/pupil-$1" wineserver -p 2> /dev/null || true
}
# on PUPIL COMMAND...: runs COMMAND in the pupil's prefix.
on() {
  local pupil=$1
  shift
  WINEPREFIX="$work/pupil-$pupil" "$@"
}
appdata() { echo "$work/pupil-$1/drive_c/users/$user/AppData/Roaming"; }
# session PUPIL NAME KEYS PROGRAM [FOLDER]: starts PROGRAM (a Unix path) as
# the pupil in FOLDER (by default an empty folder of its own), KEYS piped;
# the output is in $work/NAME.out, the exit status in $work/NAME.status.
session() {
  local pupil=$1 name=$2 keys=$3 program=$4 folder=${5:-$work/elsewhere-$2} status=0
  mkdir -p "$folder"
  (cd "$folder" && printf '%s' "$keys" |
    WINEPREFIX="$work/pupil-$pupil" timeout 120 wine "$program" > "$work/$name.out" 2>&1) ||
    status=$?
  echo "$status" > "$work/$name.status"
}
status_of() { cat "$work/$1.status"; }
# msi_property MSI NAME: a value from the MSI's Property table.
msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v n="$2" '$1 == n { print $2 }'; }
# display_version PUPIL CODE: the version the list of installed programs shows.
display_version() {
  on "$1" wine reg query "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$2" \
    /v DisplayVersion 2> /dev/null | tr -d '\r' | awk '$1 == "DisplayVersion" { print $3 }'
}
installed_names() { on "$1" wine uninstaller --list 2> /dev/null | tr -d '\r' | sed -n 's/^{[^}]*}|||//p'; }
# class_dir PUPIL: the class folder the launcher is given, the machine's
# ALGORYTMY_CLASSDIR, when the installer's own record of it agrees.
class_dir() {
  local kept given
  kept=$(on "$1" wine reg query 'HKLM\SOFTWARE\algorytmy' /v ClassDir 2> /dev/null |
    tr -d '\r' | sed -n 's/^ *ClassDir *REG_SZ *//p')
  given=$(on "$1" wine reg query \
    'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v ALGORYTMY_CLASSDIR \
    2> /dev/null | tr -d '\r' | sed -n 's/^ *ALGORYTMY_CLASSDIR *REG_[A-Z_]* *//p')
  if [ "$kept" = "$given" ]; then echo "$given"; else echo "differ: [$kept] [$given]"; fi
}
start_menu_entry() {
  find "$work/pupil-$1/drive_c" -path '*/Start Menu/Programs/algorytmy.lnk' | head -1
}

version=$(msi_property "$msi" ProductVersion)
code=$(msi_property "$msi" ProductCode)
check "the MSI carries the version and a product code" test -n "$version" -a -n "$code"

# --- Pupil A's machine: the silent install.
new_pupil a
pf="$work/pupil-a/drive_c/Program Files/algorytmy"
status=0
on a wine msiexec /i "$msi" /qn || status=$?
check "silent install: exit status 0" test "$status" -eq 0
check "installed into Program Files: the launcher" test -f "$pf/algorytmy.exe"
check "installed: the program under it, in program\\" test -f "$pf/program/algorytmy.exe"
check "installed: the marker of an installed folder" test -f "$pf/.installed"
check "installed: the shipped tree and its stamp" \
  test -f "$pf/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH/list.txt" -a -s "$pf/home/oprogramie.txt" \
  -a -s "$pf/.stamp"
check "installed: no progress file, nobody's marks" test ! -e "$pf/home/staty.txt"
check "installed: the checker and the read-me" test -f "$pf/algorytmy-check.exe" -a -s "$pf/CZYTAJ.TXT"
check "no class folder without CLASSDIR" test -z "$(class_dir a)"
check "listed among the installed programs" test "$(installed_names a)" = algorytmy
check "listed with its version" test "$(display_version a "$code")" = "$version"
lnk=$(start_menu_entry a)
check "a Start-menu entry" test -n "$lnk"
target=
if [ -n "$lnk" ]; then
  target=$(strings -a "$lnk" | grep -m1 -E '^[A-Z]:\\.*\.exe$' || true)
  [ -z "$target" ] || target=$(on a winepath -u "$target" 2> /dev/null)
fi
check "the Start-menu entry starts the installed launcher" test "$target" -ef "$pf/algorytmy.exe"
cp -a "$pf" "$work/installed.before"

new_pupil b
v1_1="$pf/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH"
v1_4="$pf/algorithm/ALGORYTMY NA TEKSTACH"
v1_2="$pf/algorithm/ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)"
# Marks in topic 1 (algorithms 1, 3, 5, 9) and topic 4 (algorithm 2).
session a a-first "$(mark_keys 1 1 3 5 9 -- 4 2)" "$target"
check "A, first start from another folder: exit status 0" test "$(status_of a-first)" -eq 0
copy_a="$(appdata a)/algorytmy"
check "A's marks in A's own copy (%APPDATA%\\algorytmy)" \
  test "$(marks_of "$copy_a/home/staty.txt" | sed -n '1p;4p' | tr '\n' '|')" = "0: 1 3 5 9|3: 2|"
check "A's marks nowhere else: the installed folder as installed" \
  diff -r "$work/installed.before" "$pf"
check "A's marks nowhere else: the folder started from stays empty" \
  test -z "$(ls -A "$work/elsewhere-a-first")"
# As the Start menu starts it: in the entry's working folder, the
# installed one, which is never a working folder (wine lets root write
# it, so a mark saved there would show).
check "the Start-menu entry's working folder is the installed folder" \
  test "$(strings -a -el "$lnk" | grep -m1 -E '^[A-Z]:\\' | sed 's/\\$//')" = \
  "$(on a winepath -w "$pf" 2> /dev/null)"
session a a-menu "$(mark_keys 6 1)" "$target" "$pf"
check "A, started in the installed folder: exit status 0" test "$(status_of a-menu)" -eq 0
check "A's mark made there is in A's own copy" \
  test "$(marks_of "$copy_a/home/staty.txt" | sed -n '1p;4p;6p' | tr '\n' '|')" = \
  "0: 1 3 5 9|3: 2|5: 1|"
check "... and the installed folder stays as installed" diff -r "$work/installed.before" "$pf"
session a a-menu2 "$(mark_keys 6 1)" "$target" "$pf"
session a a-second "$(every_list_keys)" "$target"
{
  for k in 1 3 5 9; do title_of "$v1_1" "$k"; done
  title_of "$v1_4" 2
} | sort -u > "$work/a.want"
marked_titles "$work/a-second.out" > "$work/a.got"
check "A's second start shows A's marks" cmp "$work/a.want" "$work/a.got"

# Pupil B, another profile, starts the same installed launcher.
session b b-first "$(every_list_keys)" "$target"
check "B's first start: exit status 0" test "$(status_of b-first)" -eq 0
check "B sees none of A's marks" test -z "$(marked_titles "$work/b-first.out")"
session b b-mark "$(mark_keys 2 1)" "$target"
check "B's mark in B's own copy" \
  test "$(marks_of "$(appdata b)/algorytmy/home/staty.txt" | tr '\n' '|')" = "0:|1: 1|2:|3:|4:|5:|"
session a a-third "$(every_list_keys)" "$target"
check "A's marks unchanged by B's" cmp "$work/a.want" <(marked_titles "$work/a-third.out")

# --- A newer MSI: this one's files, the version one higher, topic 1
# reordered with algorithm 5 removed and a new one inserted at place 2,
# topic 4 reversed, and a new stamp.
new_version=${version%.*}.$((${version##*.} + 1))
msiextract -C "$work/v2" "$msi" > /dev/null
root=$(dirname "$(find "$work/v2" -name .installed | head -1)")
rm "$root/.installed"
reorder_topic "$root/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH" "9 0 2 1 4 6 3 7 8" \
  "ALGORYTM DODANY W NOWEJ WERSJI"
reorder_topic "$root/algorithm/ALGORYTMY NA TEKSTACH" "9 8 7 6 5 4 3 2 1"
cmake -DTREE="$root" -DVERSION="$new_version" -DSTAMP="$root/.stamp" -P "$packaging/stamp.cmake"
cmake -DROOT="$root" -DVERSION="$new_version" -DSTAGE="$work/v2-stage" \
  -DOUT="$work/algorytmy-$new_version.msi" -P "$packaging/msi/build.cmake" > /dev/null
msi2=$work/algorytmy-$new_version.msi
code2=$(msi_property "$msi2" ProductCode)
check "the newer MSI has a product code of its own" test -n "$code2" -a "$code2" != "$code"
check "... and the same upgrade code" \
  test "$(msi_property "$msi2" UpgradeCode)" = "$(msi_property "$msi" UpgradeCode)"

status=0
on a wine msiexec /i "$msi2" /qn || status=$?
check "silent upgrade: exit status 0" test "$status" -eq 0
check "upgraded in place: one entry in the list of installed programs" \
  test "$(installed_names a)" = algorytmy
check "upgraded: the list shows the new version" test "$(display_version a "$code2")" = "$new_version"
check "upgraded: the older version is gone" test -z "$(display_version a "$code")"
check "upgraded: the new lists installed" \
  test "$(title_of "$v1_1" 2)" = "ALGORYTM DODANY W NOWEJ WERSJI" -a \
  "$(cat "$pf/.stamp")" = "$(cat "$root/.stamp")"
check "upgraded: still no progress file in Program Files" test ! -e "$pf/home/staty.txt"
check "the Start-menu entry is still there" test -n "$(start_menu_entry a)"
status=0
on a wine msiexec /i "$msi" /qn > /dev/null 2>&1 || status=$?
check "the older MSI does not go over the newer" \
  test "$status" -ne 0 -a "$(display_version a "$code2")" = "$new_version"

# The marks of topic 1's algorithms 1, 3 and 9 now stand at places 4, 7
# and 1; algorithm 5's is gone; topic 4's algorithm 2 is at place 8.
session a a-upgraded "$(every_list_keys)" "$target"
check "A's first start after the upgrade: exit status 0" test "$(status_of a-upgraded)" -eq 0
grep -vxF "$(title_of "$work/installed.before/algorithm/ALGORYTMY NA LICZBACH CALKOWITYCH" 5)" \
  "$work/a.want" > "$work/a.want2"
check "after the upgrade every remaining mark is on its title" \
  cmp "$work/a.want2" <(marked_titles "$work/a-upgraded.out")
check "after the upgrade the progress file follows the new lists" \
  test "$(marks_of "$copy_a/home/staty.txt" | tr '\n' '|')" = "0: 1 4 7|1:|2:|3: 8|4:|5:|"
session b b-upgraded "$(every_list_keys)" "$target"
check "B's mark after the upgrade" \
  test "$(marked_titles "$work/b-upgraded.out")" = "$(title_of "$v1_2" 1)"

# --- The class folder: given to pupil B's machine with the upgrade, kept
# by the registry, kept again by a reinstall that does not give it.
klasa="$work/klasa"
mkdir "$klasa"
klasa_win=$(on b winepath -w "$klasa" 2> /dev/null)
status=0
on b wine msiexec /i "$msi" /qn "CLASSDIR=$klasa_win" || status=$?
check "install with CLASSDIR: exit status 0" test "$status" -eq 0
check "CLASSDIR given to the launcher as ALGORYTMY_CLASSDIR" test "$(class_dir b)" = "$klasa_win"
on b wine msiexec /i "$msi2" /qn || true
check "an upgrade without CLASSDIR keeps the class folder" test "$(class_dir b)" = "$klasa_win"
session b b-class "$(mark_keys 3 1)" "$target"
check "B's start with a class folder: exit status 0" test "$(status_of b-class)" -eq 0
check "B's copy in the class folder, under B's name" \
  test "$(marks_of "$klasa/$user/home/staty.txt" 2> /dev/null | sed -n 3p)" = "2: 1"
# A pupil whose login is Polish (wine takes the user name from USER), on
# the same machine: a folder of that name beside B's.
USER="Łucja" session b c-class "$(mark_keys 2 4)" "$target"
check "a pupil named Łucja: exit status 0" test "$(status_of c-class)" -eq 0
check "... the copy in the class folder, under that name" \
  test "$(marks_of "$klasa/Łucja/home/staty.txt" 2> /dev/null | sed -n 2p)" = "1: 4"

# --- Silent removal: the program goes, every pupil's marks stay.
status=0
on a wine msiexec /x "$msi2" /qn || status=$?
check "silent removal: exit status 0" test "$status" -eq 0
check "removed: the installed folder is gone" test ! -e "$pf"
check "removed: gone from the list of installed programs" test -z "$(installed_names a)"
check "removed: the Start-menu entry is gone" test -z "$(start_menu_entry a)"
on b wine msiexec /x "$msi2" /qn || true
check "removed: ALGORYTMY_CLASSDIR is gone" test -z "$(class_dir b)"
check "removed: A's marks kept" test -s "$copy_a/home/staty.txt" -a \
  "$(marks_of "$copy_a/home/staty.txt" | tr '\n' '|')" = "0: 1 4 7|1:|2:|3: 8|4:|5:|"
check "removed: B's marks kept" test -s "$(appdata b)/algorytmy/home/staty.txt"

echo "msi: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
