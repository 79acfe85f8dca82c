#!/usr/bin/env bash
# CPU time that the real vukdemo uses per second of running with its default
# frame pacing, on the X display in DISPLAY: user + system time from
# /proc/<pid>/stat over a few seconds, after a second to settle. Esc ends the
# program afterwards. SDL_RENDER_DRIVER, when set, picks the renderer.
#
#   bench/demo/paced_cpu.sh [path of vukdemo [seconds, default 5]]
set -euo pipefail
cd "$(dirname "$0")/../.."
demo=$(realpath "${1:-build/demo/vukdemo}")
seconds=${2:-5}
if [ -z "${DISPLAY:-}" ]; then
    echo "error: no X display (source scripts/xvfb.sh; vuk_start_xvfb)" >&2
    exit 1
fi
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

"$demo" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
find_window() {
    timeout 5 xdotool search --sync --all --pid "$pid" --name '^ SDL Window$' | tail -1
}
find_window >/dev/null
sleep 1

# Clock ticks (user + system) the process has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid")
sleep "$seconds"
after=$(cpu_ticks "$pid")
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    -v r="${SDL_RENDER_DRIVER:-default}" \
    'BEGIN { printf "vukdemo paced, %s renderer: %.1f ms of CPU per second of running, %.1f%% of one core (%d ticks of 1/%d s in %d s)\n", r, 1000 * t / hz / s, 100 * t / hz / s, t, hz, s }'

# Looked up again: the window that SDL first opens may be replaced when the
# renderer is made.
xdotool key --window "$(find_window)" Escape
status=0
wait "$pid" || status=$?
trap - EXIT
echo "vukdemo ended with status $status after Esc"
