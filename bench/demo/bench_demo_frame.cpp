// Unpaced frames of vukdemo against the refresh floor, side by side in one
// window. Three frames are timed in interleaved rounds, each round a batch of
// frames, and the medians over the rounds are reported:
//   floor   the bare SDL2 frame over the demo's own cell buffers, so it makes
//           exactly the glyph copies that the demo's refresh makes;
//   frame   app_Draw and one VUK_UpdateDisplay;
//   pass    one pass of the demo's main loop with pacing off (game_Frame:
//           the clock, which refreshes, app_Draw, and the key reader, which
//           refreshes again);
//   paced   the same pass with pacing on (a third refresh and the 20 ms
//           sleep), for the frame rate that the paced CPU figure goes with.
// The renderer is VUK's and SDL's choice unless SDL_RENDER_DRIVER names
// one. The window is 1910 x 1020 on every backend. A batch is timed until
// the X server has done its share (a round trip on the window's
// connection).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/refresh/floor_vuk.h"
#include "bench/common/frame_timing.h"
#include "bench/common/server_sync.h"
#include "demo/loop.h"
#include "demo/plasma.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

static FloorGrid grid;
static game_Count count;

static void serverSync() {
    bench_ServerSync(VUK__hWin);
}

static void floorFrame() {
    floor_Frame(VUK__sRender, grid);
}
static void demoFrame() {
    app_Draw();
    VUK_UpdateDisplay();
    ++tim;
}
static void loopPass() {
    game_Frame(&count);
}
static void pacedPass() {
    syncframe = 1;
    game_Frame(&count);
    syncframe = 0;
}

// The cells that a refresh draws: neither a space nor a code outside the
// font.
static int drawnCells(int first, int last) {
    int n = 0;
    for (int i = first; i < last; ++i) {
        const int glyph = static_cast<uint8_t>(VUK__Vdu[i] - grid.firstChar);
        n += VUK__Vdu[i] != 32 && glyph < grid.numChars;
    }
    return n;
}

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 20;
    VUK_Initialise(0, 0);
    // The size that Xvfb's 1920 x 1080 desktop gives, on every backend.
    SDL_SetWindowSize(VUK__hWin, 1910, 1020);
    VUK_UDG_Init(pPix, 128, 129);
    VUK_ScreenClr();
    syncframe = 0;
    tim = 0;
    // Row 0 as it stands after the first report of an unpaced run.
    app_Report(1234);
    count.frames = 0;
    count.reportStart = static_cast<uint16_t>(VUK_Clock());
    demoFrame(); // fills rows 1 to 63 and sets the font's drawn size
    grid = floor_GridOfVuk();

    SDL_RendererInfo info;
    SDL_GetRendererInfo(VUK__sRender, &info);
    const int report = drawnCells(0, VUK_COLUMNS);
    const int plasma = drawnCells(VUK_COLUMNS, VUK_COLUMNS * VUK_ROWS);
    std::printf("renderer %s, window %d x %d, glyphs %d x %d, %d rounds of %d frames\n", info.name,
                VUK__vdux, VUK__vduy, grid.drawnSize, grid.drawnSize, rounds, frames);
    std::printf("glyph copies per refresh, demo and floor alike: %d (%d plasma + %d report)\n",
                plasma + report, plasma, report);

    void (*const kinds[4])() = {floorFrame, demoFrame, loopPass, pacedPass};
    std::vector<double> times[4];
    for (auto kind : kinds) {
        timeFrames(kind, frames, serverSync);
    }
    for (int r = 0; r < rounds; ++r) {
        // Each round starts with a different one of the four.
        for (int k = 0; k < 4; ++k) {
            const int which = (r + k) % 4;
            times[which].push_back(timeFrames(kinds[which], frames, serverSync));
        }
    }
    const double f = median(times[0]), d = median(times[1]), p = median(times[2]),
                 s = median(times[3]);
    std::printf("floor                       %7.3f ms/frame %7.1f frames/s\n", f, 1000 / f);
    std::printf("app_Draw + VUK_UpdateDisplay %7.3f ms/frame %7.1f frames/s  %.3f x floor\n", d,
                1000 / d, d / f);
    std::printf("loop pass, pacing off        %7.3f ms/frame %7.1f frames/s  %.3f x floor\n", p,
                1000 / p, p / f);
    std::printf("loop pass, pacing on         %7.3f ms/frame %7.1f frames/s\n", s, 1000 / s);
    // For bench/demo/run.sh's table.
    std::printf("row %s %.3f %.3f %.3f %.3f\n", info.name, f, d, p, s);
    VUK_Finish();
    return 0;
}
