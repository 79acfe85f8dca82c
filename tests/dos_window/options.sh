#!/usr/bin/env bash
# The Linux program's command line, without a terminal: each case gives its
# arguments, the exit status and what standard output and standard error
# must hold (a regex; an empty one means nothing at all). With a display,
# no option and no terminal opens the window.
#
#   options.sh <path of tromblix>
set -uo pipefail
game=$(realpath "$1")
. "$(dirname "$0")/../../scripts/wait.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

usage='^Usage: tromblix \[--window \| --terminal\]$'
# arguments # status # standard output # standard error
cases=(
    "--help#0#$usage#"
    "--help#0#^  --window #"
    "--help#0#^  --terminal #"
    "--help#0#K ends the game#"
    "--help#0#Alt\+Enter#"
    "--version#0#^tromblix [0-9]+\.[0-9]+\.[0-9]+ \(VUK [0-9]+\.[0-9]+\.[0-9]+\)\$#"
    "--bogus#2##^tromblix: unknown option '--bogus'$"
    "--bogus#2##$usage"
    "--window --nope#2##unknown option '--nope'"
    "-h#2##$usage"
    "--terminal#2##must be a terminal"
)
for entry in "${cases[@]}"; do
    IFS='#' read -r args status out err <<<"$entry"
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
        timeout 10 "$game" $args </dev/null >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" = "$status" ] || fail "$args: status $got, not $status"
    for stream in out err; do
        want=${!stream}
        if [ -z "$want" ]; then
            [ -s "$work/$stream" ] && fail "$args: wrote to std$stream: $(head -3 "$work/$stream")"
        else
            grep -Eq -- "$want" "$work/$stream" || fail "$args: std$stream has no /$want/"
        fi
    done
done

# No display and no video driver named, for the window: status 1 and one
# line of ours on standard error that says what to set, decided before SDL
# probes a driver (with XDG_RUNTIME_DIR unset, as outside a desktop session,
# SDL's Wayland driver would print a line of its own). With no option and
# no terminal there is neither to show the game in.
nodisplay=(
    "--window#tromblix: no display to open a window on: set DISPLAY or WAYLAND_DISPLAY, or use --terminal"
    "#tromblix: no terminal and no display: start it in a terminal, or set DISPLAY or WAYLAND_DISPLAY for a window"
)
for entry in "${nodisplay[@]}"; do
    IFS='#' read -r args line <<<"$entry"
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy \
        timeout 10 "$game" $args </dev/null >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" = 1 ] || fail "'$args' with no display: status $got, not 1"
    [ -s "$work/out" ] && fail "'$args' with no display: wrote to stdout: $(head -3 "$work/out")"
    [ "$(cat "$work/err")" = "$line" ] ||
        fail "'$args' with no display: standard error is not the one line '$line' but: $(cat "$work/err")"
done

# No option and no terminal: the window.
if [ -n "${DISPLAY:-}" ]; then
    SDL_AUDIODRIVER=dummy "$game" </dev/null >/dev/null 2>&1 &
    pid=$!
    vuk_wait_window "$pid" '^tromblix$' --onlyvisible >/dev/null ||
        fail "no option and no terminal: no window"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
else
    echo "no X display: the choice of the window is not checked"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all option checks passed"
