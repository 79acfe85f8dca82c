// The window's life: start-up, the fatal error path and shut-down.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "vuk/display/display.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

SDL_Window* VUK__hWin;
SDL_Renderer* VUK__sRender;
SDL_DisplayMode VUK__dispMode;
int32_t VUK__vdux;
int32_t VUK__vduy;
SDLTXT_FontSpec VUK__sdltxt_font;
const char* VUK_szProg = " SDL Window";

void sdl_error(const char* title) {
    // Copied first: showing the box may replace SDL's error text.
    char text[512];
    std::snprintf(text, sizeof text, "%s", SDL_GetError());
    // Where no box can be shown (no display) the failure is still reported.
    std::fprintf(stderr, "%s: %s\n", title, text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
    sleep(1);
    std::exit(1);
}

// Without a display named in the environment there is nothing to open a
// window on. That is decided before SDL looks for a driver: some drivers
// print lines of their own when they find nothing, and SDL would then come
// up with one that shows nothing. There is no box to show it in.
static void refuseNoDisplay(void) {
    if (display_Named()) {
        return;
    }
    std::fprintf(stderr,
                 "%s: no display: set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy to run "
                 "without a window\n",
                 program_invocation_short_name);
    std::exit(1);
}

// A display named but not reached (a server that is not running): SDL comes
// up with a video driver that shows nothing, and a program would run
// unseen. That is a set-up failure, unless the user asked for such a
// driver by name.
static void refuseInvisibleDriver(void) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked != nullptr && *asked != '\0') || driver == nullptr ||
        (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
        return;
    }
    SDL_SetError("the display that DISPLAY or WAYLAND_DISPLAY names cannot be opened: name one "
                 "that runs, or set SDL_VIDEODRIVER=dummy to run without a window");
    sdl_error("No display");
}

int32_t VUK_Initialise(int32_t, int32_t) {
    VUK__closeRequested = 0;
    VUK_ink = 7;
    VUK_ScreenClr();
    // SDL would turn SIGINT and SIGTERM into quit requests, which VUK does
    // not act on; left alone they end the program, so Ctrl-C and kill work.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    refuseNoDisplay();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        sdl_error("SDL_Init");
    }
    display_WatchLoss();
    refuseInvisibleDriver();
    if (SDL_GetCurrentDisplayMode(0, &VUK__dispMode) != 0) {
        sdl_error("SDL_GetCurrentDisplayMode");
    }
    // Mesa's shader cache is kept out of the GL contexts made here unless
    // the user asks for it: their few shaders compile at once, while the
    // cache's thread and mappings stay with the program for its whole run,
    // and on a loaded machine they made its end (a lost display, say) take
    // over a second after the last line.
    const bool cacheChosen = std::getenv("MESA_SHADER_CACHE_DISABLE") != nullptr;
    if (!cacheChosen) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
    VUK__PreferSharedMemory();
    if (SDL_CreateWindowAndRenderer(VUK__dispMode.w - 10, VUK__dispMode.h - 60,
                                    SDL_WINDOW_RESIZABLE, &VUK__hWin, &VUK__sRender) < 0) {
        sdl_error("SDL_CreateWindowAndRenderer");
    }
    VUK__PreferSoftwarePath();
    if (!cacheChosen) {
        unsetenv("MESA_SHADER_CACHE_DISABLE");
    }
    if (VUK__sRender == nullptr) {
        sdl_error("VUK__sRender is NULL");
    }
    SDL_SetWindowTitle(VUK__hWin, VUK_szProg);
    SDL_GetWindowSize(VUK__hWin, &VUK__vdux, &VUK__vduy);
    VUK__sdltxt_font.custom = 0;
    if (SDLTXT_CreateFont(VUK__sRender, &VUK__sdltxt_font) == 0) {
        sdl_error("SDLTXT_CreateFont");
    }
    VUK__pKeyState = SDL_GetKeyboardState(nullptr);
    return 0;
}

// The renderer is destroyed with its window.
void VUK_Finish(void) {
    VUK__ReleaseGrid();
    SDLTXT_DestroyFont(&VUK__sdltxt_font);
    SDL_DestroyWindow(VUK__hWin);
    SDL_Quit();
}
