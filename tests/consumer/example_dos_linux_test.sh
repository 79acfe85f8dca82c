#!/usr/bin/env bash
# Runs the Linux build of the DOS example, built from the installed package,
# as a user starts it, with no option: in a terminal (tmux), or under the X
# display named by DISPLAY with no terminal, where it opens its window. It
# must show the example's screen, count the keys "a" and "b" as EXAMPLE.COM
# does, and end with status 0 on Esc. Exit status 77 (skipped) without tmux,
# or without a display for the window.
#   example_dos_linux_test.sh terminal <vuk_example_dos_linux>
#   example_dos_linux_test.sh window <vuk_example_dos_linux> <window_cells>
set -uo pipefail
mode=$1 example=$2 cells=${3:-}
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
name=$(basename "$example")
. "$(dirname "$0")/../../scripts/wait.sh"

# What both front ends must show, as lines of the screen's text (the same
# lines the .COM's run is checked for), after the keys "a" and "b".
wanted=(
    '^ VUK example: the DOS build *$'
    '^ 40 x 25 cells, 16 colours: *$'
    '^ 0 1 2 3 4 5 6 7 8 9 A B C D E F *$'
    '^ Keys pressed:  2 *$'
    '^ Last key code: 98 *$'
    '^ BIOS ticks: +[0-9]+ *$'
    '^ Type any key; Esc ends\. *$'
)
missing() { # <screen text>: the first wanted line it lacks
    local line
    for line in "${wanted[@]}"; do
        grep -Eq -- "$line" <<<"$1" || { echo "$line"; return 0; }
    done
    return 1
}

case "$mode" in
terminal)
    command -v tmux >/dev/null || { echo "no tmux: skipped"; exit 77; }
    tmux="tmux -L vukexample-$$ -f /dev/null"
    trap '$tmux kill-server 2>/dev/null' EXIT
    $tmux new-session -d -s t -x 80 -y 30 \
        "env LANG=C.UTF-8 '$example'; echo EXIT=\$?; sleep 60"
    pane() { $tmux capture-pane -p -t t; }
    shows() { pane | grep -q -- "$1"; }
    vuk_wait_until "the example's screen in tmux" shows 'Type any key' || { pane >&2; exit 1; }
    $tmux send-keys -t t a b
    start=$(vuk_wait_now)
    while :; do
        screen=$(pane)
        lack=$(missing "$screen") || break
        vuk_wait_over "$start" && break
        sleep 0.1
    done
    if [ -n "${lack:-}" ]; then
        echo "the terminal does not show /$lack/:" >&2
        pane >&2
        exit 1
    fi
    echo "$screen" | head -25
    $tmux send-keys -t t Escape
    vuk_wait_until "the example to end on Esc in tmux" shows '^EXIT=' || { pane >&2; exit 1; }
    status=$(pane | sed -n 's/^EXIT=//p')
    [ "$status" = 0 ] || { echo "the example's exit status on Esc: '${status}', not 0" >&2; exit 1; }
    echo "$name in a terminal: the screen and status 0 on Esc"
    ;;
window)
    if [ -z "${DISPLAY:-}" ]; then
        echo "no X display (DISPLAY is not set): skipped"
        exit 77
    fi
    "$example" </dev/null >/dev/null &
    pid=$!
    trap 'kill "$pid" 2>/dev/null' EXIT
    window=$(vuk_wait_window "$pid" "^$name\$" --onlyvisible) || exit 1
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 a b
    # The colours, cell by cell, of row 4: a block in each of the 16.
    swatches="0$(printf '%X0' $(seq 0 15))0000000"
    start=$(vuk_wait_now)
    while :; do
        screen=$("$cells" "$window")
        lack=$(missing "$screen")
        if [ -z "$lack" ] && [ "$(sed -n 30p <<<"$screen")" != "$swatches" ]; then
            lack="row 4 in the colours $swatches"
        fi
        [ -z "$lack" ] && break
        vuk_wait_over "$start" && break
        sleep 0.1
    done
    if [ -n "$lack" ]; then
        echo "the window does not show /$lack/:" >&2
        echo "$screen" >&2
        exit 1
    fi
    echo "$screen" | head -25
    # The example closes its window on Esc's press, so xdotool may give up
    # on the release: it is sent on the way out, or the server would hold
    # Esc down into the next test's window.
    trap 'kill "$pid" 2>/dev/null; xdotool keyup Escape 2>/dev/null' EXIT
    xdotool key Escape
    vuk_wait_exit "$pid" "the example, after Esc" || exit 1
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { echo "the example's exit status on Esc: $status, not 0" >&2; exit 1; }
    echo "$name in a window: the screen, its colours and status 0 on Esc"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
