#!/usr/bin/env bash
# The Linux packages: first ./run.sh is used and a mark made (in its working
# copy under build-run/, never in data/), then a Release build in build-deb/
# with Debian's own build flags (hardening), the .deb and the tar.gz made by
# cpack, then checked by tests/packaging/deb.sh: lintian, their files (no
# marks in them), the launcher run from the .deb; and the tar.gz unpacked
# into an empty folder and used as a learner would (tests/packaging/archive.sh).
# The Windows step compares its program with build-deb/algorytmy.
set -euo pipefail
cd "$(dirname "$0")/../.."

# ./run.sh with a mark made: topic 1, algorithm 1, toggled, then out. Its
# marks are kept between runs, so a run toggles the mark a former one left;
# the build below starts with the mark set.
first_mark() { head -c 1 build-run/data/home/staty.txt 2> /dev/null || echo 0; }
for run in 1 2; do
  before=$(first_mark)
  printf '11120000' | ./run.sh > /dev/null
  after=$(first_mark)
  if [ "$before" = "$after" ]; then
    echo "FAIL: ./run.sh did not toggle the mark in build-run/data/home/staty.txt"
    exit 1
  fi
  [ "$after" = 1 ] && break
done
status_after_run=$(git status --porcelain -- data)
if [ -n "$status_after_run" ]; then
  echo "FAIL: ./run.sh changed data/: $status_after_run"
  exit 1
fi
echo "ok: ./run.sh keeps its marks in build-run/data, data/ unchanged"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DALGORYTMY_TESTS=OFF \
  -DALGORYTMY_BENCH=OFF -DALGORYTMY_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build build-deb -j"$(nproc)"
rm -f build-deb/algorytmy_*.deb build-deb/algorytmy-*-Linux.tar.gz
(cd build-deb && cpack -G "DEB;TGZ" > /dev/null)
bash tests/packaging/deb.sh build-deb/algorytmy_*.deb build-deb/algorytmy-*-Linux.tar.gz
bash tests/packaging/archive.sh build-deb/algorytmy-*-Linux.tar.gz
