#!/usr/bin/env bash
# Makes docs/vukdemo.png: the running vukdemo in its 1910 x 1020 window on a
# virtual 1920 x 1080 display, grabbed from the X server and scaled down to
# 960 pixels across. Esc ends the program afterwards.
#
#   scripts/screenshot-demo.sh [path of vukdemo [output, default docs/vukdemo.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
demo=$(realpath "${1:-build/demo/vukdemo}")
out=${2:-docs/vukdemo.png}
. scripts/xvfb.sh
. scripts/wait.sh
vuk_start_xvfb
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

"$demo" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
vuk_wait_window "$pid" '^ SDL Window$' >/dev/null || exit 1
# Let the plasma run for a moment. The window is looked up again after it:
# the one that SDL first opens may be replaced when the renderer is made.
sleep 2
window=$(vuk_wait_window "$pid" '^ SDL Window$') || exit 1
shot=$(mktemp --suffix=.ppm)
import -window "$window" -depth 8 "ppm:$shot"
xdotool key --window "$window" Escape
wait "$pid"
# A box filter (plain averages of neighbouring pixels), 8 bits a channel and a
# small palette keep the picture small.
convert "$shot" -filter box -resize 960x -depth 8 -colors 96 -strip "$out"
rm -f "$shot"
echo "wrote $out ($(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes)"
