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
. scripts/deps.sh
vuk_install_packages screenshots
. scripts/xvfb.sh
vuk_start_xvfb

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
window=$(timeout 10 xdotool search --sync --all --pid "$pid" --name 'DOSBox' | tail -1)
if [ -z "$window" ]; then
    echo "error: no window of DOSBox" >&2
    exit 1
fi
# DOSBox reads the keyboard of the focused window only.
xdotool windowfocus --sync "$window"
sleep 2
for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
done
sleep 1
shot=$(mktemp --suffix=.ppm)
import -window "$window" -depth 8 "ppm:$shot"
kill "$pid"
wait "$pid" 2>/dev/null || true
convert "$shot" -depth 8 -colors 32 -strip "$out"
rm -f "$shot"
echo "wrote $out ($(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes)"
