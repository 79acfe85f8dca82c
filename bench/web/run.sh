#!/usr/bin/env bash
# The web build's figures in headless Chromium. Modes:
#   all (the default)  bench_web.py: refreshes beside the SDL2 build's exact
#                      way, paced vukdemo's report and the browser's CPU,
#                      the page's weight and the time to the first frame;
#                      then the DOS pages' figures and the shipped pages'
#   dos                the DOS pages' figures alone (bench_dos_web.py): the
#                      browser's CPU on tromblix's title screen, each DOS
#                      program's page weight and its time to the first frame
#   page               the shipped pages' figures alone (bench_page.py): the
#                      browser's CPU shown and hidden, the memory after a
#                      resize storm, the served and the one-file page's weight
#   touch              bench_touch.py: the browser's CPU on tromblix's title
#                      on a phone, with the touch screen's keys and without
# Installs what it needs; builds build-bench (Release) and its web tree. The
# Linux tromblix is built there too, for the window's figure beside the
# page's: bench/dos_window/idle_cpu.sh <build-dir>/game/tromblix.
#
#   bench/web/run.sh [build-dir [all|dos|page|touch]]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
mode=${2:-all}
case $mode in
all) targets=(web_native_refresh read_row tromblix) ;;
dos | page) targets=(tromblix) ;;
touch) targets=() ;;
*)
    echo "error: no mode $mode (all, dos, page or touch)" >&2
    exit 1
    ;;
esac
. scripts/deps.sh
vuk_install_packages build web
. bench/common/bench.sh
if [ ${#targets[@]} -gt 0 ]; then
    vuk_bench_build "$build" "${targets[@]}"
fi
cmake -DSOURCE="$PWD" -DBINARY="$build/web-tree" -DEMCMAKE="$(command -v emcmake)" \
    -P tests/web/build_tree.cmake >/dev/null
if [ "$mode" = all ]; then
    /usr/bin/python3 bench/web/bench_web.py "$build/web-tree" "$build/bench/web/web_native_refresh" \
        "$build/bench/demo/read_row"
fi
if [ "$mode" = touch ]; then
    exec /usr/bin/python3 bench/web/bench_touch.py "$build/web-tree"
fi
if [ "$mode" != page ]; then
    /usr/bin/python3 bench/web/bench_dos_web.py "$build/web-tree"
fi
if [ "$mode" != dos ]; then
    /usr/bin/python3 bench/web/bench_page.py "$build/web-tree"
fi
