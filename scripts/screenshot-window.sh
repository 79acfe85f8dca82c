#!/usr/bin/env bash
# Makes docs/tromblix-window.png, tromblix in its window at the picture's
# base size of 640 x 480 a moment into a game, and docs/window-glyphs.png,
# the window's 256 glyphs in every foreground colour on every background
# (keyshow, the DOS test program, with no key typed). Both are grabbed from
# a virtual X display.
#
#   scripts/screenshot-window.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
. scripts/xvfb.sh
vuk_start_xvfb
export SDL_AUDIODRIVER=dummy
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT

# shot <program> <output> <keys...>: the program's window at 640 x 480,
# after the keys.
shot() {
    local program=$1 out=$2 window raw
    shift 2
    "$program" --window </dev/null >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "^$(basename "$program")\$" | tail -1)
    if [ -z "$window" ]; then
        echo "error: no window of $program" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$window" windowsize --sync "$window" 640 480
    if [ $# -gt 0 ]; then
        xdotool key --delay 100 "$@"
    fi
    sleep 1.5
    raw=$(mktemp --suffix=.ppm)
    import -window "$window" -depth 8 "ppm:$raw"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    convert "$raw" -depth 8 -colors 16 -strip "$out"
    rm -f "$raw"
    echo "wrote $out ($(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes)"
}

shot "$build/game/tromblix" docs/tromblix-window.png space d d
shot "$build/tests/dos_window/keyshow" docs/window-glyphs.png
