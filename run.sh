#!/usr/bin/env bash
# Builds the program and starts it on the shipped content tree in data/.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh base
cmake -S . -B build -DALGORYTMY_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target algorytmy >/dev/null
cd data && exec ../build/algorytmy
