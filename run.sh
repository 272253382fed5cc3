#!/usr/bin/env bash
# Builds the program in build-run/ and starts it in a working copy of the
# content tree, build-run/data/, so that the tracked tree data/ stays as it
# is: the copy's algorithm/ and information texts are taken from data/ at
# each start, its marks (home/staty.txt) are kept between runs. The build
# shows its progress on standard error, so that standard output is the
# program's alone.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh build
echo "run.sh: building the program in build-run/ (the first time takes a minute or two)" >&2
cmake -S . -B build-run -DALGORYTMY_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target algorytmy >&2

tree=build-run/data
mkdir -p "$tree/home"
rm -rf "$tree/algorithm.new"
cp -R data/algorithm "$tree/algorithm.new"
rm -rf "$tree/algorithm"
mv "$tree/algorithm.new" "$tree/algorithm"
for file in data/home/*; do
  [ "${file##*/}" = staty.txt ] || cp "$file" "$tree/home/"
done
cd "$tree" && exec ../algorytmy
