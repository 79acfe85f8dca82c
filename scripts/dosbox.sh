#!/usr/bin/env bash
# Starts a DOS program in DOSBox: the program's folder becomes drive C: and
# the program runs at once. Installs DOSBox (Debian's package) if missing.
#
#   scripts/dosbox.sh build/dos/TROMBLIX.COM          # stays at the prompt after
#   scripts/dosbox.sh --exit build/dos/TROMBLIX.COM   # DOSBox closes with the program
set -euo pipefail

quit=""
if [ "${1:-}" = "--exit" ]; then
    quit="exit"
    shift
fi
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 [--exit] <PROGRAM.COM>" >&2
    exit 2
fi
program=$(realpath "$1")
folder=$(dirname "$program")
name=$(basename "$program")
case "$name" in
    [!.]*.[Cc][Oo][Mm] | [!.]*.[Ee][Xx][Ee]) ;;
    *) echo "error: $name is not a DOS program (.COM or .EXE)" >&2; exit 2 ;;
esac
base=${name%.*}
if [ ${#base} -gt 8 ]; then
    echo "error: DOS needs a name of at most 8 characters before the dot: $name" >&2
    exit 2
fi

. "$(dirname "$0")/deps.sh"
vuk_install_packages dosbox

args=(-c "mount c \"$folder\"" -c "c:" -c "$name")
[ -n "$quit" ] && args+=(-c "$quit")
exec dosbox "${args[@]}"
