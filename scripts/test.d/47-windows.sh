#!/usr/bin/env bash
# The Windows side: algorytmy.exe and the test suite cross-built with
# mingw-w64 in build-win/, the suite run under wine through CTest, the
# parity test (piped sessions, the POSIX program of the Debian step's
# build-deb/ against algorytmy.exe), the console test (wine's console in
# tmux), the checker's window there and its class report against the POSIX
# checker's, the tools' messages in Polish and in English against the POSIX
# tools' (the launcher's help against its expected file), then the zip
# unpacked into an empty folder and run there, also read-only and its
# launcher alone, and the MSI installed, upgraded and removed in fresh
# prefixes; then a save killed at sampled moments.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)

export WINEDEBUG=-all
export WINEPREFIX="$PWD/build-win/wine"
# No Mono or Gecko: console programs need neither, and there is no network.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The native program the parity test compares with: the Debian step's.
posix=build-deb/algorytmy
if [ ! -x "$posix" ]; then
  echo "FAIL: $posix is missing: scripts/test.d/45-deb.sh builds it, and runs first"
  exit 1
fi

# The toolchain counts at the first configure only.
toolchain=()
[ -e build-win/CMakeCache.txt ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
cmake -S . -B build-win "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release -DALGORYTMY_WERROR=ON > /dev/null
cmake --build build-win -j"$jobs"
cmake --build build-win --target msi > /dev/null

# wine's first start makes its prefix; a server kept running makes every
# later start quick. Both come before any test, so no test timeout pays
# for them.
mkdir -p "$WINEPREFIX"
wineserver -p > /dev/null 2>&1 || true  # fails when this prefix's server runs already
trap 'wineserver -k 2> /dev/null || true' EXIT
wineboot --init > /dev/null 2>&1

# A booted prefix that is never used itself: each pupil of the MSI test
# starts from a copy of it, a fresh machine without the time of a wineboot.
# Made once, under another name until it is whole.
# boot_prefix FOLDER [USER]: a booted prefix in FOLDER (relative to the
# checkout, or absolute), of USER (by default the one running this).
boot_prefix() {
  local folder=$1 as=()
  [[ $folder == /* ]] || folder=$PWD/$folder
  [ -d "$folder" ] && return 0
  rm -rf "$folder.tmp"
  mkdir -p "$folder.tmp"
  if [ $# -gt 1 ]; then
    chown "$2" "$folder.tmp"
    as=(runuser -u "$2" -- env HOME="$folder.tmp")
  fi
  if ! "${as[@]}" env WINEPREFIX="$folder.tmp" sh -c 'wineboot --init && wineserver -w' \
    > /dev/null 2>&1; then
    echo "FAIL: wine could not make a prefix in $folder${2:+ for $2}"
    return 1
  fi
  mv "$folder.tmp" "$folder"
}
boot_prefix build-win/wine-template
# The read-only zip needs a user for whom the Unix modes hold: as root,
# nobody, in a prefix of nobody's.
readonly_prefix=$WINEPREFIX
if [ "$(id -u)" -eq 0 ]; then
  # Outside the checkout, which nobody may not be able to enter (a clone
  # in a folder of mode 700).
  nobody_root=$(mktemp -d "${TMPDIR:-/tmp}/algorytmy-wine-nobody-XXXXXX")
  chmod 755 "$nobody_root"
  trap 'wineserver -k 2> /dev/null || true; rm -rf "$nobody_root"' EXIT
  boot_prefix "$nobody_root/prefix" nobody
  readonly_prefix=$nobody_root/prefix
fi

ctest --test-dir build-win --output-on-failure -j"$jobs"

bash tests/windows/parity.sh "$posix" build-win/algorytmy.exe data
bash tests/windows/console.sh build-win/algorytmy.exe
bash tests/windows/check_window.sh build-win/tools/algorytmy-check.exe
bash tests/windows/report.sh build-deb/tools/algorytmy-check build-win/tools/algorytmy-check.exe data
bash tests/windows/messages.sh build-deb/tools/algorytmy-check build-win/tools/algorytmy-check.exe \
  build-deb/launcher/algorytmy build-win/launcher/algorytmy.exe

# The zip unpacked into an empty folder and used as a learner would:
# start, open an algorithm, mark it, type it, leave.
(cd build-win && cpack -G ZIP > /dev/null)
bash tests/packaging/archive.sh build-win/algorytmy-*-win64.zip wine
start=$SECONDS
bash tests/windows/zip.sh build-win/algorytmy-*-win64.zip "$readonly_prefix"
echo "zip.sh: $((SECONDS - start)) s"
start=$SECONDS
bash tests/windows/msi.sh build-win/algorytmy-*-win64.msi build-win/wine-template
echo "msi.sh: $((SECONDS - start)) s"
start=$SECONDS
bash tests/windows/save_kill.sh build-win/algorytmy.exe build-win/wine-template
echo "save_kill.sh: $((SECONDS - start)) s"
