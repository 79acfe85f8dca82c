# What the frame benchmarks share (source this file from the repository's
# root): the Release build they run from, and the backends they run on.
#
# The backends, each a way that SDL draws a VUK window:
#   default        whatever VUK and SDL choose by themselves on X11
#   software-x11   SDL_RENDER_DRIVER=software: the software renderer, its
#                  window surface shown the way SDL chooses (through GL where
#                  GL works; VUK has it shown from shared memory where GL
#                  runs on the CPU)
#   software-nogl  the same with SDL_FRAMEBUFFER_ACCELERATION=0: the window
#                  surface shown from shared memory
#   dummy          SDL_VIDEODRIVER=dummy: no display at all
#   opengl         SDL_RENDER_DRIVER=opengl: SDL's GL renderer, which is the
#                  default wherever GL runs on a GPU
VUK_BACKENDS="default software-x11 software-nogl dummy opengl"

# Configures the build folder $1 for Release if it is new (again when asked
# to, for a dependency installed since), then builds the targets that follow.
vuk_bench_build() {
    local build=$1
    shift
    if [ ! -f "$build/CMakeCache.txt" ] || [ -n "${VUK_BENCH_RECONFIGURE:-}" ]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$build" -j "$(nproc)" --target "$@" >/dev/null
}

# Runs a command on one backend. The X11 ones need DISPLAY.
vuk_on_backend() {
    local backend=$1
    shift
    local clear=(-u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION -u SDL_VIDEODRIVER)
    case $backend in
    default) env "${clear[@]}" SDL_VIDEODRIVER=x11 "$@" ;;
    software-x11) env "${clear[@]}" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software "$@" ;;
    software-nogl)
        env "${clear[@]}" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
            SDL_FRAMEBUFFER_ACCELERATION=0 "$@"
        ;;
    dummy) env "${clear[@]}" SDL_VIDEODRIVER=dummy "$@" ;;
    opengl) env "${clear[@]}" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl "$@" ;;
    *)
        echo "error: no backend $backend" >&2
        return 1
        ;;
    esac
}

# The machine, for the figures' heading.
vuk_bench_machine() {
    local cpu
    cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
    echo "$(nproc) cores ($cpu), Xvfb 1920 x 1080 x 24, $(SDL_VIDEODRIVER=dummy sdl2-config --version 2>/dev/null | sed 's/^/SDL /')"
}
