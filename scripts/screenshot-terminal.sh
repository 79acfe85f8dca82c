#!/usr/bin/env bash
# Makes a picture of the Linux tromblix in a terminal: an xterm of 40 x 25
# cells on a virtual X display (Xvfb) runs the game, the keys are typed
# once it has settled, and the terminal's window is grabbed. The game ends
# afterwards.
#
#   scripts/screenshot-terminal.sh [tromblix [output.png [key...]]]
#
# The keys are xdotool's names. The default is build/game/tromblix to
# docs/tromblix-terminal.png, with a game started and a few moves made.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
    set -- build/game/tromblix docs/tromblix-terminal.png space d d x c a
fi
program=$(realpath "$1")
out=${2:-docs/tromblix-terminal.png}
shift $(($# < 2 ? $# : 2))
. scripts/screenshot-common.sh

# UTF-8, so that the PC's characters arrive as themselves; a font that has
# them; the game's own 40 x 25 cells; no audio device.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy
xterm -u8 -fa 'DejaVu Sans Mono' -fs 16 -geometry 40x25 -bg black -fg gray90 -b 0 \
    +sb -T tromblix -e "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
window=$(vuk_shot_type "$pid" '^tromblix$' "$@")
vuk_shot_grab "$window" "$out" 64
kill "$pid"
wait "$pid" 2>/dev/null || true
