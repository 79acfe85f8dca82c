#!/usr/bin/env bash
# Prints vukdemo's figures in a 1910 x 1020 window (Xvfb's 1920 x 1080
# desktop) on each backend of bench/common/bench.sh:
#   - app_Draw alone, in ns per frame;
#   - unpaced: the demo's frame (app_Draw and a refresh) and a whole pass of
#     its loop with pacing off and on, against the bare SDL2 floor frame
#     drawing the same glyphs, in interleaved rounds (bench_demo_frame);
#   - paced, the real vukdemo: its CPU and the X server's, the frame count
#     its report shows for ten seconds, and its peak resident memory
#     (bench/demo/paced.sh).
# Prints one table; each backend's own output goes to standard error.
# Usage: bench/demo/run.sh [build-dir [rounds [frames-per-round]]]
# The build folder (default build-bench) is configured for Release if needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
rounds=${2:-15}
frames=${3:-20}
. bench/common/bench.sh
vuk_bench_build "$build" bench_demo_draw bench_demo_frame read_row vukdemo
. scripts/xvfb.sh
vuk_start_xvfb
export SDL_AUDIODRIVER=dummy

draw=$("$build/bench/demo/bench_demo_draw")
echo "$draw" >&2
rows=$(mktemp)
trap 'rm -f "$rows"; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
for backend in $VUK_BACKENDS; do
    echo "== $backend" >&2
    unpaced=$(vuk_on_backend "$backend" "$build/bench/demo/bench_demo_frame" "$rounds" "$frames" |
        tee /dev/stderr | sed -n 's/^row //p')
    paced=$(VUK_XSERVER_PID=$VUK_XVFB_PID vuk_on_backend "$backend" bench/demo/paced.sh "$build/demo/vukdemo" \
        "$build/bench/demo/read_row" | tee /dev/stderr | sed -n 's/^row //p')
    echo "$backend $unpaced $paced" >>"$rows"
done

echo "vukdemo at 1910 x 1020 on $(vuk_bench_machine)"
echo "$draw" | sed 's/ (checksum.*//'
echo "unpaced: ms per frame, median of $rounds rounds of $frames frames; paced: the real program"
awk '
BEGIN {
    printf "%-14s %-9s %8s %8s %10s %10s %10s %10s %10s %12s %9s %9s\n", "backend", "renderer",
        "floor", "frame", "pass", "frames/s", "paced pass", "paced CPU", "X CPU", "FRAME/10SEC",
        "peak RSS", "status"
}
{
    xcpu = $11 == "-" ? "-" : $11 "%"
    printf "%-14s %-9s %8.3f %8.3f %10.3f %10.1f %10.3f %9s%% %10s %12s %6.1f MB %9s\n", $1, $2,
        $3, $4, $5, 1000 / $5, $6, $7, xcpu, $8, $9 / 1024, $10
}' "$rows"
