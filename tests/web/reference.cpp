// The test cells as the SDL2 build's per-cell refresh shows them in a w x h
// window of SDL's dummy video driver, read back and written to standard
// output as RGBA bytes, row by row: what the web page's canvas must hold at
// the same size. The steps after the size are taken in order: "changed" the
// later change of some rows, "codes" the font at every code.
//   web_reference <w> <h> [changed | codes]...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/common/open_window.h"
#include "tests/web/cells.h"
#include "vuk/sdl/vuksdl_int.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: web_reference <width> <height> [changed | codes]...\n");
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
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "changed") == 0) {
            cells_Change();
        } else if (std::strcmp(argv[i], "codes") == 0) {
            cells_AllCodes();
        } else {
            std::fprintf(stderr, "web_reference: no step %s\n", argv[i]);
            return 2;
        }
    }
    // The plain way, which the fast one is held against.
    VUK__perCellOnly = 1;
    VUK__DrawGrid();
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
