#!/usr/bin/env bash
# Runs a window example in a real window on the X display named by
# DISPLAY, found by its title: it must keep running while keys are typed
# and end with status 0 on Esc. Exit status 77 (skipped) without a display.
#   example_window_test.sh <example> [<title regex> <keys...>]
# (by default the title " SDL Window" and the keys a and b)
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
# The window that SDL first opens may be replaced when the renderer is made,
# so it is looked up afresh for each key, and once more when it was gone
# before the key reached it (xdotool fails on the X error, and nothing was
# delivered).
ended() { # says how the example ended, and fails the test
    local status=0
    wait "$pid" || status=$?
    echo "the example ended $1, with status $status" >&2
    exit 1
}
key() {
    local window try
    for try in 1 2 3 4 5; do
        window=$(vuk_wait_window "$pid" "$title") || ended "before the key $1"
        xdotool key --window "$window" "$1" 2>/dev/null && return 0
        # A window that closed on Esc fails the release, not the key: the
        # example is then on its way out.
        if [ "$1" = Escape ]; then
            for _ in $(seq 20); do
                kill -0 "$pid" 2>/dev/null || return 0
                sleep 0.1
            done
        fi
        sleep 0.2
    done
    echo "no window of $example took the key $1 in 5 tries" >&2
    exit 1
}
sleep 1
for k in "${keys[@]}"; do
    key "$k"
done
sleep 0.5
kill -0 "$pid" 2>/dev/null || ended "before Esc"
key Escape
status=0
vuk_wait_exit "$pid" "the example, after Esc" || exit 1
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
echo "$(basename "$example"): its window found by its title, ran until Esc, exit status 0"
