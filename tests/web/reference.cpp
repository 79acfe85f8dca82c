// The test cells as the SDL2 build's exact way shows them in a w x h window
// of SDL's dummy video driver, read back and written to standard output as
// RGBA bytes, row by row: what the web page's canvas must hold at the same
// size; with "changed", after the later change of some rows.
//   web_reference <w> <h> [changed]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/common/open_window.h"
#include "tests/web/cells.h"
#include "vuk/sdl/vuksdl_int.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: web_reference <width> <height> [changed]\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    openHeadlessWindow();
    SDL_SetWindowSize(VUK__hWin, w, h);
    int aw = 0, ah = 0;
    SDL_GetWindowSize(VUK__hWin, &aw, &ah);
    if (aw != w || ah != h) {
        std::fprintf(stderr, "the dummy driver's window is %d x %d, not %d x %d\n", aw, ah, w, h);
        return 1;
    }
    cells_Draw();
    if (argc == 4) {
        cells_Change();
    }
    VUK__DrawGrid();
    if (VUK__lastDrawn != VUK__DRAWN_EXACT) {
        std::fprintf(stderr, "the grid was not drawn the exact way (way %d)\n", VUK__lastDrawn);
        return 1;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(VUK__sRender, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) !=
        0) {
        std::fprintf(stderr, "SDL_RenderReadPixels: %s\n", SDL_GetError());
        return 1;
    }
    std::fwrite(pixels.data(), 1, pixels.size(), stdout);
    VUK_Finish();
    return 0;
}
