#!/usr/bin/env bash
# Makes the README's picture of a web page: the page in headless Chromium,
# grabbed after its program has drawn for 2 s (keys typed first, if any),
# scaled to 960 pixels across with a small palette. Builds build-web.
#
#   scripts/screenshot-web.sh [--touch] [page [output [width height [key...]]]]
#   default: demo/vukdemo/index.html docs/vukdemo-web.png 1910 1020
# With --touch the page is on a phone of width x height CSS pixels (touch
# emulation, a device pixel ratio of 3), with its on-screen keys, which take
# the keys; the picture is scaled to 480 pixels across.
set -euo pipefail
cd "$(dirname "$0")/.."
touch=()
across=960
if [ "${1:-}" = --touch ]; then
    touch=(--touch)
    across=480
    shift
fi
page=${1:-demo/vukdemo/index.html}
out=${2:-docs/vukdemo-web.png}
width=${3:-1910}
height=${4:-1020}
shift $(($# < 4 ? $# : 4))
. scripts/deps.sh
vuk_install_packages web screenshots
emcmake cmake -S . -B build-web >/dev/null
cmake --build build-web -j "$(nproc)" >/dev/null
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT
/usr/bin/python3 scripts/screenshot_web.py "${touch[@]}" build-web "$page" "$width" "$height" 2 \
    "$shot" "$@"
convert "$shot" -filter box -resize "${across}x" -depth 8 -colors 96 -strip "$out"
echo "wrote $out ($(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes)"
