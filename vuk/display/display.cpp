// The display beyond SDL (see display.h).
#include "vuk/display/display.h"

#include <SDL_syswm.h>
#include <cerrno>
#include <cstdio>
#include <csignal>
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

#include <X11/Xproto.h>

// A function of the libX11 that SDL loads (the library is loaded once and
// kept, and SDL's loading of it later finds the same one); null if there is
// none.
static void* xlib(const char* name) {
    static void* const library = SDL_LoadObject("libX11.so.6");
    return library != nullptr ? SDL_LoadFunction(library, name) : nullptr;
}

#define XLIB(function) reinterpret_cast<decltype(&function)>(xlib(#function))

// Xlib's own handler prints its message and calls exit, whose handlers
// would call into the dead connection and may wait on it for ever. Output
// still in standard output's buffer is dropped, as by any _exit.
static int displayLost(Display* display) {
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
        // A write to a server that has gone raises SIGPIPE, whose default
        // action ends the process at once, before Xlib learns of the loss.
        // Ignored, the write fails and the handler above says so. A program
        // that chose its own action for SIGPIPE keeps it.
        struct sigaction now {};
        if (sigaction(SIGPIPE, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) {
            signal(SIGPIPE, SIG_IGN);
        }
    }
}

// Xlib's own handler of the errors that a program does not handle.
static XErrorHandler xlibErrors;

static int forgiveGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return xlibErrors(display, error);
}

void display_ForgiveGoneWindows(void) {
    const auto setHandler = XLIB(XSetErrorHandler);
    if (setHandler == nullptr) {
        return;
    }
    const XErrorHandler current = setHandler(nullptr);
    const XErrorHandler xlibsOwn = setHandler(current);
    if (current == xlibsOwn) {
        xlibErrors = xlibsOwn;
        setHandler(forgiveGoneWindows);
    }
}

// The X connection and window of an SDL window; false where it has none.
static bool x11Window(SDL_Window* window, Display** display, Window* xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

// The window's size and root window as the X server has them; false if it
// cannot say.
static bool geometry(Display* display, Window xwindow, Window* root, int* width, int* height) {
    const auto getGeometry = XLIB(XGetGeometry);
    int x = 0;
    int y = 0;
    unsigned int w = 0;
    unsigned int h = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (getGeometry == nullptr ||
        getGeometry(display, xwindow, root, &x, &y, &w, &h, &border, &depth) == 0) {
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

void display_WindowSize(SDL_Window* window, int* width, int* height) {
    SDL_GetWindowSize(window, width, height);
    Display* display = nullptr;
    Window xwindow = 0;
    Window root = 0;
    if (x11Window(window, &display, &xwindow)) {
        geometry(display, xwindow, &root, width, height);
    }
}

// A refusal from the server (a window that no longer exists) fails only
// the request; SDL's handler would pass it on to Xlib's, which ends the
// program.
static int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The first value of a property of 32-bit items that holds `wanted`, or of
// its first item when `wanted` is 0; 0 when the property is missing, does
// not hold it or the window is gone.
static unsigned long propertyItem(Display* display, Window window, const char* name, Atom type,
                                  unsigned long wanted) {
    const auto internAtom = XLIB(XInternAtom);
    const auto getProperty = XLIB(XGetWindowProperty);
    const auto freeData = XLIB(XFree);
    if (internAtom == nullptr || getProperty == nullptr || freeData == nullptr) {
        return 0;
    }
    const Atom property = internAtom(display, name, True);
    Atom got = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (property == None || getProperty(display, window, property, 0, 1024, False, type, &got,
                                        &format, &count, &after, &data) != Success) {
        return 0;
    }
    unsigned long found = 0;
    if (data != nullptr && got == type && format == 32) {
        // Xlib hands out 32-bit items as longs.
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count && found == 0; ++i) {
            found = wanted == 0 || items[i] == wanted ? items[i] : 0;
        }
    }
    if (data != nullptr) {
        freeData(data);
    }
    return found;
}

bool display_CanFillScreen(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    const auto internAtom = XLIB(XInternAtom);
    const auto setErrorHandler = XLIB(XSetErrorHandler);
    const auto sync = XLIB(XSync);
    if (!x11Window(window, &display, &xwindow)) {
        return true;
    }
    Window root = 0;
    int width = 0;
    int height = 0;
    if (internAtom == nullptr || setErrorHandler == nullptr || sync == nullptr ||
        !geometry(display, xwindow, &root, &width, &height)) {
        return false;
    }
    const Atom fullScreen = internAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (fullScreen == None ||
        propertyItem(display, root, "_NET_SUPPORTED", XA_ATOM, fullScreen) == 0) {
        return false;
    }
    // A running manager keeps a window of its own that names itself; a
    // manager that has ended may have left its list behind.
    sync(display, False);
    const XErrorHandler previous = setErrorHandler(ignoreError);
    const Window check = propertyItem(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 0);
    const bool running = check != 0 && propertyItem(display, check, "_NET_SUPPORTING_WM_CHECK",
                                                    XA_WINDOW, check) == check;
    sync(display, False);
    setErrorHandler(previous);
    return running;
}

#else

void display_WatchLoss(void) {}

void display_ForgiveGoneWindows(void) {}

void display_WindowSize(SDL_Window* window, int* width, int* height) {
    SDL_GetWindowSize(window, width, height);
}

bool display_CanFillScreen(SDL_Window*) {
    return true;
}

#endif
