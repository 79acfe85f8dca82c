#!/usr/bin/env bash
# Makes the pictures of the two examples after "a" and "b" were typed:
# docs/example-sdl.png, the window example on a virtual X display (Xvfb),
# cut to the cells it uses, and docs/example-dos.png, EXAMPLE.COM in DOSBox.
# Both programs end afterwards.
#
#   scripts/screenshot-examples.sh [build dir, default build]
#
# The build folder is one of VUK's own, configured with the examples (the
# default); the examples are built in it if they are not.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vuk_example_sdl vuk_example_dos >/dev/null
example=$(realpath "$build/examples/vuk_example_sdl")

. scripts/deps.sh
vuk_install_packages screenshots
scripts/screenshot-dosbox.sh "$build/dos/EXAMPLE.COM" docs/example-dos.png a b

. scripts/xvfb.sh
vuk_start_xvfb
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
"$example" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
# The window that SDL first opens may be replaced when the renderer is made,
# so it is looked up afresh for every use.
find_window() {
    local window
    window=$(timeout 5 xdotool search --sync --all --pid "$pid" --name '^ SDL Window$' | tail -1)
    if [ -z "$window" ]; then
        echo "error: no window of the example" >&2
        exit 1
    fi
    echo "$window"
}
find_window >/dev/null
sleep 2
for key in a b; do
    xdotool key --window "$(find_window)" "$key"
    sleep 0.3
done
sleep 0.5
window=$(find_window)
shot=$(mktemp --suffix=.ppm)
import -window "$window" -depth 8 "ppm:$shot"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool key --window "$window" Escape
wait "$pid"
# The cells the example uses: 52 columns and 15 rows of glyphs, whose size
# the refresh takes from the window (the largest whole percentage of 8 x 8
# pixels at which 128 x 64 cells fit).
percent=$((WIDTH * 25 / 256 < HEIGHT * 25 / 128 ? WIDTH * 25 / 256 : HEIGHT * 25 / 128))
glyph=$((8 * percent / 100))
convert "$shot" -crop "$((52 * glyph))x$((15 * glyph))+0+0" +repage -depth 8 -colors 32 -strip \
    docs/example-sdl.png
rm -f "$shot"
echo "wrote docs/example-sdl.png ($(identify -format '%w x %h' docs/example-sdl.png)," \
     "$(stat -c %s docs/example-sdl.png) bytes)"
