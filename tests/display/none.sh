#!/usr/bin/env bash
# No display: with neither DISPLAY nor WAYLAND_DISPLAY set (or set empty)
# and no SDL_VIDEODRIVER, a program that would open a window ends with
# status 1 and one line of its own on standard error, saying what to set,
# and writes nothing to standard output. XDG_RUNTIME_DIR is unset too, as
# outside a desktop session: a video driver that SDL probed would print a
# line of its own then.
#
#   none.sh <program> <the line it prints, with <name> for its name> [arguments...]
set -uo pipefail
program=$1
want=${2//<name>/$(basename "$program")}
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for how in unset empty; do
    if [ "$how" = unset ]; then
        clear=(-u DISPLAY -u WAYLAND_DISPLAY)
    else
        clear=(DISPLAY= WAYLAND_DISPLAY=)
    fi
    env -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "${clear[@]}" SDL_AUDIODRIVER=dummy \
        timeout 20 "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" = 1 ] || fail "display variables $how: status $got, not 1"
    [ -s "$work/out" ] && fail "display variables $how: wrote to stdout: $(head -3 "$work/out")"
    if [ "$(cat "$work/err")" != "$want" ]; then
        fail "display variables $how: standard error is not the one line
  $want
but:
$(sed 's/^/  /' "$work/err")"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "$(basename "$program") $*: one line, status 1"
