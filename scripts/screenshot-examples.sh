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

scripts/screenshot-dosbox.sh "$build/dos/EXAMPLE.COM" docs/example-dos.png a b

. scripts/screenshot-common.sh
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
"$example" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
window=$(vuk_shot_type "$pid" '^ SDL Window$' a b)
# The cells the example uses: 52 columns and 15 rows of glyphs, whose size
# the refresh takes from the window (the largest whole percentage of 8 x 8
# pixels at which 128 x 64 cells fit).
eval "$(xdotool getwindowgeometry --shell "$window")"
percent=$((WIDTH * 25 / 256 < HEIGHT * 25 / 128 ? WIDTH * 25 / 256 : HEIGHT * 25 / 128))
glyph=$((8 * percent / 100))
vuk_shot_grab "$window" docs/example-sdl.png 32 -crop "$((52 * glyph))x$((15 * glyph))+0+0" +repage
xdotool key Escape
wait "$pid"
