// The window's life: start-up, the fatal error path and shut-down.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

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

int32_t VUK_Initialise(int32_t, int32_t) {
    VUK_ink = 7;
    VUK_ScreenClr();
    // SDL would turn SIGINT and SIGTERM into quit requests, which VUK does
    // not act on; left alone they end the program, so Ctrl-C and kill work.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        sdl_error("SDL_Init");
    }
    if (SDL_GetCurrentDisplayMode(0, &VUK__dispMode) != 0) {
        sdl_error("SDL_GetCurrentDisplayMode");
    }
    if (SDL_CreateWindowAndRenderer(VUK__dispMode.w - 10, VUK__dispMode.h - 60,
                                    SDL_WINDOW_RESIZABLE, &VUK__hWin, &VUK__sRender) < 0) {
        sdl_error("SDL_CreateWindowAndRenderer");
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
    SDLTXT_DestroyFont(&VUK__sdltxt_font);
    SDL_DestroyWindow(VUK__hWin);
    SDL_Quit();
}
