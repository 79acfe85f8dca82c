#!/usr/bin/env bash
# CPU that tromblix uses in its window while it waits for a key: on the
# title screen (the cursor blinking) and in play (the player flashing), in
# a window of the size it opens at on a 1920 x 1080 virtual display. Reads
# the process's user and system time (all its threads) from
# /proc/<pid>/stat over some seconds; the X server's own time is printed
# apart. Each run starts the game afresh; after the runs come the median
# and the spread (lowest to highest) of each figure.
#
#   bench/dos_window/idle_cpu.sh [path of tromblix] [seconds, default 20] [runs, default 5]
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/game/tromblix}")
seconds=${2:-20}
runs=${3:-5}
. scripts/xvfb.sh
. scripts/wait.sh
vuk_start_xvfb
export SDL_AUDIODRIVER=dummy
pid=
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT

# Clock ticks (user + system) a process has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure <what>: prints the figure's line, and sets `figure` to the per cent.
figure=
measure() {
    local before after xbefore xafter hz line
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$pid")
    xbefore=$(cpu_ticks "$VUK_XVFB_PID")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    xafter=$(cpu_ticks "$VUK_XVFB_PID")
    line=$(awk -v t=$((after - before)) -v x=$((xafter - xbefore)) -v hz="$hz" -v s="$seconds" \
        -v what="$1" 'BEGIN { printf "%.2f %s: %.2f%% of one core (%d ticks of 1/%d s in %d s; X server %.2f%%)",
        100 * t / hz / s, what, 100 * t / hz / s, t, hz, s, 100 * x / hz / s }')
    figure=${line%% *}
    echo "  ${line#* }"
}

# summary <what> <figure...>: the median and the spread.
summary() {
    local what=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v what="$what" -v n=$# '{ v[NR] = $1 }
        END { m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
              printf "%s: median %.2f%% of one core over %d runs (%.2f%% to %.2f%%)\n", what, m, n, v[1], v[n] }'
}

titles=()
plays=()
for run in $(seq "$runs"); do
    "$game" --window </dev/null >/dev/null 2>&1 &
    pid=$!
    window=$(vuk_wait_window "$pid" '^tromblix$' --onlyvisible) || exit 1
    # Keys go through the X server as typed ones, to the window with the focus.
    xdotool windowfocus --sync "$window"
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    echo "run $run of $runs, window $size"
    sleep 1
    measure "title screen, waiting for a key"
    titles+=("$figure")
    xdotool key space
    sleep 2
    measure "in play, waiting for a move"
    plays+=("$figure")
    xdotool key k
    sleep 4
    xdotool key Escape
    vuk_wait_exit "$pid" tromblix || exit 1
    wait "$pid"
done
summary "title screen" "${titles[@]}"
summary "in play" "${plays[@]}"
