// The web benchmark's refreshes natively: the SDL2 build's exact way on
// SDL's dummy driver in a window of the given size.
//   web_native_refresh <w> <h>
#include <cstdio>
#include <cstdlib>

#include "bench/web/refresh_loop.h"
#include "vuk/sdl/vuksdl_int.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_native_refresh <width> <height>\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    VUK_Initialise(0, 0);
    SDL_SetWindowSize(VUK__hWin, std::atoi(argv[1]), std::atoi(argv[2]));
    refresh_Time("desktop", 300);
    if (VUK__lastDrawn != VUK__DRAWN_EXACT) {
        std::fprintf(stderr, "not the exact way: %d\n", VUK__lastDrawn);
        return 1;
    }
    VUK_Finish();
    return 0;
}
