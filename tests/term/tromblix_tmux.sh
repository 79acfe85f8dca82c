#!/usr/bin/env bash
# tromblix played in a real terminal: a tmux window of 80 x 30 on a tmux
# server of its own, keys sent with send-keys, the screen read back with
# capture-pane. Checks the title screen, a game start, "K" back to the title,
# Esc leaving a restored terminal with status 0, the terminal restored after
# signals and Ctrl-C, the wait for a terminal that is too small, and the
# refusal to run without a terminal.
#
#   tromblix_tmux.sh <path of tromblix>
set -uo pipefail

game=$(realpath "$1")
socket="vukterm-$$"
work=$(mktemp -d)
failures=0
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    tmux_ capture-pane -p -t t 2>/dev/null
    echo "--------------"
    failures=$((failures + 1))
}

screen() { tmux_ capture-pane -p -t t; }

# Waits up to $2 seconds (default 10) for the screen to match the regex $1.
wait_for() {
    local pattern=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        if screen | grep -Eq -- "$pattern"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

expect() { # expect <regex> <what> [seconds]
    wait_for "$1" "${3:-10}" || fail "$2: no match for /$1/"
}

# alternate_on is 1 while the program's alternate screen is up; cursor_flag
# is 0 while the cursor is hidden.
pane() { tmux_ display -p -t t "#{$1}"; }

expect_restored() { # after the program has ended
    [ "$(pane alternate_on)" = 0 ] || fail "$1: still on the alternate screen"
    [ "$(pane cursor_flag)" = 1 ] || fail "$1: cursor still hidden"
    expect "^MODE=same" "$1: terminal mode restored"
}

# The game's process: the child of the shell that runs it.
game_pid() { pgrep -P "$(pgrep -P "$(pane pane_pid)")" -x "$(basename "$game")"; }

# One run of the game by a script in the window's shell (a script, since an
# interactive shell drops the rest of a command line after a SIGINT); the
# script prints the exit status and whether the terminal mode is as before.
cat >"$work/run.sh" <<END
s=\$(stty -g)
'$game'
echo EXIT=\$?
[ "\$(stty -g)" = "\$s" ] && echo MODE=same || echo MODE=changed
END
launch() {
    tmux_ send-keys -t t -l "clear; bash $work/run.sh"
    tmux_ send-keys -t t Enter
}

tmux_ new-session -d -s t -x 80 -y 30 "env PS1='$ ' bash --norc --noprofile"
tmux_ set-option -t t status off >/dev/null

# --- title screen, a game, K, Esc -----------------------------------------
launch
expect "^TROMBLIX 1\.06" "title line"
expect "^HI:0" "high score on the title"
expect "^HIT SPACE" "title prompt"
[ "$(pane alternate_on)" = 1 ] || fail "title: not on the alternate screen"
[ "$(pane cursor_flag)" = 0 ] || fail "title: cursor shown"

tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "status line of a new game"
expect "^\+-{38}\+$" "top wall"
screen | sed -n 13p | grep -q '^!.\{19\}[*+]' || fail "player at row 12, column 20"
# Colours: corners cyan (3), walls green (2), as ANSI 36 and 32.
tmux_ capture-pane -p -e -t t | sed -n 2p | grep -q $'\e\\[36m+\e\\[32m-' ||
    fail "wall colours"

# Right arrow (77) is no move key: nothing changes; "d" is a move, so the
# freeze count drops to 0.
tmux_ send-keys -t t Right
sleep 0.3
screen | grep -q "^0 DY:2 FR:1 LV:1" || fail "an arrow key with no meaning changed the status"
tmux_ send-keys -t t d
expect "^0 DY:2 FR:0 LV:1" "a move"

tmux_ send-keys -t t k
expect "^HIT SPACE" "K back to the title" 10
expect "^HI:0" "high score after the game"

tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc on the title ends with status 0"
expect_restored "Esc"
screen | grep -q "TROMBLIX" && fail "Esc: the game's screen is still shown"

# --- the arrows as DOS two-byte keys: Left is 75, which the game takes as K
launch
expect "^HIT SPACE" "title again"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "second game"
tmux_ send-keys -t t Left
expect "^HIT SPACE" "Left arrow ends the game like K" 10
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "second Esc"

# --- signals mid-game and Ctrl-C --------------------------------------------
for sig in TERM HUP INT SEGV ABRT; do
    launch
    expect "^HIT SPACE" "title before SIG$sig"
    tmux_ send-keys -t t Space
    expect "^0 DY:2 FR:1 LV:1" "game before SIG$sig"
    pid=$(game_pid)
    if [ -z "$pid" ]; then
        fail "SIG$sig: no game process"
        continue
    fi
    kill -s "$sig" "$pid"
    expect "^EXIT=$((128 + $(kill -l "$sig")))$" "status after SIG$sig"
    expect_restored "SIG$sig"
done

launch
expect "^HIT SPACE" "title before Ctrl-C"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "game before Ctrl-C"
tmux_ send-keys -t t C-c
expect "^EXIT=130$" "Ctrl-C ends with SIGINT's status"
expect_restored "Ctrl-C"

# --- a terminal that is too small -------------------------------------------
tmux_ resize-window -t t -x 36 -y 20
sleep 0.2
launch
expect "^Terminal too small: 36 x 20\.$" "too-small message"
expect "^The game needs 40 x 25\.$" "too-small message"
screen | grep -q "HIT SPACE" && fail "the game went on in a small terminal"
tmux_ resize-window -t t -x 80 -y 30
expect "^HIT SPACE" "the game goes on once the terminal is large enough"
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc after the resize"
expect_restored "after the resize"

# --- sound: SDL's disk audio driver records what the speaker plays ----------
# A new level starts with ten random tones: a square wave of +-3000.
sed "s|^'|SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw '|" "$work/run.sh" >"$work/sound.sh"
tmux_ send-keys -t t -l "clear; bash $work/sound.sh"
tmux_ send-keys -t t Enter
expect "^HIT SPACE" "title with sound"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "game with sound"
sleep 1
tmux_ send-keys -t t k
expect "^HIT SPACE" "title after the game with sound"
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc after the game with sound"
if [ -s "$work/audio.raw" ]; then
    levels=$(od -An -v -td2 -w2 "$work/audio.raw" | sort -nu | xargs)
    [ "$levels" = "-3000 0 3000" ] || fail "sound: sample values $levels, not -3000 0 3000"
else
    fail "sound: nothing recorded"
fi

# --- --terminal with no terminal --------------------------------------------
"$game" --terminal </dev/null >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 2 ] || fail "without a terminal: status $status, not 2"
grep -q "must be a terminal" "$work/err" || fail "without a terminal: no message ($(cat "$work/err"))"
[ -s "$work/out" ] && fail "without a terminal: wrote to standard output"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all terminal checks passed"
