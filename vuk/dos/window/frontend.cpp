// The window front end of the PC model: the model's text screen drawn in a
// resizable SDL2 window as the PC's monitor shows it (picture.h), with the
// BIOS cursor blinking, and the window's key events typed as PC keys
// (winkeys.h). Closing the window ends the program with status 0, losing
// the display ends it with status 1 (display.h), and Alt+Enter switches
// between the window and full screen where the window system can fill the
// screen. Everything else that a model-backed program needs comes from
// vuk/dos/host/.
//
// The picture is drawn by the program itself onto the window's surface.
// Only the cells that changed since they were last drawn, the model's
// cells or the cursor's blink, are drawn again and sent to the window, row
// by row; a resize or an exposure draws and sends the whole window. So a
// program that waits for a key costs next to nothing.
#include "vuk/dos/window/frontend.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vuk/display/display.h"
#include "vuk/dos/host/host.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/window/picture.h"
#include "vuk/dos/window/winicon.h"
#include "vuk/dos/window/winkeys.h"

enum : uint64_t {
    MS = 1000 * 1000,
    BLINK = 267 * MS, // the cursor's on and off halves: 16 frames at 60 Hz
};
enum { MAX_TEXT_KEYS = 32 };

static SDL_Window* window;
static SDL_Surface* canvas; // the window's pixels, drawn here and sent on
static PICTURE_Map map;
static uint32_t dots[PICTURE_WIDTH * PICTURE_HEIGHT];
static PCM_Cell drawn[PCM_CELLS]; // the cells as the dots hold them
static uint16_t cursorDrawn;      // the cell whose cursor the dots hold
static bool dotsDrawn;
static uint32_t drawnChanges;
static bool wholeDue; // the whole window must be drawn and sent again

static bool sameCell(PCM_Cell a, PCM_Cell b) {
    return a.character == b.character && a.foreground == b.foreground &&
           a.background == b.background;
}

// The cell where the cursor shows now, or PCM_CELLS for none: the BIOS
// shows it in the text modes only, and it blinks.
static uint16_t cursorCell(void) {
    const uint8_t mode = pcm_screen.mode;
    if ((mode > 3 && mode != 7) || pcm_screen.cursorx >= PCM_COLUMNS ||
        pcm_screen.cursory >= PCM_ROWS || (host_Elapsed() / BLINK) % 2 != 0) {
        return PCM_CELLS;
    }
    return static_cast<uint16_t>(pcm_screen.cursory * PCM_COLUMNS + pcm_screen.cursorx);
}

// The cells of one row that changed: columns first to last, none when
// first > last.
struct Span {
    uint8_t first, last;
};

// Draws the dots of the cells that changed; notes them row by row.
static void drawDots(uint16_t cursor, Span* spans) {
    for (uint8_t row = 0; row < PCM_ROWS; ++row) {
        spans[row] = Span{PCM_COLUMNS, 0};
    }
    for (uint16_t i = 0; i < PCM_CELLS; ++i) {
        const PCM_Cell cell = pcm_ShownCell(i);
        const bool cursorMoved = (i == cursor) != (i == cursorDrawn);
        if (dotsDrawn && !cursorMoved && sameCell(cell, drawn[i])) {
            continue;
        }
        const uint8_t column = static_cast<uint8_t>(i % PCM_COLUMNS);
        const uint8_t row = static_cast<uint8_t>(i / PCM_COLUMNS);
        picture_DrawCell(dots, column, row, cell, i == cursor);
        drawn[i] = cell;
        Span& span = spans[row];
        span.first = column < span.first ? column : span.first;
        span.last = column > span.last ? column : span.last;
    }
    cursorDrawn = cursor;
    dotsDrawn = true;
}

static uint32_t* canvasPixels(void) {
    return static_cast<uint32_t*>(canvas->pixels);
}

static int32_t canvasPitch(void) {
    return canvas->pitch / static_cast<int32_t>(sizeof(uint32_t));
}

// Sends the canvas's rectangles to the window.
static void send(SDL_Surface* surface, SDL_Rect* rects, int count) {
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = rects[i];
        SDL_BlitSurface(canvas, &r, surface, &r);
    }
    SDL_UpdateWindowSurfaceRects(window, rects, count);
}

// The whole window, drawn afresh at its present size: the size the window
// really has, which may be smaller than SDL's and its surface's after a
// request to fill the screen that the window system did not carry out.
static void drawWhole(void) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return; // no surface while the window is hidden; drawn once it is back
    }
    if (canvas == nullptr || canvas->w != surface->w || canvas->h != surface->h) {
        SDL_FreeSurface(canvas);
        canvas =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
        if (canvas == nullptr) {
            return;
        }
    }
    int width = 0;
    int height = 0;
    display_WindowSize(window, &width, &height);
    picture_Map(&map, width < surface->w ? width : surface->w,
                height < surface->h ? height : surface->h);
    SDL_FillRect(canvas, nullptr, 0);
    picture_Scale(&map, dots, canvasPixels(), canvasPitch(), 0, 0, PCM_COLUMNS, PCM_ROWS);
    SDL_Rect all = {0, 0, surface->w, surface->h};
    send(surface, &all, 1);
    wholeDue = false;
}

static void showScreen(void) {
    const uint16_t cursor = cursorCell();
    if (pcm_screen.changes == drawnChanges && cursor == cursorDrawn && dotsDrawn && !wholeDue) {
        return;
    }
    drawnChanges = pcm_screen.changes;
    Span spans[PCM_ROWS];
    drawDots(cursor, spans);
    if (wholeDue || canvas == nullptr) {
        drawWhole();
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->w != canvas->w || surface->h != canvas->h) {
        drawWhole();
        return;
    }
    SDL_Rect rects[PCM_ROWS];
    int count = 0;
    for (uint8_t row = 0; row < PCM_ROWS; ++row) {
        const Span span = spans[row];
        if (span.first > span.last) {
            continue;
        }
        const uint8_t columns = static_cast<uint8_t>(span.last - span.first + 1);
        picture_Scale(&map, dots, canvasPixels(), canvasPitch(), span.first, row, columns, 1);
        const int32_t x0 = map.left[span.first * FONT8X16_WIDTH];
        const int32_t x1 = map.left[(span.last + 1) * FONT8X16_WIDTH];
        const int32_t y0 = map.top[row * FONT8X16_HEIGHT];
        const int32_t y1 = map.top[(row + 1) * FONT8X16_HEIGHT];
        if (x1 > x0 && y1 > y0) {
            rects[count++] = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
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

// Types every key the window has had; true when there was one.
static bool takeKeys(void) {
    bool typed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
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
            PCKEY_Key pc;
            if (winkeys_OfPress(key, mod, &pc)) {
                host_TypeKey(pc.character, pc.scan);
                typed = true;
            }
            break;
        }
        case SDL_TEXTINPUT: {
            if (winkeys_TextTaken(static_cast<uint16_t>(SDL_GetModState()))) {
                break;
            }
            PCKEY_Key keys[MAX_TEXT_KEYS];
            const uint32_t n = winkeys_OfText(event.text.text, keys, MAX_TEXT_KEYS);
            for (uint32_t i = 0; i < n; ++i) {
                host_TypeKey(keys[i].character, keys[i].scan);
                typed = true;
            }
            break;
        }
        default:
            break;
        }
    }
    return typed;
}

// Waits for an event, at most until the cursor's next blink.
static bool waitForEvents(uint64_t nanoseconds) {
    const uint64_t now = host_Elapsed();
    const uint64_t toBlink = BLINK - now % BLINK;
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
    SDL_FreeSurface(canvas);
    canvas = nullptr;
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const HOST_FrontEnd window_frontEnd = {openWindow, takeKeys, showScreen, waitForEvents,
                                       closeWindow};
