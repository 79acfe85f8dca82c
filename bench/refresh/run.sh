#!/usr/bin/env bash
# Times VUK_UpdateDisplay of a full grid against the bare SDL2 floor frame in
# a 1910 x 1020 window on a virtual 1920 x 1080 display, with the software
# renderer and with SDL's default one, and prints both figures and the ratio.
# Usage: bench/refresh/run.sh [build-dir [rounds [frames-per-round]]]
# The build folder (default build-bench) is configured for Release if needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
rounds=${2:-15}
frames=${3:-10}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target bench_refresh >/dev/null
. scripts/xvfb.sh
vuk_start_xvfb
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for driver in software default; do
    echo "== $driver renderer =="
    if [ "$driver" = default ]; then
        env -u SDL_RENDER_DRIVER "$build/bench/refresh/bench_refresh" "$rounds" "$frames"
    else
        SDL_RENDER_DRIVER=$driver "$build/bench/refresh/bench_refresh" "$rounds" "$frames"
    fi
done
