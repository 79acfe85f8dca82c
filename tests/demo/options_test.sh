#!/usr/bin/env bash
# vukdemo's command line without a display: --help and --version answer on
# standard output with status 0, any other argument gets the usage on
# standard error and status 2, and none of them looks for a display.
#   options_test.sh <vukdemo>
set -uo pipefail
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# <arguments> <status> <regex for the first line of stdout> <regex for stderr's>
check() {
    local args=$1 want=$2 out=$3 err=$4 got
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$demo" $args \
        </dev/null >"$work/out" 2>"$work/err"
    got=$?
    if [ "$got" != "$want" ] || ! [[ "$(head -1 "$work/out")" =~ $out ]] ||
        ! [[ "$(head -1 "$work/err")" =~ $err ]]; then
        echo "FAIL: vukdemo $args: status $got (want $want)"
        sed 's/^/    stdout: /' "$work/out"
        sed 's/^/    stderr: /' "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   vukdemo $args: status $got"
    fi
}
check --help 0 '^Usage: vukdemo$' '^$'
check --version 0 '^vukdemo [0-9]+\.[0-9]+\.[0-9]+ \(VUK [0-9]+\.[0-9]+\.[0-9]+\)$' '^$'
check --frobnicate 2 '^$' "^vukdemo: unexpected argument '--frobnicate'$"
check "--help more" 2 '^$' "^vukdemo: unexpected argument 'more'$"
check - 2 '^$' "^vukdemo: unexpected argument '-'$"
[ "$failures" -eq 0 ] || exit 1
grep -q -- '--version' "$work/err" || { echo "FAIL: the usage names no options"; exit 1; }
