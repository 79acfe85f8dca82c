#!/usr/bin/env bash
# CPU that tromblix uses in a terminal while it waits for a key: on the
# title screen, and in play while the player flashes. Runs the game in a
# tmux window of its own and reads its user and system time from
# /proc/<pid>/stat over a few seconds.
#
#   [VUK_BENCH_TERM=<TERM>] bench/term/idle_cpu.sh [path of tromblix] [seconds, default 5]
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/game/tromblix}")
seconds=${2:-5}
socket="vukidle-$$"
. bench/term/tmux_game.sh
trap 'tmux_ kill-server 2>/dev/null' EXIT

# Clock ticks (user + system) the process has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() { # measure <pid> <what>
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$1")
    sleep "$seconds"
    after=$(cpu_ticks "$1")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v what="$2" \
        'BEGIN { printf "%s: %.2f%% of one core (%d ticks of 1/%d s in %d s)\n", what, 100 * t / hz / s, t, hz, s }'
}

tmux_ new-session -d -s b -x 80 -y 30 "exec $term_env '$game'"
pid=$(tmux_ display -p -t b '#{pane_pid}')
wait_for "^HIT SPACE"
sleep 0.5
measure "$pid" "title screen, waiting for a key"
tmux_ send-keys -t b Space
wait_for "^0 DY:2 FR:1 LV:1"
sleep 0.5
measure "$pid" "in play, waiting for a move"
