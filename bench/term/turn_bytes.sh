#!/usr/bin/env bash
# Bytes that tromblix sends to the terminal: drawing the title screen, a new
# level, and then for single moves (the player's two cells, falling mines,
# the status line). The game runs in a tmux window of its own, and
# pipe-pane records what it writes.
#
#   [VUK_BENCH_TERM=<TERM>] bench/term/turn_bytes.sh [path of tromblix]
#
# The first move of a game drops no mines; the later ones do.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/game/tromblix}")
socket="vukbytes-$$"
out=$(mktemp)
. bench/term/tmux_game.sh
trap 'tmux_ kill-server 2>/dev/null; rm -f "$out"' EXIT

record() { # record <what> <keys...>: bytes written in the second after the keys
    : >"$out"
    tmux_ pipe-pane -o -t b "cat >>'$out'"
    local what=$1
    shift
    if [ $# -gt 0 ]; then tmux_ send-keys -t b "$@"; fi
    sleep 1
    tmux_ pipe-pane -t b
    sleep 0.1
    echo "$what: $(wc -c <"$out") bytes"
}

tmux_ new-session -d -s b -x 80 -y 30 "sleep 0.5; exec $term_env '$game'"
record "title screen"
wait_for "^HIT SPACE"
record "a new game (whole board)" Space
wait_for "^0 DY:2 FR:1 LV:1"
sleep 1
record "one second of waiting (the player flashes)"
for move in d d a; do
    record "one move ($move) and a second of waiting" "$move"
done
