// Which renderer the window keeps, and how its surface is shown. Where the
// only GL is a rasteriser that runs on the CPU (Mesa's llvmpipe or
// softpipe, as on a machine without a GPU or under Xvfb), SDL's GL renderer
// spends most of a refresh filling triangles, and showing a software
// renderer's surface through GL costs an upload of the whole window; the
// software renderer with its surface shown straight from shared memory is
// several times faster there. The user's own choice always wins: with
// SDL_FRAMEBUFFER_ACCELERATION set nothing changes, and with
// SDL_RENDER_DRIVER set the renderer stays the one named.
#include <cstring>

#include "vuk/sdl/vuksdl_int.h"

enum { GL_RENDERER_NAME = 0x1F01 }; // glGetString's GL_RENDERER

int VUK__IsSoftwareRasteriser(const char* glRenderer) {
    static const char* const names[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"};
    if (glRenderer == nullptr) {
        return 0;
    }
    for (const char* name : names) {
        if (std::strstr(glRenderer, name) != nullptr) {
            return 1;
        }
    }
    return 0;
}

static int hintIsSet(const char* hint) {
    const char* value = SDL_GetHint(hint);
    return value != nullptr && *value != '\0';
}

// The GL renderer's context is current on this thread once it is made.
static const char* glRendererName(void) {
    typedef const unsigned char* (*GetString)(unsigned int);
    const GetString getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME))
                                : nullptr;
}

void VUK__PreferSharedMemory(void) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (hintIsSet(SDL_HINT_FRAMEBUFFER_ACCELERATION) || driver == nullptr ||
        std::strcmp(driver, "software") != 0) {
        return;
    }
    // A hidden window with a GL context, for its renderer's name.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = probe != nullptr ? SDL_GL_CreateContext(probe) : nullptr;
    const int cpu = context == nullptr || VUK__IsSoftwareRasteriser(glRendererName());
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (probe != nullptr) {
        SDL_DestroyWindow(probe);
    }
    if (cpu) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

void VUK__PreferSoftwarePath(void) {
    SDL_RendererInfo info;
    if (hintIsSet(SDL_HINT_RENDER_DRIVER) || hintIsSet(SDL_HINT_FRAMEBUFFER_ACCELERATION) ||
        SDL_GetRendererInfo(VUK__sRender, &info) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0 || !VUK__IsSoftwareRasteriser(glRendererName())) {
        return;
    }
    SDL_DestroyRenderer(VUK__sRender);
    // Read once, when the window's surface is first made: by the software
    // renderer, next.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    VUK__sRender = SDL_CreateRenderer(VUK__hWin, -1, SDL_RENDERER_SOFTWARE);
    if (VUK__sRender == nullptr) {
        // Not expected; SDL's own choice is still better than none.
        VUK__sRender = SDL_CreateRenderer(VUK__hWin, -1, 0);
    }
}
