#!/usr/bin/env bash
# Prints vukdemo's figures on a virtual 1920 x 1080 display (so the window is
# 1910 x 1020):
#   - app_Draw alone, in nanoseconds per frame;
#   - unpaced frames per second of the demo's frame (app_Draw and a refresh)
#     and of a whole loop pass (also paced), against the bare SDL2 floor
#     frame drawing the same glyphs, in interleaved rounds, with SDL's
#     default renderer and with the software one;
#   - the CPU time the real vukdemo uses per second with pacing on, with
#     both renderers.
# Usage: bench/demo/run.sh [build-dir [rounds [frames-per-round [seconds]]]]
# The build folder (default build-bench) is configured for Release if needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
rounds=${2:-15}
frames=${3:-20}
seconds=${4:-5}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target bench_demo_draw bench_demo_frame vukdemo >/dev/null
echo "== frame generation =="
"$build/bench/demo/bench_demo_draw"
. scripts/xvfb.sh
vuk_start_xvfb
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for driver in default software; do
    echo "== unpaced frames, $driver renderer =="
    if [ "$driver" = default ]; then
        env -u SDL_RENDER_DRIVER "$build/bench/demo/bench_demo_frame" "$rounds" "$frames"
    else
        SDL_RENDER_DRIVER=$driver "$build/bench/demo/bench_demo_frame" "$rounds" "$frames"
    fi
done
echo "== paced CPU =="
env -u SDL_RENDER_DRIVER bench/demo/paced_cpu.sh "$build/demo/vukdemo" "$seconds"
SDL_RENDER_DRIVER=software bench/demo/paced_cpu.sh "$build/demo/vukdemo" "$seconds"
