/*
 * Defines three SDL functions in the test program itself, so that calls to them arrive here first.
 * Each passes the call on to SDL, then counts it and copies the pixels sent from the window's
 * surface into the global picture. What was not sent keeps its old value there, which is how a
 * missed update becomes visible.
 */
#include "tests/window/shown.h"

#include <cstring>

#include <SDL.h>
#include <dlfcn.h>

ShownWindow shown;

void shown_Lose() {
    shown.pixels.assign(shown.pixels.size(), kLostPixel);
}

void shown_Count() {
    shown.wholePresents = 0;
    shown.rectUpdates = 0;
    shown.rects = 0;
    shown.rectPixels = 0;
}

// The window's surface into the picture, within the rectangle; a picture of
// another size is lost first.
static void copy(SDL_Window* window, SDL_Rect area) {
    // The picture holds one uint32_t per pixel, so a surface of another pixel size is not copied.
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        return;
    }
    if (shown.w != surface->w || shown.h != surface->h) {
        shown.w = surface->w;
        shown.h = surface->h;
        shown.pixels.assign(static_cast<size_t>(shown.w) * shown.h, kLostPixel);
    }
    SDL_Rect whole = {0, 0, shown.w, shown.h};
    // Clips the area to the window, which lets callers pass 1 << 30 for "all of it" and keeps the
    // memcpy inside both buffers.
    if (!SDL_IntersectRect(&area, &whole, &area)) {
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Surface rows are pitch bytes apart, which can be more than w * 4, while the picture's
        // rows are packed.
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&shown.pixels[static_cast<size_t>(y) * shown.w + area.x], row + area.x * 4,
                    static_cast<size_t>(area.w) * 4);
    }
}

// RTLD_NEXT looks past this program's own definition to SDL's; a plain call by name would recurse.
template <typename F> static F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    present(renderer);
    ++shown.wholePresents;
    SDL_RendererInfo info;
    // Only the software renderer draws into the window's surface, so for others the present is
    // counted but nothing is copied.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        copy(SDL_RenderGetWindow(renderer), {0, 0, 1 << 30, 1 << 30});
    }
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto update = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = update(window);
    ++shown.wholePresents;
    copy(window, {0, 0, 1 << 30, 1 << 30});
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
    static const auto update =
        real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = update(window, rects, numrects);
    ++shown.rectUpdates;
    for (int i = 0; i < numrects; ++i) {
        ++shown.rects;
        // Counts the rectangle as sent, before clipping, and overlapping rectangles count twice.
        shown.rectPixels += static_cast<long>(rects[i].w) * rects[i].h;
        copy(window, rects[i]);
    }
    return result;
}
