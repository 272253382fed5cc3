#!/usr/bin/env bash
# Installs the Debian packages that building and testing need: the union of
# the lists in scripts/packages.d/, or of the lists named (install-deps.sh
# build: only what building the program needs; base: that and the unit
# tests). Does nothing when all are there already.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here"/packages.d/*.txt)
[ $# -gt 0 ] && lists=("${@/#/$here/packages.d/}") && lists=("${lists[@]/%/.txt}")
mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Right after a desktop starts, its own updates may hold dpkg's lock: wait
# for it, up to ten minutes, instead of failing at once.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${wait_for_lock[@]}" update -qq
$sudo apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
