#!/usr/bin/env bash
# The web build's figures in headless Chromium (bench_web.py): refreshes
# beside the SDL2 build's exact way, paced vukdemo's report and the
# browser's CPU, the page's weight and the time to the first frame.
# Installs what it needs; builds build-bench (Release) and its web tree.
#
#   bench/web/run.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
. scripts/deps.sh
vuk_install_packages build web
. bench/common/bench.sh
vuk_bench_build "$build" web_native_refresh read_row
cmake -DSOURCE="$PWD" -DBINARY="$build/web-tree" -DEMCMAKE="$(command -v emcmake)" \
    -P tests/web/build_tree.cmake >/dev/null
/usr/bin/python3 bench/web/bench_web.py "$build/web-tree" "$build/bench/web/web_native_refresh" \
    "$build/bench/demo/read_row"
