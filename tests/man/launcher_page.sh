#!/usr/bin/env bash
# Runs check_page.sh on a page of the launcher (packaging/algorytmy.1.scd,
# or one in another language) with the launcher laid out as the packages
# lay it out (bin/algorytmy, lib/algorytmy/algorytmy, the shipped tree in
# share/algorytmy with its stamp), so that every example starts the real
# program.
#   launcher_page.sh LAUNCHER PROGRAM SOURCE_DIR PAGE.scd
set -euo pipefail
launcher=$1 program=$2 source=$3 page=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/bin" "$prefix/lib/algorytmy" "$prefix/share/algorytmy"
cp "$launcher" "$prefix/bin/algorytmy"
cp "$program" "$prefix/lib/algorytmy/algorytmy"
cp -R "$source/data/algorithm" "$source/data/home" "$prefix/share/algorytmy/"
rm -f "$prefix/share/algorytmy/home/staty.txt"
cmake -DTREE="$source/data" -DVERSION=test -DSTAMP="$prefix/share/algorytmy/.stamp" \
  -P "$source/packaging/stamp.cmake"
bash "$(dirname "$0")/check_page.sh" "$prefix/bin/algorytmy" "$page"
