#!/usr/bin/env bash
# tromblix played in a real terminal: a tmux window of 80 x 30 on a tmux
# server of its own, keys sent with send-keys, the screen read back with
# capture-pane. Checks the title screen, a game start, "K" back to the title,
# Esc leaving a restored terminal with status 0, the terminal restored after
# every signal that ends the program and after Ctrl-C, Ctrl-Z and fg, a
# clean screen on leaving terminal types without an alternate screen, the
# wait for a terminal that is too small (down to 1 x 1), the black border
# in a larger one, K at once after a long paste, and the refusal of a
# terminal without cursor addressing and of no terminal.
#
#   tromblix_tmux.sh <path of tromblix>
set -uo pipefail

game=$(realpath "$1")
socket="vukterm-$$"
work=$(mktemp -d)
failures=0
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
view_() { tmux -L "$socket-view" -f /dev/null "$@"; }
cleanup() {
    view_ kill-server 2>/dev/null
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

# until_true <command...>: true once the command succeeds, up to the deadline.
until_true() {
    local i
    for ((i = 0; i < ${VUK_WAIT_SECONDS:-30} * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# Waits up to $2 seconds (default: the deadline of every wait,
# VUK_WAIT_SECONDS or 30) for the screen to match the regex $1.
wait_for() {
    local pattern=$1 limit=${2:-${VUK_WAIT_SECONDS:-30}} i
    for ((i = 0; i < limit * 20; i++)); do
        if screen | grep -Eq -- "$pattern"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

expect() { # expect <regex> <what> [seconds]
    wait_for "$1" "${3:-}" || fail "$2: no match for /$1/"
}

# alternate_on is 1 while the program's alternate screen is up; cursor_flag
# is 0 while the cursor is hidden.
pane() { tmux_ display -p -t t "#{$1}"; }

expect_restored() { # after the program has ended
    [ "$(pane alternate_on)" = 0 ] || fail "$1: still on the alternate screen"
    [ "$(pane cursor_flag)" = 1 ] || fail "$1: cursor still hidden"
    expect "^MODE=same" "$1: terminal mode restored"
}

# Waits up to the deadline for the screen, trailing empty lines left out,
# to be exactly $2.
expect_screen() { # expect_screen <what> <text>
    local i
    for ((i = 0; i < ${VUK_WAIT_SECONDS:-30} * 20; i++)); do
        [ "$(screen)" = "$2" ] && return 0
        sleep 0.05
    done
    fail "$1: the screen is not"$'\n'"$2"
}

# The game's process: the child of the shell that runs it.
game_pid() { pgrep -P "$(pgrep -P "$(pane pane_pid)")" -x "$(basename "$game")" 2>/dev/null; }

# One run of the game by a script in the window's shell (a script, since an
# interactive shell drops the rest of a command line after a SIGINT); the
# script prints the exit status and whether the terminal mode is as before.
cat >"$work/run.sh" <<END
ulimit -c 0
s=\$(stty -g)
'$game'
echo EXIT=\$?
[ "\$(stty -g)" = "\$s" ] && echo MODE=same || echo MODE=changed
END
# A game left running by a failed check is ended first, so that one
# failure does not take the checks after it along.
launch() {
    local pid
    pid=$(game_pid)
    if [ -n "$pid" ]; then
        kill -s TERM "$pid"
        wait_for "^MODE=" 5 || true
    fi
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
expect "^HIT SPACE" "K back to the title"
expect "^HI:0" "high score after the game"

tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc on the title ends with status 0"
expect_restored "Esc"
screen | grep -q "TROMBLIX" && fail "Esc: the game's screen is still shown"

# --- terminal types without an alternate screen -----------------------------
# The Linux console and a VT100 have none: leaving clears the screen and
# leaves the cursor on the last line, so the shell's output comes below a
# clean screen.
sed "s|^'|TERM=\$1 '|" "$work/run.sh" >"$work/run_type.sh"
for type in linux vt100; do
    tmux_ send-keys -t t -l "clear; bash $work/run_type.sh $type"
    tmux_ send-keys -t t Enter
    expect "^HIT SPACE" "title as $type"
    [ "$(pane alternate_on)" = 0 ] || fail "$type: on an alternate screen it does not have"
    tmux_ send-keys -t t Escape
    expect "^EXIT=0$" "Esc as $type"
    expect_restored "Esc as $type"
    screen | grep -qE "TROMBLIX|HIT SPACE|HI:" && fail "$type: the game's screen is left"
    line=$(screen | grep -n '^EXIT=0$' | cut -d: -f1)
    [ "${line:-0}" -ge 28 ] || fail "$type: the shell's output starts at line ${line:-?}, not the last"
done

# --- the arrows as DOS two-byte keys: Left is 75, which the game takes as K
launch
expect "^HIT SPACE" "title again"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "second game"
tmux_ send-keys -t t Left
expect "^HIT SPACE" "Left arrow ends the game like K"
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "second Esc"

# --- signals mid-game and Ctrl-C --------------------------------------------
# end_by <signal> [in-game]: a run ended by the signal, on the title screen
# or in a game, must end with the signal's status and the terminal restored.
end_by() {
    local sig=$1 pid
    launch
    expect "^HIT SPACE" "title before SIG$sig"
    if [ -n "${2:-}" ]; then
        tmux_ send-keys -t t Space
        expect "^0 DY:2 FR:1 LV:1" "game before SIG$sig"
    fi
    pid=$(game_pid)
    if [ -z "$pid" ]; then
        fail "SIG$sig: no game process"
        return
    fi
    kill -s "$sig" "$pid"
    expect "^EXIT=$((128 + $(kill -l "$sig")))$" "status after SIG$sig"
    expect_restored "SIG$sig"
}
for sig in TERM HUP INT SEGV ABRT; do
    end_by "$sig" in-game
done

launch
expect "^HIT SPACE" "title before Ctrl-C"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "game before Ctrl-C"
tmux_ send-keys -t t C-c
expect "^EXIT=130$" "Ctrl-C ends with SIGINT's status"
expect_restored "Ctrl-C"

# --- every other signal whose default action ends a program ----------------
for sig in QUIT USR1 USR2 ALRM PIPE XCPU XFSZ VTALRM PROF IO SYS TRAP RTMIN RTMAX; do
    end_by "$sig"
done

# --- Ctrl-Z, then fg ----------------------------------------------------------
# The script has job control of its own (set -m): it sees the stop, says
# whether the terminal's mode is back while the game is stopped, waits for
# a line and brings the game back with fg.
cat >"$work/stop.sh" <<END
set -m
s=\$(stty -g)
'$game'
echo STOPPED=\$?
[ "\$(stty -g)" = "\$s" ] && echo STOPPED_MODE=same || echo STOPPED_MODE=changed
read -r _
fg >/dev/null
echo EXIT=\$?
[ "\$(stty -g)" = "\$s" ] && echo MODE=same || echo MODE=changed
END
tmux_ send-keys -t t -l "clear; bash $work/stop.sh"
tmux_ send-keys -t t Enter
expect "^HIT SPACE" "title before Ctrl-Z"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "game before Ctrl-Z"
tmux_ send-keys -t t d
expect "^0 DY:2 FR:0 LV:1" "a move before Ctrl-Z"
sleep 0.3
# The player flashes between "*" and "+", as do the wall's corners.
before=$(screen | tr '*+' '@@')
tmux_ send-keys -t t C-z
expect "^STOPPED=148$" "Ctrl-Z stops the game (SIGTSTP)"
expect "^STOPPED_MODE=same$" "Ctrl-Z: the terminal's mode while stopped"
[ "$(pane alternate_on)" = 0 ] || fail "Ctrl-Z: still on the alternate screen"
[ "$(pane cursor_flag)" = 1 ] || fail "Ctrl-Z: cursor still hidden"
screen | grep -q "DY:2" && fail "Ctrl-Z: the game's screen is still shown"
tmux_ send-keys -t t Enter
expect "^0 DY:2 FR:0 LV:1" "fg brings the game back"
drawn_as_before() { [ "$(screen | tr '*+' '@@')" = "$before" ]; }
until_true drawn_as_before || fail "fg: the screen is not drawn as it was"
[ "$(pane alternate_on)" = 1 ] || fail "fg: not on the alternate screen"
[ "$(pane cursor_flag)" = 0 ] || fail "fg: cursor shown"
# A shell may set its own mode on the terminal just after fg (bash does,
# now and then, after the game has gone on): the game takes raw mode back,
# and its reads never wait for a line.
stty -F "$(pane pane_tty)" sane
raw_again() { stty -F "$(pane pane_tty)" -a | grep -q -- '-icanon'; }
until_true raw_again || fail "the game did not take raw mode back after the shell's"
tmux_ send-keys -t t k
expect "^HIT SPACE" "K after fg and a mode set by the shell"
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc after fg"
expect_restored "Esc after fg"

# --- a long paste: at most 15 keys wait, so K still ends the game at once ---
# "r" is no key of the game: each one takes its turn of one tick (55 ms), so
# with every key kept, 5000 of them would hold K back for over four minutes.
# With 15 kept, they are taken within a second of the paste. (A key that
# comes while 15 wait is dropped, as on the PC, so K follows that second.)
head -c 5000 /dev/zero | tr '\0' r >"$work/paste"
launch
expect "^HIT SPACE" "title before the paste"
tmux_ send-keys -t t Space
expect "^0 DY:2 FR:1 LV:1" "game before the paste"
sleep 1 # the new level's crackle, ten ticks without reading keys
tmux_ load-buffer -b paste "$work/paste"
tmux_ paste-buffer -d -b paste -t t
sleep 1.2
tmux_ send-keys -t t k
# The game ends, pauses for 55 ticks (3 s) and shows the title.
expect "^HIT SPACE" "K after a paste of 5000 keys" 6
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc after the paste"

# --- a larger terminal: the screen at the top left, black around it --------
# What the terminal shows, colours included, is read through a client of
# this window run inside a window of a second tmux server.
launch
expect "^HIT SPACE" "title in the larger terminal"
view_ new-session -d -s v -x 80 -y 30 "TERM=screen TMUX= tmux -L $socket -f /dev/null attach -t t"
view_ set-option -t v status off >/dev/null
viewed() { view_ capture-pane -p -t v | head -1 | grep -q '^TROMBLIX 1\.06'; }
until_true viewed || fail "larger terminal: the viewing client shows no title"
shown=$(view_ capture-pane -p -e -N -t v)
plain=$(sed 's/\x1b\[[0-9;]*m//g' <<<"$shown")
[ "$(sed -n 1p <<<"$plain")" = "TROMBLIX 1.06$(printf '%67s' '')" ] ||
    fail "larger terminal: row 1 is not the title and black cells to column 80"
for row in 26 30; do
    [ "$(sed -n "${row}p" <<<"$plain")" = "$(printf '%80s' '')" ] ||
        fail "larger terminal: row $row is not 80 black cells"
done
grep -qE $'\x1b\\[(0|49)?m' <<<"$shown" &&
    fail "larger terminal: cells in the terminal's default background"
view_ kill-server
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc in the larger terminal"

# --- a terminal that is too small -------------------------------------------
tmux_ resize-window -t t -x 36 -y 20
resized() { [ "$(pane pane_width)x$(pane pane_height)" = 36x20 ]; }
until_true resized || fail "the pane did not take 36 x 20"
launch
expect "^Terminal too small: 36 x 20\.$" "too-small message"
expect "^The game needs 40 x 25\.$" "too-small message"
screen | grep -q "HIT SPACE" && fail "the game went on in a small terminal"
tmux_ resize-window -t t -x 80 -y 30
expect "^HIT SPACE" "the game goes on once the terminal is large enough"
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc after the resize"
expect_restored "after the resize"

# Smaller still, down to 1 x 1: the message is shortened to the width and
# never wraps, so its first line stays, and the sizes are kept.
launch
expect "^HIT SPACE" "title before the small sizes"
while IFS='|' read -r w h text; do
    tmux_ resize-window -t t -x "$w" -y "$h"
    expect_screen "message at $w x $h" "$(tr '/' '\n' <<<"$text")"
done <<'END'
10|5|Too small:/10 x 5/Needs/40 x 25
20|2|Too small: 20 x 2/Needs 40 x 25
39|24|Terminal too small: 39 x 24./The game needs 40 x 25./Please enlarge it./(Ctrl-C quits)
80|1|Terminal too small: 80 x 1, needs 40 x 25
5|5|5x5/need/40x25
1|1|1
END
tmux_ resize-window -t t -x 80 -y 30
expect "^HIT SPACE" "the game after the small sizes"
tmux_ send-keys -t t Escape
expect "^EXIT=0$" "Esc after the small sizes"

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

# --- terminals that cannot show the game -------------------------------------
# Each is refused before the terminal is touched: one line on standard
# error, status 2. A terminal type without cursor addressing other than
# "dumb" comes from a terminfo entry made here.
printf 'nocup|a terminal without cursor addressing,\n\tcols#80, lines#24, bel=^G, cr=\\r,\n' \
    >"$work/nocup.src"
tic -o "$work/terminfo" "$work/nocup.src" || fail "tic could not make the test entry"
n=0
while IFS='|' read -r what command message; do
    n=$((n + 1)) # each run prints a status line of its own
    tmux_ send-keys -t t -l "clear; $command 2>$work/err; echo REFUSED$n=\$?"
    tmux_ send-keys -t t Enter
    expect "^REFUSED$n=2$" "$what: status 2"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: not one line on standard error: $(cat "$work/err")"
    grep -q "$message" "$work/err" || fail "$what: no \"$message\" in: $(cat "$work/err")"
    [ "$(pane alternate_on)" = 0 ] || fail "$what: the alternate screen is on"
done <<END
TERM unset|env -u TERM '$game'|TERM is not set
TERM=dumb|TERM=dumb '$game'|TERM=dumb has no cursor addressing
an unknown TERM|TERM=no-such-terminal '$game'|TERM=no-such-terminal is an unknown terminal type.*ncurses-term
no cursor addressing|TERMINFO='$work/terminfo' TERM=nocup '$game'|TERM=nocup has no cursor addressing
standard output not a terminal|'$game' --terminal >$work/out|must be a terminal
standard input not a terminal|'$game' --terminal </dev/null|must be a terminal
END
[ -s "$work/out" ] && fail "standard output not a terminal: something was written to it"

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
