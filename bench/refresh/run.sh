#!/usr/bin/env bash
# Times VUK_UpdateDisplay in a 1910 x 1020 window on each backend of
# bench/common/bench.sh: a full-change refresh (vukdemo's plasma), a refresh
# with nothing changed and one after 1 % of the cells changed, against the
# bare SDL2 per-cell floor and against libtcod's best renderer drawing the
# same grid, in the same rounds. Prints one table; each backend's own output
# goes to standard error.
# Usage: bench/refresh/run.sh [build-dir [rounds [frames-per-round]]]
# The build folder (default build-bench) is configured for Release if needed.
# libtcod (Debian's libtcod-dev) is installed here, for the benchmark only.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
rounds=${2:-15}
frames=${3:-10}
. scripts/deps.sh
. bench/common/bench.sh
VUK_PACKAGES_BENCH="libtcod-dev pkgconf"
vuk_install_packages bench
VUK_BENCH_RECONFIGURE=1 vuk_bench_build "$build" bench_refresh
. scripts/xvfb.sh
vuk_start_xvfb
export SDL_AUDIODRIVER=dummy

rows=$(mktemp)
trap 'rm -f "$rows"; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
for backend in $VUK_BACKENDS; do
    echo "== $backend" >&2
    vuk_on_backend "$backend" "$build/bench/refresh/bench_refresh" "$rounds" "$frames" |
        tee /dev/stderr | sed -n "s/^row /$backend /p" >>"$rows"
done

echo "Refresh at 1910 x 1020, ms per frame, median of $rounds rounds of $frames frames"
echo "on $(vuk_bench_machine)"
awk '
BEGIN {
    printf "%-14s %-9s %-8s %8s %8s %8s %7s %13s %9s %8s %7s %8s %7s %6s\n",
        "backend", "renderer", "way", "floor", "cells", "full", "/floor", "libtcod best",
        "/libtcod", "same", "/full", "1 %", "/full", "alloc"
}
{
    tcod = $9 > 0 ? sprintf("%.3f", $9) : "-"
    name = $10; for (i = 11; i < NF; ++i) name = name " " $i
    vs = $9 > 0 ? sprintf("%.2f", $6 / $9) : "-"
    printf "%-14s %-9s %-8s %8.3f %8.3f %8.3f %7.3f %6s %-6s %9s %8.3f %7.2f %8.3f %7.2f %6s\n",
        $1, $2, $3, $4, $5, $6, $6 / $4, tcod, name, vs, $7, $7 / $6, $8, $8 / $6, $NF
}' "$rows"
