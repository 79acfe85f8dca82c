// The window front end of the PC model: the model's text screen drawn in a
// resizable SDL2 window as the PC's monitor shows it (host/monitor.h), with
// the BIOS cursor blinking, and the window's key events handed to the host
// as PC keys (winkeys.h). Closing the window ends the program with status
// 0 whenever it comes, losing the display ends it with status 1
// (display.h), and Alt+Enter switches between the window and full screen
// where the window system can fill the screen. Everything else that a
// model-backed program needs comes from vuk/dos/host/.
//
// The monitor draws the picture into a buffer of the window's size, which
// is blitted onto the window's surface without blending. Only the cells
// that changed since they were last drawn, the model's cells or the
// cursor's blink, are drawn again and sent to the window, row by row; a
// resize or an exposure draws and sends the whole window. So a program that
// waits for a key costs next to nothing.
#include "vuk/dos/window/frontend.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vuk/display/display.h"
#include "vuk/dos/host/host.h"
#include "vuk/dos/host/monitor.h"
#include "vuk/dos/host/pckeys.h"
#include "vuk/dos/host/picture.h"
#include "vuk/dos/host/ticks.h"
#include "vuk/dos/window/winicon.h"
#include "vuk/dos/window/winkeys.h"

enum : uint64_t { MS = 1000 * 1000 };
enum { MAX_TEXT_KEYS = 32 };

static SDL_Window* window;
static SDL_Surface* picture; // the monitor's buffer, blitted to the window
static bool wholeDue;        // the whole window must be drawn and sent again

// Sends the picture's rectangles to the window.
static void send(SDL_Surface* surface, const MONITOR_Rect* rects, uint32_t count) {
    SDL_Rect sent[MONITOR_MAX_RECTS];
    for (uint32_t i = 0; i < count; ++i) {
        sent[i] = SDL_Rect{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
        SDL_Rect r = sent[i];
        SDL_BlitSurface(picture, &r, surface, &r);
    }
    SDL_UpdateWindowSurfaceRects(window, sent, static_cast<int>(count));
}

// The monitor laid out afresh for the window's present size: the size the
// window really has, which may be smaller than SDL's and its surface's
// after a request to fill the screen that the window system did not carry
// out.
static bool fitPicture(SDL_Surface* surface) {
    int width = 0;
    int height = 0;
    display_WindowSize(window, &width, &height);
    if (!monitor_Resize(surface->w, surface->h, width, height)) {
        return false;
    }
    const MONITOR_Buffer* buffer = monitor_Buffer();
    if (picture == nullptr || picture->pixels != buffer->pixels || picture->w != buffer->width ||
        picture->h != buffer->height) {
        SDL_FreeSurface(picture);
        picture = SDL_CreateRGBSurfaceWithFormatFrom(buffer->pixels, buffer->width, buffer->height,
                                                     32, buffer->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (picture == nullptr) {
            return false;
        }
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    return true;
}

static void showScreen(void) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return; // no surface while the window is hidden; drawn once it is back
    }
    if (wholeDue || picture == nullptr || surface->w != picture->w || surface->h != picture->h) {
        if (!fitPicture(surface)) {
            return;
        }
        wholeDue = false;
    }
    MONITOR_Rect rects[MONITOR_MAX_RECTS];
    const uint32_t count = monitor_Draw(ticks_Now(), rects);
    if (count > 0) {
        send(surface, rects, count);
    }
}

// Where the window system cannot fill the screen (X11 without a window
// manager that does), the window stays as it is: SDL would take the
// screen's size for a window that keeps its own.
static void toggleFullScreen(void) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full && !display_CanFillScreen(window)) {
        return;
    }
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    wholeDue = true;
}

// The keys that the window has had, at most `room`: events are taken while
// there is room for the keys of one more.
static uint32_t takeKeys(PCKEY_Key* out, uint32_t room) {
    uint32_t count = 0;
    SDL_Event event;
    while (count + MAX_TEXT_KEYS <= room && SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            std::exit(0);
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                wholeDue = true;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const uint16_t mod = event.key.keysym.mod;
            if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0) {
                if (event.key.repeat == 0) {
                    toggleFullScreen();
                }
                break;
            }
            if (winkeys_OfPress(key, mod, &out[count])) {
                ++count;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (!winkeys_TextTaken(static_cast<uint16_t>(SDL_GetModState()))) {
                count += pckey_OfText(event.text.text, out + count, MAX_TEXT_KEYS);
            }
            break;
        default:
            break;
        }
    }
    return count;
}

// Waits for an event, at most until the cursor's next blink.
static bool waitForEvents(uint64_t nanoseconds) {
    const uint64_t toBlink = monitor_ToBlink(ticks_Now());
    if (toBlink < nanoseconds) {
        nanoseconds = toBlink;
    }
    const int ms = static_cast<int>((nanoseconds + MS - 1) / MS);
    return SDL_WaitEventTimeout(nullptr, ms) != 0;
}

static void fail(const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, SDL_GetError());
    std::exit(1);
}

// A window of the largest whole multiple of the picture's base size that
// leaves room on the desktop for the window's frame.
static void initialSize(int* width, int* height) {
    SDL_Rect usable = {0, 0, PICTURE_BASE_WIDTH, PICTURE_BASE_HEIGHT};
    SDL_GetDisplayUsableBounds(0, &usable);
    const PICTURE_Place fit = picture_Fit(usable.w - 40, usable.h - 80);
    *width = fit.width < PICTURE_BASE_WIDTH ? PICTURE_BASE_WIDTH : fit.width;
    *height = fit.height < PICTURE_BASE_HEIGHT ? PICTURE_BASE_HEIGHT : fit.height;
}

static void openWindow(void) {
    // Decided before SDL looks for a driver: some drivers print lines of
    // their own when they find nothing.
    if (!display_Named()) {
        std::fprintf(stderr,
                     "%s: no display to open a window on: set DISPLAY or WAYLAND_DISPLAY, or use "
                     "--terminal\n",
                     program_invocation_short_name);
        std::exit(1);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window system's own framebuffer (shared memory on X11): small
    // updates cost little there, while a renderer behind the surface would
    // redraw the whole window for each (and start a software GL's threads
    // where there is no GPU).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Closing the window, or a key that ends the program, ends it with the
    // program's own status (display.h says why this comes first).
    display_ForgiveGoneWindows();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "%s: cannot open a window (%s); set DISPLAY or WAYLAND_DISPLAY, or use "
                     "--terminal\n",
                     program_invocation_short_name, SDL_GetError());
        std::exit(1);
    }
    display_WatchLoss();
    // A display named but not reached: SDL falls back on drivers that show
    // nothing; only a request for one (SDL_VIDEODRIVER) may run the program
    // unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr,
                     "%s: the display that DISPLAY or WAYLAND_DISPLAY names cannot be opened: "
                     "name one that runs, or use --terminal\n",
                     program_invocation_short_name);
        std::exit(1);
    }
    int width = 0;
    int height = 0;
    initialSize(&width, &height);
    window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        fail("cannot open a window");
    }
    winicon_Set(window);
    SDL_StartTextInput();
    wholeDue = true;
}

static void closeWindow(void) {
    SDL_FreeSurface(picture);
    picture = nullptr;
    monitor_Close();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const HOST_FrontEnd window_frontEnd = {openWindow, takeKeys, showScreen, waitForEvents,
                                       closeWindow};
