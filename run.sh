#!/usr/bin/env bash
# Builds the program and starts it on the shipped content tree in data/.
# The build shows its progress on standard error, so that standard output
# is the program's alone.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh base
echo "run.sh: building the program in build/ (the first time takes a minute or two)" >&2
cmake -S . -B build -DALGORYTMY_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target algorytmy >&2
cd data && exec ../build/algorytmy
