#!/usr/bin/env bash
# The DOS example's sixteen full blocks (code 219) in a real terminal (tmux)
# in each locale and terminal type: in UTF-8, also when the UTF-8 locale
# asked for is not installed; with LC_ALL=C through the terminal's
# line-drawing set, where its entry has the block (tmux-256color: tmux
# keeps such cells as the set's "0" after a shift out, ^N), and as '#'
# where it has not (vt100). Never as '?'.
#
#   example_glyphs_tmux.sh <vuk_example_dos_linux>
set -uo pipefail
example=$(realpath "$1")
export SDL_AUDIODRIVER=dummy
. "$(dirname "$0")/../../scripts/wait.sh"
n=0
tmux_() { tmux -L "vukglyphs-$$-$n" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null' EXIT
failures=0

shows() { tmux_ capture-pane -p -t t | grep -qF -- "$1"; }

while IFS='|' read -r what environment wanted; do
    n=$((n + 1))
    tmux_ new-session -d -s t -x 80 -y 30 "env -u LANG -u LC_CTYPE -u LC_ALL $environment '$example'"
    if ! vuk_wait_until "the example's screen ($what)" shows 'Type any key'; then
        failures=$((failures + 1))
    else
        # Row 5 with its colours left out, and a shift in (^O) at its end.
        row=$(tmux_ capture-pane -p -e -t t | sed -n 5p | sed 's/\x1b\[[0-9;]*m//g; s/\x0f//g; s/ *$//')
        wanted=$(printf "$wanted")
        if [ "$row" != "$wanted" ]; then
            echo "FAIL: $what: the blocks show as \"$row\", not \"$wanted\""
            failures=$((failures + 1))
        fi
    fi
    tmux_ kill-server 2>/dev/null
done <<'END'
UTF-8|LANG=C.UTF-8| █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █
a UTF-8 locale that is not installed|LANG=xx_YY.UTF-8| █ █ █ █ █ █ █ █ █ █ █ █ █ █ █ █
LC_ALL=C over a UTF-8 LANG|LANG=C.UTF-8 LC_ALL=C| \0160 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
LC_ALL=C on a VT100|LC_ALL=C TERM=vt100| # # # # # # # # # # # # # # # #
END

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all glyph checks passed"
