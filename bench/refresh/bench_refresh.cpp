// VUK_UpdateDisplay of a full grid against the floor frame, side by side in
// one window: rounds alternate between the two, each round times a batch of
// frames, and the medians over the rounds are reported with their ratio.
// Also counts SDL's allocations per frame once both are warmed up. The
// renderer is SDL's choice unless SDL_RENDER_DRIVER names one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/refresh/floor_vuk.h"
#include "bench/refresh/frame_timing.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

static long allocations;

static void* countMalloc(size_t size) {
    ++allocations;
    return std::malloc(size);
}
static void* countCalloc(size_t n, size_t size) {
    ++allocations;
    return std::calloc(n, size);
}
static void* countRealloc(void* p, size_t size) {
    ++allocations;
    return std::realloc(p, size);
}

static FloorGrid grid;

static void vukFrame() {
    VUK_UpdateDisplay();
}
static void floorFrame() {
    floor_Frame(VUK__sRender, grid);
}

static double allocationsPerFrame(void (*frame)(), int frames) {
    const long before = allocations;
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    return double(allocations - before) / frames;
}

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 10;
    SDL_SetMemoryFunctions(countMalloc, countCalloc, countRealloc, std::free);
    VUK_Initialise(0, 0);

    // 8192 cells, none a space, the colour changing from each cell to the
    // next.
    for (int i = 0; i < VUK_COLUMNS * VUK_ROWS; ++i) {
        VUK__Vdu[i] = static_cast<uint8_t>(33 + i % 94);
        VUK__Colour[i] = static_cast<uint8_t>(1 + i % 7);
    }
    VUK_UpdateDisplay(); // sets the font's drawn size for this window
    grid = floor_GridOfVuk();

    SDL_RendererInfo info;
    SDL_GetRendererInfo(VUK__sRender, &info);
    std::printf("renderer %s, window %d x %d, glyphs %d x %d, %d rounds of %d frames\n", info.name,
                VUK__vdux, VUK__vduy, grid.drawnSize, grid.drawnSize, rounds, frames);

    timeFrames(vukFrame, frames);
    timeFrames(floorFrame, frames);
    std::vector<double> vuk, floor;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            vuk.push_back(timeFrames(vukFrame, frames));
            floor.push_back(timeFrames(floorFrame, frames));
        } else {
            floor.push_back(timeFrames(floorFrame, frames));
            vuk.push_back(timeFrames(vukFrame, frames));
        }
    }
    const double v = median(vuk), f = median(floor);
    std::printf("VUK_UpdateDisplay %.3f ms/frame, floor %.3f ms/frame, ratio %.3f\n", v, f, v / f);
    std::printf("SDL allocations per frame: VUK_UpdateDisplay %.2f, floor %.2f\n",
                allocationsPerFrame(vukFrame, frames), allocationsPerFrame(floorFrame, frames));
    VUK_Finish();
    return 0;
}
