# The game in a tmux session of its own, for the terminal benchmarks (source
# this file after setting `socket`): tmux_ runs tmux on that socket, and
# wait_for waits up to 10 s for session b's screen to match a regex.
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
# The game's terminal type: tmux's own (tmux-256color), or VUK_BENCH_TERM
# (say linux, for an 8-colour terminal with bold for the bright colours).
term_env=${VUK_BENCH_TERM:+env TERM=$VUK_BENCH_TERM}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

wait_for() {
    for _ in $(seq 200); do
        tmux_ capture-pane -p -t b | grep -Eq -- "$1" && return 0
        sleep 0.05
    done
    echo "error: the game never showed /$1/" >&2
    exit 1
}
