#!/usr/bin/env bash
# Builds VUK's Debian packages, libvuk-dev and vuk-games, with CPack's DEB
# generator: a Release build for the prefix /usr (the programs in
# /usr/games) in a folder of its own, then cpack. Prints the packages'
# paths.
#
#   scripts/package-deb.sh [build folder [folder for the packages]]
#
# The build folder defaults to build-deb, the packages' folder to the build
# folder. Installs the Debian packages that the build and cpack need.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vuk_install_packages build package

build=${1:-build-deb}
out=${2:-$build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVUK_INSTALL_GAMESDIR=games -DVUK_BUILD_TESTS=OFF -DVUK_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j "${VUK_JOBS:-$(nproc)}"
rm -f "$out"/libvuk-dev_*.deb "$out"/vuk-games_*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
ls "$out"/libvuk-dev_*.deb "$out"/vuk-games_*.deb
