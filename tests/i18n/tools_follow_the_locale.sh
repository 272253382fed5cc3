#!/usr/bin/env bash
# The tools as built speak the language of the user's settings, as gettext
# chooses it: the answer to --help of the checker and of the launcher under
# each setting, against the expected files of the in-process tests
# (tests/check/expected/help.LANG.txt, tests/launcher/expected/help.posix.LANG.txt).
# No locale needs to be installed: the tools read the variables only.
#   tools_follow_the_locale.sh CHECKER LAUNCHER SOURCE_DIR
set -euo pipefail
checker=$1 launcher=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$source/tests/support/checks.sh"

# speaks LANG VARIABLE=VALUE...: both tools, under only these variables of
# the locale, answer --help in LANG.
speaks() {
  local language=$1
  shift
  local settings=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@")
  "${settings[@]}" "$checker" --help > "$work/check.out"
  "${settings[@]}" "$launcher" --help > "$work/launcher.out"
  cmp -s "$work/check.out" "$source/tests/check/expected/help.$language.txt" &&
    cmp -s "$work/launcher.out" "$source/tests/launcher/expected/help.posix.$language.txt"
}

check "LANG=pl_PL.UTF-8: Polish" speaks pl LANG=pl_PL.UTF-8
check "LANG=pl_PL: Polish" speaks pl LANG=pl_PL
check "LC_MESSAGES=pl_PL.UTF-8 over LANG=C: Polish" speaks pl LANG=C LC_MESSAGES=pl_PL.UTF-8
check "LANGUAGE=pl with LANG=en_US.UTF-8: Polish" speaks pl LANG=en_US.UTF-8 LANGUAGE=pl
check "no locale set: English" speaks en
check "LANG=C: English" speaks en LANG=C
check "LANG=POSIX: English" speaks en LANG=POSIX
check "LANG=C.UTF-8: English" speaks en LANG=C.UTF-8
check "LC_ALL=C over LANG=pl_PL.UTF-8: English" speaks en LANG=pl_PL.UTF-8 LC_ALL=C
check "LANGUAGE=pl under LANG=C: English (the C locale)" speaks en LANG=C LANGUAGE=pl
check "LANGUAGE=en with LANG=pl_PL.UTF-8: English" speaks en LANG=pl_PL.UTF-8 LANGUAGE=en

echo "tools follow the locale: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
