#!/usr/bin/env bash
# The arrows example's Linux program in a real terminal (tmux, a server of
# its own): the keys that tmux sends for the arrows and Home, as the
# terminal's own sequences, reach the program through VUK_GetKeyEx and move
# its cell, which its last line shows; Esc ends it with status 0.
#   arrows_tmux.sh <vuk_example_arrows_pc>
set -uo pipefail
program=$(realpath "$1")
. "$(dirname "$0")/../../scripts/wait.sh"
socket="vukarrows-$$"
status_file=$(mktemp)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -f "$status_file"' EXIT

shows() { tmux_ capture-pane -p -t t | grep -Eq -- "^$1 *$"; }
failures=0
expect() { # expect <screen text> <what>
    if ! vuk_wait_until "$2" shows "$1"; then
        echo "FAIL: $2: no \"$1\" on the screen:"
        tmux_ capture-pane -p -t t
        failures=$((failures + 1))
    fi
}

tmux_ new-session -d -s t -x 80 -y 30 \
    "'$program' --terminal; echo \$? > '$status_file'; sleep 600"
expect "column 20 row 12" "the cell in the middle at start"
# Key, the place after it: a key that moves the cell, one that does not
# (Up from row 1, Left from column 0 would not; F1 has nothing to do), and
# Home back to the middle.
while read -r key place; do
    tmux_ send-keys -t t "$key"
    expect "$place" "after $key"
done <<'KEYS'
Left column 19 row 12
Left column 18 row 12
Up column 18 row 11
Right column 19 row 11
Down column 19 row 12
Down column 19 row 13
Home column 20 row 12
KEYS
tmux_ send-keys -t t Escape
if ! vuk_wait_until "the program's exit status" test -s "$status_file"; then
    failures=$((failures + 1))
elif [ "$(cat "$status_file")" != 0 ]; then
    echo "FAIL: Esc ended it with status $(cat "$status_file")"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "the arrows and Home moved the cell; Esc ended it with status 0"
