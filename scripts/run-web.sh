#!/usr/bin/env bash
# Installs what is missing, builds the web pages (emcmake, in build-web:
# vukdemo, tromblix and the DOS example, and an index page that links them)
# and serves them on 127.0.0.1; prints the addresses, and serves until
# Ctrl-C.
#
#   scripts/run-web.sh [--port N]     (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8000
while [ $# -gt 0 ]; do
    case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run-web.sh: unknown option '$1' (use --port N)" >&2; exit 2 ;;
    esac
done
case "$port" in
'' | *[!0-9]*) echo "run-web.sh: the port must be a number, not '$port'" >&2; exit 2 ;;
esac
. scripts/deps.sh
vuk_install_packages webpage
emcmake cmake -S . -B build-web >/dev/null
cmake --build build-web -j "$(nproc)"
echo "the pages: http://127.0.0.1:$port/"
echo "vukdemo: http://127.0.0.1:$port/demo/vukdemo/"
echo "tromblix: http://127.0.0.1:$port/game/tromblix/"
echo "the DOS example: http://127.0.0.1:$port/examples/vuk_example_dos_web/"
exec /usr/bin/env python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
