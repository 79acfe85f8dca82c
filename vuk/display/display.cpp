// The display beyond SDL (see display.h).
#include "vuk/display/display.h"

#include <SDL_syswm.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

static bool isSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
}

bool display_Named(void) {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || (driver != nullptr && *driver != '\0');
}

#if defined(SDL_VIDEO_DRIVER_X11)

// A function of the libX11 that SDL has loaded (the library is loaded once
// and kept); null if there is none.
static void* xlib(const char* name) {
    static void* const library = SDL_LoadObject("libX11.so.6");
    return library != nullptr ? SDL_LoadFunction(library, name) : nullptr;
}

#define XLIB(function) reinterpret_cast<decltype(&function)>(xlib(#function))

// Xlib's own handler prints its message and calls exit, whose handlers
// would call into the dead connection and may wait on it for ever.
static int displayLost(Display* display) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: the display %s went away\n", program_invocation_short_name,
                 DisplayString(display));
    _exit(1);
}

void display_WatchLoss(void) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const auto setHandler =
        driver != nullptr && std::strcmp(driver, "x11") == 0 ? XLIB(XSetIOErrorHandler) : nullptr;
    if (setHandler == nullptr) {
        return;
    }
    // Xlib tells its own handler from others only by setting it: null puts
    // it back and gives the one before.
    const XIOErrorHandler current = setHandler(nullptr);
    const XIOErrorHandler xlibsOwn = setHandler(current);
    if (current == xlibsOwn || current == displayLost) {
        setHandler(displayLost);
    }
}

#else

void display_WatchLoss(void) {}

#endif
