#!/usr/bin/env bash
# The real vukdemo with its default frame pacing, on the backend that the
# environment selects (SDL_VIDEODRIVER, SDL_RENDER_DRIVER,
# SDL_FRAMEBUFFER_ACCELERATION; X11 needs DISPLAY): the CPU time it uses
# from its 11th to its 21st second (user + system, from /proc/<pid>/stat),
# and the X server's in the same ten seconds when VUK_XSERVER_PID names the
# server's process, the report line it shows then (its second: the frames
# of a whole ten seconds, read off a grab of the window), and its peak
# resident memory.
# Esc ends it (on the dummy driver, which shows nothing, SIGTERM does).
# The last line, "row ...", holds the figures for bench/demo/run.sh.
#
#   bench/demo/paced.sh [path of vukdemo [path of read_row]]
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/wait.sh
demo=$(realpath "${1:-build-bench/demo/vukdemo}")
read_row=$(realpath "${2:-build-bench/bench/demo/read_row}")
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
dummy=0
[ "${SDL_VIDEODRIVER:-}" = dummy ] && dummy=1
if [ $dummy = 0 ] && [ -z "${DISPLAY:-}" ]; then
    echo "error: no X display (source scripts/xvfb.sh; vuk_start_xvfb)" >&2
    exit 1
fi

start=$(date +%s.%N)
"$demo" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Looked up afresh each time: the window that SDL first opens may be
# replaced when the renderer is made.
find_window() { vuk_wait_window "$pid" '^ SDL Window$' || exit 1; }
[ $dummy = 1 ] || find_window >/dev/null
until_second() { sleep "$(awk -v s="$start" -v t="$1" -v now="$(date +%s.%N)" 'BEGIN { d = s + t - now; print (d > 0 ? d : 0) }')"; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The server's, where there is one to count: "-" otherwise.
server=${VUK_XSERVER_PID:-}
[ $dummy = 1 ] && server=""
server_ticks() { if [ -n "$server" ]; then cpu_ticks "$server"; else echo -; fi; }
hz=$(getconf CLK_TCK)
until_second 11
before=$(cpu_ticks "$pid")
server_before=$(server_ticks)
until_second 21
after=$(cpu_ticks "$pid")
server_after=$(server_ticks)
until_second 21.5
report="(none shown)"
if [ $dummy = 0 ]; then
    window=$(find_window)
    read -r w h < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, a, "x"); print a[1], a[2] }')
    shot=$(mktemp)
    import -window "$window" -depth 8 "rgb:$shot"
    report=$("$read_row" "$shot" "$w" "$h" 0 | sed 's/ *$//')
    rm -f "$shot"
fi
rss=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
status=0
if [ $dummy = 0 ]; then
    xdotool key --window "$(find_window)" Escape
    wait "$pid" || status=$?
else
    kill "$pid"
    wait "$pid" || status=$?
    [ $status = 143 ] && status=TERM # as asked: the dummy driver takes no keys
fi
trap - EXIT
percent() { awk -v t=$(($2 - $1)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }'; }
cpu=$(percent "$before" "$after")
server_cpu=-
[ -n "$server" ] && server_cpu=$(percent "$server_before" "$server_after")
echo "vukdemo paced: ${cpu}% of one core from second 11 to 21 (X server ${server_cpu}%), report \"$report\", peak RSS $((rss / 1024)).$((rss % 1024 * 10 / 1024)) MB, status $status"
frames=$(echo "$report" | sed -n 's/.*FRAME\/10SEC:\([0-9]*\).*/\1/p')
echo "row $cpu ${frames:--} $rss $status $server_cpu"
