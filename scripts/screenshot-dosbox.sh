#!/usr/bin/env bash
# Makes a picture of a DOS program running in DOSBox on a virtual X display
# (Xvfb): DOSBox starts the program at once, the keys are typed once it has
# settled, and DOSBox's window is grabbed. DOSBox ends afterwards.
#
#   scripts/screenshot-dosbox.sh [PROGRAM.COM [output.png [key...]]]
#
# The keys are xdotool's names (space, d, Escape). The default is
# build/dos/TROMBLIX.COM to docs/tromblix-dosbox.png, with a game started
# and a few moves made.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
    set -- build/dos/TROMBLIX.COM docs/tromblix-dosbox.png space d d x c a
fi
program=$(realpath "$1")
out=${2:-docs/$(basename "${program%.*}" | tr '[:upper:]' '[:lower:]')-dosbox.png}
shift $(($# < 2 ? $# : 2))
. scripts/screenshot-common.sh

# A configuration of its own (and a home of its own, where DOSBox would
# write its default one): no sound, a fixed speed, the picture doubled.
home=$(mktemp -d)
cat >"$home/dosbox.conf" <<EOF
[sdl]
output=surface
[render]
scaler=normal2x
aspect=false
[cpu]
cycles=fixed 20000
[mixer]
nosound=true
[autoexec]
mount c "$(dirname "$program")"
c:
$(basename "$program")
EOF
HOME=$home SDL_AUDIODRIVER=dummy dosbox -conf "$home/dosbox.conf" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$VUK_XVFB_PID" 2>/dev/null || true; rm -rf "$home"' EXIT
# DOSBox reads the keyboard of the focused window only.
window=$(vuk_shot_type "$pid" DOSBox "$@")
vuk_shot_grab "$window" "$out" 32
kill "$pid"
wait "$pid" 2>/dev/null || true
