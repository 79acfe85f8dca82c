#!/usr/bin/env bash
# Installs what is missing, builds the web pages (emcmake, in build-web) and
# serves them on 127.0.0.1; prints the address, and serves until Ctrl-C.
#
#   scripts/run-web.sh [--port N]     (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8000
while [ $# -gt 0 ]; do
    case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    -h | --help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
echo "vukdemo: http://127.0.0.1:$port/demo/vukdemo/"
exec /usr/bin/env python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
