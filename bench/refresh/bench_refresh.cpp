// VUK_UpdateDisplay on the backend that the environment selects, in a
// 1910 x 1020 window, against the per-cell floor and against libtcod
// drawing the same grid, all in one process and in the same rounds: each
// round times a batch of frames of every kind, starting with a different
// kind each round, and the medians over the rounds are reported. A batch
// is timed until the X server has done what it was asked (a round trip on
// the window's connection), so the figures are wall time with the server's
// work in them.
//   floor   the bare SDL2 per-cell frame (one colour modulation and one
//           glyph copy per drawn cell) over a plasma frame of vukdemo;
//   cells   app_Draw and VUK's per-cell refresh (the reference);
//   full    app_Draw and VUK's refresh: every cell changes (the plasma);
//   same    VUK's refresh with nothing changed;
//   some    VUK's refresh after 1 % of the cells (82) changed;
//   tcod-*  app_Draw, the cells copied into a libtcod console, and
//           libtcod's present, with each of its renderers that starts.
// Also counts SDL's allocations per refresh once warmed up. The last line,
// "row ...", holds the figures for bench/refresh/run.sh's table.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/common/frame_timing.h"
#include "bench/common/server_sync.h"
#include "bench/refresh/floor_vuk.h"
#include "demo/plasma.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"
#ifdef VUK_BENCH_LIBTCOD
#include "bench/refresh/tcod_peer.h"
#endif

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
static uint32_t seed = 1;

static void serverSync() {
    bench_ServerSync(VUK__hWin);
}

static void nextPlasma() {
    app_Draw();
    ++tim;
}
static void floorFrame() {
    nextPlasma();
    floor_Frame(VUK__sRender, grid);
}
static void cellsFrame() {
    nextPlasma();
    VUK__perCellOnly = 1;
    VUK_UpdateDisplay();
    VUK__perCellOnly = 0;
}
static void fullFrame() {
    nextPlasma();
    VUK_UpdateDisplay();
}
static void sameFrame() {
    VUK_UpdateDisplay();
}
static void someFrame() {
    for (int k = 0; k < VUK_COLUMNS * VUK_ROWS / 100; ++k) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t r = seed >> 8;
        const uint16_t cell = static_cast<uint16_t>(VUK_COLUMNS + r % (VUK_COLUMNS * 63));
        VUK_ScreenSet(cell, static_cast<uint8_t>(128 + r % 16), static_cast<uint8_t>(1 + r % 7));
    }
    VUK_UpdateDisplay();
}

struct Kind {
    const char* name;
    void (*frame)();
    std::vector<double> times;
};

#ifdef VUK_BENCH_LIBTCOD
static tcod_Peer* peers[8];
template <int N> static void tcodFrame() {
    nextPlasma();
    tcod_Frame(peers[N]);
}
static void (*const tcodFrames[])() = {tcodFrame<0>, tcodFrame<1>};
#endif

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
    const int windowW = 1910, windowH = 1020;
    SDL_SetMemoryFunctions(countMalloc, countCalloc, countRealloc, std::free);
    VUK_Initialise(0, 0);
    SDL_SetWindowSize(VUK__hWin, windowW, windowH);
    VUK_UDG_Init(pPix, 128, 129);
    tim = 0;
    app_Report(1234); // row 0 as after the first report
    fullFrame();      // sets the font's drawn size for this window
    grid = floor_GridOfVuk();

    SDL_RendererInfo info;
    SDL_GetRendererInfo(VUK__sRender, &info);
    std::printf("VUK: renderer %s, window %d x %d, glyphs %d x %d, %d rounds of %d frames\n",
                info.name, VUK__vdux, VUK__vduy, grid.drawnSize, grid.drawnSize, rounds, frames);

    std::vector<Kind> kinds = {{"floor", floorFrame, {}},
                               {"cells", cellsFrame, {}},
                               {"full", fullFrame, {}},
                               {"same", sameFrame, {}},
                               {"some", someFrame, {}}};
#ifdef VUK_BENCH_LIBTCOD
    const char* peerNames[8] = {};
    int peerCount = 0;
    for (int i = 0; i < tcod_rendererCount; ++i) {
        tcod_Peer* peer = tcod_Open(tcod_renderers[i], windowW, windowH);
        if (peer != nullptr) {
            peerNames[peerCount] = tcod_rendererNames[i];
            peers[peerCount] = peer;
            kinds.push_back({tcod_rendererNames[i], tcodFrames[peerCount], {}});
            ++peerCount;
        }
    }
#endif

    for (Kind& k : kinds) {
        timeFrames(k.frame, frames, serverSync);
    }
    const int n = static_cast<int>(kinds.size());
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < n; ++k) {
            Kind& kind = kinds[(r + k) % n];
            kind.times.push_back(timeFrames(kind.frame, frames, serverSync));
        }
    }
    for (Kind& k : kinds) {
        std::printf("%-10s %8.3f ms/frame\n", k.name, median(k.times));
    }
    const double full = median(kinds[2].times);
    double best = 0;
    const char* bestName = "none";
#ifdef VUK_BENCH_LIBTCOD
    for (int i = 0; i < peerCount; ++i) {
        const double t = median(kinds[5 + i].times);
        if (best == 0 || t < best) {
            best = t;
            bestName = peerNames[i];
        }
        tcod_Close(peers[i]);
    }
#endif
    const double allocFull = allocationsPerFrame(fullFrame, frames);
    const double allocSame = allocationsPerFrame(sameFrame, frames);
    const char* way = VUK__lastDrawn == VUK__DRAWN_EXACT    ? "exact"
                      : VUK__lastDrawn == VUK__DRAWN_SCALED ? "scaled"
                                                            : "per-cell";
    std::printf("drawn by the fast refresh's %s way; SDL allocations per refresh: full %.2f, "
                "same %.2f\n",
                way, allocFull, allocSame);
    std::printf("row %s %s %.3f %.3f %.3f %.3f %.3f %.3f %s %.2f\n", info.name, way,
                median(kinds[0].times), median(kinds[1].times), full, median(kinds[3].times),
                median(kinds[4].times), best, bestName, allocFull + allocSame);
    VUK_Finish();
    return 0;
}
