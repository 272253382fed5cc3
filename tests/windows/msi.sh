#!/usr/bin/env bash
# The MSI as a school deploys it, under wine. First its tables: a
# per-machine install whose Start-menu entries go to the all-users Start
# menu, non-advertised, and its texts in Windows-1250. Pupil A's prefix is a
# fresh machine: a silent install, the files, the entry in the list of
# installed programs, the Start-menu entries, whose targets are started from
# another folder; a mark made there shows at the next start. Another account
# on A's machine, who did not install, opens the entry through the shell.
# Pupil B (a second prefix, so another profile) starts the same installed
# launcher and has marks of their own. Then an upgrade to a newer MSI, built here from this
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
# appdata PUPIL [ACCOUNT]: the roaming profile of the account (by default
# the one running this) on the pupil's machine.
appdata() { echo "$work/pupil-$1/drive_c/users/${2:-$user}/AppData/Roaming"; }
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
# rows MSI TABLE: the table's rows, without the three lines of its head
# (msiinfo gives the strings as UTF-8, read in the database's code page).
rows() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
# msi_property MSI NAME: a value from the MSI's Property table.
msi_property() { rows "$1" Property | awk -F '\t' -v n="$2" '$1 == n { print $2 }'; }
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
# The Start-menu entries: name, the installed file each starts, its
# arguments and its description (Polish letters that Windows-1252 lacks,
# so that a database read in another code page shows).
entries=(
  "algorytmy|algorytmy.exe||Nauka algorytmów: czytanie, oznaczanie, pisanie z pamięci"
  "algorytmy – raport klasy (pomoc)|algorytmy-check.exe|--help|Jak sprawdzić, czego nauczyła się klasa: algorytmy-check --report"
)
all_users_menu="drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
own_menu="drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
# start_menu_entry PUPIL NAME: the entry NAME on the pupil's machine, in the
# all-users Start menu, where Windows puts it for a per-machine install, or
# in the installing account's, where wine's msi puts it: it makes
# ProgramMenuFolder the user's whatever ALLUSERS says (the tables, checked
# first, are what Windows goes by).
start_menu_entry() {
  local folder
  for folder in "$all_users_menu" "$own_menu"; do
    if [ -f "$work/pupil-$1/$folder/$2.lnk" ]; then
      echo "$work/pupil-$1/$folder/$2.lnk"
      return
    fi
  done
}
# Every shortcut on the pupil's machine, by name.
shortcuts() { find "$work/pupil-$1/drive_c" -name '*.lnk' -printf '%f\n' | sort; }
# lnk_target PUPIL LNK: the file the shortcut starts, as a Unix path.
lnk_target() {
  local target
  target=$(strings -a "$2" | grep -m1 -E '^[A-Z]:\\.*\.exe$' || true)
  [ -z "$target" ] || on "$1" winepath -u "$target" 2> /dev/null
}
# lnk_has LNK TEXT: the shortcut holds TEXT as UTF-16, as Windows Installer
# wrote it from the database.
lnk_has() {
  od -An -tx1 -v "$1" | tr -d ' \n' |
    grep -q "$(printf '%s' "$2" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -d ' \n')"
}
# under_program_menu MSI DIRECTORY: the directory is ProgramMenuFolder or
# one inside it, by the Directory table's parents.
under_program_menu() {
  local dir=$2
  for _ in 1 2 3 4 5 6 7 8; do
    [ "$dir" = ProgramMenuFolder ] && return 0
    dir=$(rows "$1" Directory | awk -F '\t' -v d="$dir" '$1 == d { print $2 }')
    [ -n "$dir" ] || return 1
  done
  return 1
}

version=$(msi_property "$msi" ProductVersion)
code=$(msi_property "$msi" ProductCode)
check "the MSI carries the version and a product code" test -n "$version" -a -n "$code"

# --- The tables, as Windows Installer reads them.
check "per machine: ALLUSERS=1, so ProgramMenuFolder is the all-users Start menu" \
  test "$(msi_property "$msi" ALLUSERS)" = 1
check "the strings in Windows-1250, the product Polish" \
  test "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r' | sed -n 3p)" = $'1250\t_ForceCodepage' \
  -a "$(msi_property "$msi" ProductLanguage)" = 1045
check "an older version refused in Polish, then in English" \
  test "$(rows "$msi" LaunchCondition | awk -F '\t' '$1 == "NOT WIX_DOWNGRADE_DETECTED" { print $2 }')" = \
  "Zainstalowana jest już nowsza wersja programu algorytmy. / A newer version of algorytmy is already installed."
check "as many shortcuts as Start-menu entries" test "$(rows "$msi" Shortcut | wc -l)" -eq "${#entries[@]}"
# shortcut_field NAME FIELD: a field of the Shortcut table's row NAME (2
# the directory, 5 the target, 6 the arguments, 7 the description, 12 the
# working folder).
shortcut_field() { rows "$msi" Shortcut | awk -F '\t' -v n="$1" -v f="$2" '$3 == n { print $f }'; }
for entry in "${entries[@]}"; do
  IFS='|' read -r name file arguments description <<< "$entry"
  target_key=$(shortcut_field "$name" 5)
  key=${target_key#"[#"}
  key=${key%"]"}
  check "shortcut \"$name\": in the Start menu" \
    under_program_menu "$msi" "$(shortcut_field "$name" 2)"
  check "shortcut \"$name\": starts $file itself, not through its feature" \
    test "[#$key]" = "$target_key" -a \
    "$(rows "$msi" File | awk -F '\t' -v k="$key" '$1 == k { sub(/.*\|/, "", $3); print $3 }')" = "$file"
  check "shortcut \"$name\": arguments, description and working folder" \
    test "$(shortcut_field "$name" 6)" = "$arguments" -a \
    "$(shortcut_field "$name" 7)" = "$description" -a "$(shortcut_field "$name" 12)" = INSTALLDIR
done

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
check "installed: the read-me is UTF-8 with its byte order mark, as the zip's" \
  test "$(head -c 3 "$pf/CZYTAJ.TXT" | od -An -tx1 | tr -d ' ')" = efbbbf
check "no class folder without CLASSDIR" test -z "$(class_dir a)"
check "listed among the installed programs" test "$(installed_names a)" = algorytmy
check "listed with its version" test "$(display_version a "$code")" = "$version"
check "the Start-menu entries and no other shortcut" test "$(shortcuts a)" = \
  "$(for entry in "${entries[@]}"; do echo "${entry%%|*}.lnk"; done | sort)"
for entry in "${entries[@]}"; do
  IFS='|' read -r name file arguments description <<< "$entry"
  entry_lnk=$(start_menu_entry a "$name")
  check "Start-menu entry \"$name\" installed" test -n "$entry_lnk"
  [ -n "$entry_lnk" ] || continue
  check "... it starts the installed $file" test "$(lnk_target a "$entry_lnk")" -ef "$pf/$file"
  [ -z "$arguments" ] || check "... with $arguments" lnk_has "$entry_lnk" "$arguments"
  check "... its description, its Polish letters as written" lnk_has "$entry_lnk" "$description"
done
lnk=$(start_menu_entry a algorytmy)
target=
[ -z "$lnk" ] || target=$(lnk_target a "$lnk")
IFS='|' read -r report_name _ report_arguments _ <<< "${entries[1]}"
report_lnk=$(start_menu_entry a "$report_name")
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

# The teacher's entry: the checker's help, and how to make the report.
report=$work/report.out
status=0
if [ -n "$report_lnk" ]; then
  (cd "$work" && on a timeout 60 wine "$(lnk_target a "$report_lnk")" "$report_arguments" \
    < /dev/null > "$report" 2>&1) || status=$?
fi
check "the teacher's entry shows the checker's help, with the report" \
  test -n "$report_lnk" -a "$status" -eq 0 -a -n "$(grep -a -- '--report TREE' "$report" 2> /dev/null)"

# Another account on A's machine (a copy of it), who did not install,
# opens the launcher's entry through the shell, as a double-click does; the
# launcher makes that account's own copy. The shell does not wait for what
# the shortcut starts: the copy is awaited, its stamp being written last.
# wine makes the profile folders of the prefix's own account only, and
# its shell opens no shortcut for an account without a Desktop folder.
cp -a "$work/pupil-a" "$work/pupil-c"
WINEPREFIX="$work/pupil-c" wineserver -p 2> /dev/null || true
mkdir -p "$work/pupil-c/drive_c/users/ola/Desktop"
ola_copy="$(appdata c ola)/algorytmy"
status=0
ola_lnk=$(start_menu_entry c algorytmy)
if [ -n "$ola_lnk" ]; then
  (cd "$work" && USER=ola on c timeout 60 wine start /unix "$ola_lnk" < /dev/null \
    > "$work/c-start.out" 2>&1) || status=$?
  for _ in $(seq 60); do
    [ ! -s "$ola_copy/.stamp" ] || break
    sleep 1
  done
fi
check "another account opens the entry: exit status 0" test -n "$ola_lnk" -a "$status" -eq 0
check "... and gets a copy of its own, in its own profile" \
  test -s "$ola_copy/.stamp" -a -f "$ola_copy/algorithm/ALGORYTMY NA TEKSTACH/list.txt"
check "... the installed folder as installed" \
  diff -r "$work/installed.before" "$work/pupil-c/drive_c/Program Files/algorytmy"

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
check "the Start-menu entries are still there" test "$(shortcuts a | wc -l)" -eq "${#entries[@]}" \
  -a -n "$(start_menu_entry a algorytmy)"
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
check "removed: the Start-menu entries are gone" test -z "$(shortcuts a)"
on b wine msiexec /x "$msi2" /qn || true
check "removed: ALGORYTMY_CLASSDIR is gone" test -z "$(class_dir b)"
check "removed: A's marks kept" test -s "$copy_a/home/staty.txt" -a \
  "$(marks_of "$copy_a/home/staty.txt" | tr '\n' '|')" = "0: 1 4 7|1:|2:|3: 8|4:|5:|"
check "removed: B's marks kept" test -s "$(appdata b)/algorytmy/home/staty.txt"

echo "msi: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
