/*
 * Blocks on the window's own X display until the server has processed its requests.
 */
#include "bench/common/server_sync.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

void bench_ServerSync(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the struct.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XSync(info.info.x11.display, False);
    }
}
