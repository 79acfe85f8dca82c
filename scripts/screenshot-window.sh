#!/usr/bin/env bash
# Makes docs/tromblix-window.png, tromblix in its window at the picture's
# base size of 640 x 480 a moment into a game, and docs/window-glyphs.png,
# the window's 256 glyphs in every foreground colour on every background
# (keyshow, the DOS test program, with no key typed). Both are grabbed from
# a virtual X display.
#
#   scripts/screenshot-window.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
cmake --build "$build" --target tromblix keyshow >/dev/null
. scripts/screenshot-common.sh
export SDL_AUDIODRIVER=dummy
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT

# shot <program> <output> [key...]: the program's window at 640 x 480, after
# the keys.
shot() {
    local program=$1 out=$2 window
    shift 2
    "$program" --window </dev/null >/dev/null 2>&1 &
    pid=$!
    window=$(vuk_shot_type "$pid" "^$(basename "$program")\$")
    xdotool windowsize --sync "$window" 640 480
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
    sleep 1
    vuk_shot_grab "$window" "$out" 16
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

shot "$build/game/tromblix" docs/tromblix-window.png space d d
shot "$build/tests/dos_window/keyshow" docs/window-glyphs.png
