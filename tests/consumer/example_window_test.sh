#!/usr/bin/env bash
# Runs a window example in a real window on the X display named by
# DISPLAY, found by its title: it must keep running while keys are typed
# and end with status 0 on Esc. Exit status 77 (skipped) without a display.
#   example_window_test.sh <example> [<title regex> <keys...>]
# (by default the title " SDL Window" and the keys a and b). Every example
# here draws something in yellow from its first frame.
set -euo pipefail
example=$1
title=${2:-'^ SDL Window$'}
if [ $# -gt 2 ]; then
    keys=("${@:3}")
else
    keys=(a b)
fi
. "$(dirname "$0")/../../scripts/wait.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display (DISPLAY is not set): skipped"
    exit 77
fi
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

"$example" &
pid=$!
# Esc closes the example's window on its press, so xdotool gives up on the
# release: it is sent on the way out, or the server would hold Esc down
# into the next test's window.
trap 'kill "$pid" 2>/dev/null || true; xdotool keyup Escape 2>/dev/null || true' EXIT
ended() { # says how the example ended, and fails the test
    local status=0
    wait "$pid" || status=$?
    echo "the example ended $1, with status $status" >&2
    exit 1
}
# The window that SDL first opens is replaced when the renderer is made:
# the example's window is the one with its title that shows its yellow.
window=
drawn() {
    window=$(xdotool search --all --pid "$pid" --name "$title" | tail -1)
    [ -n "$window" ] &&
        [ "$(import -window "$window" miff:- |
            convert - -fill black +opaque 'rgb(255,255,0)' -format '%[fx:maxima>0]' info:)" = 1 ]
}
vuk_wait_until "a window of the example titled $title that shows its yellow" drawn ||
    ended "before it drew"
for k in "${keys[@]}"; do
    xdotool key --window "$window" "$k"
done
kill -0 "$pid" 2>/dev/null || ended "before Esc"
# Esc closes the window on its press: xdotool may then fail on the release.
xdotool key --window "$window" Escape 2>/dev/null || true
status=0
vuk_wait_exit "$pid" "the example, after Esc" || exit 1
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
echo "$(basename "$example"): its window found by its title, ran until Esc, exit status 0"
