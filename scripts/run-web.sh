#!/usr/bin/env bash
# Installs what is missing, builds the web pages (emcmake, in build-web:
# vukdemo, tromblix and the examples, and an index page that links them)
# and serves them on 127.0.0.1; prints the addresses, and serves until
# Ctrl-C. With --dir it builds nothing and serves another build folder,
# such as that of a program of your own, with its pages' addresses.
#
#   scripts/run-web.sh [--port N] [--dir DIR]     (default port 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8000
dir=""
while [ $# -gt 0 ]; do
    case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --dir) dir=${2:?--dir needs a folder}; shift 2 ;;
    --dir=*) dir=${1#--dir=}; shift ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run-web.sh: unknown option '$1' (use --port N, --dir DIR)" >&2; exit 2 ;;
    esac
done
case "$port" in
'' | *[!0-9]*) echo "run-web.sh: the port must be a number, not '$port'" >&2; exit 2 ;;
esac
if [ -n "$dir" ] && [ ! -d "$dir" ]; then
    echo "run-web.sh: no folder '$dir' to serve" >&2
    exit 2
fi

# The server: it takes the port first, and only then prints the addresses
# (its arguments after the port and the folder), so a port in use gives one
# line and status 1, and nothing that looks served.
server='
import functools, http.server, sys
port, root = int(sys.argv[1]), sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=root)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as error:
    sys.exit("run-web.sh: port %d of 127.0.0.1 is in use (%s); choose another with --port N"
             % (port, error.strerror) if error.errno == 98 else
             "run-web.sh: cannot serve on port %d of 127.0.0.1: %s" % (port, error.strerror))
for line in sys.argv[3:]:
    print(line, flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
'
# Whether the port is free now, before anything is built.
if ! /usr/bin/env python3 -c "import socket; s = socket.socket(); \
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1); s.bind(('127.0.0.1', $port))" \
    2>/dev/null; then
    echo "run-web.sh: port $port of 127.0.0.1 is in use; choose another with --port N" >&2
    exit 1
fi

at="http://127.0.0.1:$port"
if [ -n "$dir" ]; then
    # Every page below the folder, by its path.
    pages=("the pages: $at/")
    while IFS= read -r page; do
        pages+=("$(basename "$page"): $at/${page#./}")
    done < <(cd "$dir" && find . -mindepth 2 -maxdepth 4 -name index.html -printf '%h/\n' | sort)
    exec /usr/bin/env python3 -c "$server" "$port" "$dir" "${pages[@]}"
fi

. scripts/deps.sh
vuk_install_packages webpage
# The configure step's messages are shown only when it fails.
log=build-web-configure.log
if ! emcmake cmake -S . -B build-web >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
rm -f "$log"
cmake --build build-web -j "$(nproc)"
exec /usr/bin/env python3 -c "$server" "$port" build-web \
    "the pages: $at/" \
    "vukdemo: $at/demo/vukdemo/" \
    "tromblix: $at/game/tromblix/" \
    "the DOS example: $at/examples/vuk_example_dos_web/" \
    "the arrows example: $at/examples/vuk_example_arrows/ (DOS: $at/examples/vuk_example_arrows_dos/)"
