// vukdemo's window icon (icon.h): the patch at ICON_WINDOW_SIZE, given to
// VUK's window.
#include <SDL.h>

#include "demo/icon.h"
#include "vuk/sdl/vuksdl_int.h"

static uint32_t windowPixels[ICON_WINDOW_SIZE * ICON_WINDOW_SIZE];

void icon_Set(void) {
    icon_Draw(windowPixels, ICON_WINDOW_SIZE);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        windowPixels, ICON_WINDOW_SIZE, ICON_WINDOW_SIZE, 32,
        ICON_WINDOW_SIZE * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(VUK__hWin, icon); // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }
}
