#!/usr/bin/env bash
# The Debian package: a Release build in build-deb/ with Debian's own build
# flags (hardening), the package made by cpack, then checked by
# tests/packaging/deb.sh: lintian, its files, the launcher run from it.
set -euo pipefail
cd "$(dirname "$0")/../.."

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DALGORYTMY_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build build-deb -j"$(nproc)"
rm -f build-deb/algorytmy_*.deb
(cd build-deb && cpack -G DEB > /dev/null)
bash tests/packaging/deb.sh build-deb/algorytmy_*.deb
