#!/usr/bin/env bash
# CPU that tromblix uses in its window while it waits for a key: on the
# title screen (the cursor blinking) and in play (the player flashing), in
# a window of the size it opens at on a 1920 x 1080 virtual display. Reads
# the process's user and system time from /proc/<pid>/stat over a few
# seconds; the X server's own time is printed apart.
#
#   bench/dos_window/idle_cpu.sh [path of tromblix] [seconds, default 5]
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/game/tromblix}")
seconds=${2:-5}
. scripts/xvfb.sh
. scripts/wait.sh
vuk_start_xvfb
export SDL_AUDIODRIVER=dummy

"$game" --window </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
window=$(vuk_wait_window "$pid" '^tromblix$' --onlyvisible) || exit 1
# Keys go through the X server as typed ones, to the window with the focus.
xdotool windowfocus --sync "$window"

# Clock ticks (user + system) a process has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() { # measure <what>
    local before after xbefore xafter hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$pid")
    xbefore=$(cpu_ticks "$VUK_XVFB_PID")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    xafter=$(cpu_ticks "$VUK_XVFB_PID")
    awk -v t=$((after - before)) -v x=$((xafter - xbefore)) -v hz="$hz" -v s="$seconds" \
        -v what="$1" 'BEGIN { printf "%s: %.2f%% of one core (%d ticks of 1/%d s in %d s; X server %.2f%%)\n",
        what, 100 * t / hz / s, t, hz, s, 100 * x / hz / s }'
}

size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
echo "window $size"
sleep 1
measure "title screen, waiting for a key"
xdotool key space
sleep 2
measure "in play, waiting for a move"
xdotool key k
sleep 4
xdotool key Escape
wait "$pid"
