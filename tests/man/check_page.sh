#!/usr/bin/env bash
# Holds a man page to what its tool does: runs every option the page's
# OPTIONS section names and every command of its EXAMPLES section, in a
# small content tree that passes every check (the working folder, and the
# own copy in $HOME/.local/share/algorytmy), and expects status 0 and
# nothing on standard error from each; the long options of the page and of
# the tool's --help must be the same; an unknown option must give status 2
# and point to --help. A page in another language, NAME.LANG.1.scd (its
# sections named in that language: OPCJE and PRZYKŁADY in Polish), is run
# the same way, and must have its English page's title line (a header in
# its language may follow), options and examples.
#   check_page.sh TOOL PAGE.scd
set -euo pipefail
tool=$(realpath "$1") page=$2
name=$(basename "$page" .1.scd)
english=
if [[ $name == *.* ]]; then
  name=${name%.*}
  english=$(dirname "$page")/$name.1.scd
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "$page: $*" >&2; fail=1; }

# A tree with no algorithms: six empty topics, their rows, the two texts.
make_tree() {
  local t=$1 topic
  for topic in "ALGORYTMY NA LICZBACH CALKOWITYCH" \
    "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)" "ALGORYTMY NUMERYCZNE" \
    "ALGORYTMY NA TEKSTACH" "ALGORYTMY KOMPRESJII I SZYFROWANIA" \
    "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE"; do
    mkdir -p "$t/algorithm/$topic"
    printf '0\r\n' >"$t/algorithm/$topic/list.txt"
  done
  mkdir -p "$t/home"
  printf '2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n' >"$t/home/staty.txt"
  for _ in $(seq 15); do printf 'TEKST\r\n'; done >"$t/home/oprogramie.txt"
  for _ in $(seq 14); do printf 'TEKST\r\n'; done >"$t/home/oautorze.txt"
}

# Runs one command line (a string, as the page shows it) in a fresh tree.
run_line() {
  local line=$1
  rm -rf "$work/tree" "$work/home"
  make_tree "$work/tree"
  make_tree "$work/home/.local/share/algorytmy"
  local status=0
  (cd "$work/tree" && export HOME="$work/home" && unset XDG_DATA_HOME &&
    eval "${line/#$name/\"\$tool\"}" </dev/null >"$work/out" 2>"$work/err") || status=$?
  if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
    bad "'$line' gives status $status: $(head -c 300 "$work/err")"
  fi
}

# The text of a section of a page: from its heading, in English or in
# Polish, to the next heading.
section() {
  awk -v en="# $2" -v pl="# $3" '$0 == en || $0 == pl { on = 1; next } /^# / { on = 0 } on' "$1"
}
options_of() { section "$1" OPTIONS OPCJE | grep '^\*-' || true; }
examples_of() { section "$1" EXAMPLES PRZYKŁADY | awk '/^```/ { on = !on; next } on && NF'; }

# An option's heading line: "*-h*, *--help*", or "*--opt* _VALUE_" for one
# that takes a value, which is run through the examples, where one must show
# it.
headings=$(options_of "$page")
options=$(grep -o '^\*-[^*]*\*\(, \*-[^*]*\*\)*' <<<"$headings" | grep -o -- '-[-a-z]*' || true)
valued=$(grep '_' <<<"$headings" | grep -o '^\*-[^*]*\*\(, \*-[^*]*\*\)*' | grep -o -- '-[-a-z]*' || true)
[ -n "$options" ] || bad "names no options"

examples=$(examples_of "$page")
[ -n "$examples" ] || bad "shows no examples"

if [ -n "$english" ]; then
  # The same name, section and version, and at most a header in its own
  # language after them.
  title=$(head -n 1 "$page") english_title=$(head -n 1 "$english")
  [[ $title == "$english_title" || $title == "$english_title \""*\" ]] ||
    bad "its title line is not that of $english: $title"
  [ "$headings" = "$(options_of "$english")" ] || bad "its options are not those of $english"
  [ "$examples" = "$(examples_of "$english")" ] || bad "its examples are not those of $english"
fi

for option in $options; do
  if grep -qx -- "$option" <<<"$valued"; then
    grep -q -- " $option\b" <<<"$examples" || bad "no example shows $option, which takes a value"
  else
    run_line "$name $option"
  fi
done
while IFS= read -r line; do
  [[ $line == "$name"* ]] || bad "example '$line' does not run $name"
  run_line "$line"
done <<<"$examples"

page_long=$(printf '%s\n' $options | grep -- '^--' | sort -u)
help_long=$("$tool" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ "$page_long" = "$help_long" ] ||
  bad "options differ from --help: page: $(echo $page_long); --help: $(echo $help_long)"

status=0
"$tool" --no-such-option </dev/null >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || bad "an unknown option gives status $status, not 2"
grep -q -- "--help" "$work/err" || bad "an unknown option does not point to --help"

[ "$fail" -eq 0 ] && echo "$page: every option and example runs as the page says"
exit "$fail"
