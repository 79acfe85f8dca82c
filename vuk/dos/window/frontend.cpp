// The window front end of the PC model: the model's text screen drawn in a
// resizable SDL2 window as the PC's monitor shows it (picture.h), with the
// BIOS cursor blinking, and the window's key events typed as PC keys
// (winkeys.h). Closing the window ends the program with status 0, and
// Alt+Enter switches between the window and full screen. Everything else
// that a model-backed program needs comes from vuk/dos/host/.
//
// The picture is drawn again only when the model's screen or the cursor's
// blink has changed, or when the window needs it (a resize, an exposure),
// so a program that waits for a key costs next to nothing.
#include "vuk/dos/window/frontend.h"

#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vuk/dos/host/host.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/window/picture.h"
#include "vuk/dos/window/winkeys.h"

enum : uint64_t {
    MS = 1000 * 1000,
    BLINK = 267 * MS, // the cursor's on and off halves: 16 frames at 60 Hz
};
enum { MAX_TEXT_KEYS = 32 };

static SDL_Window* window;
static SDL_Renderer* renderer;
static SDL_Texture* texture;
static uint32_t pixels[PICTURE_WIDTH * PICTURE_HEIGHT];
static PCM_Cell drawn[PCM_CELLS]; // the cells as the texture holds them
static uint16_t cursorDrawn;      // the cell whose cursor the texture holds
static bool texturePainted;
static uint32_t drawnChanges;
static bool presentDue; // the window must be drawn again as it is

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

// Redraws the cells that changed since the texture was last painted;
// true when any did.
static bool paint(uint16_t cursor) {
    bool any = false;
    for (uint16_t i = 0; i < PCM_CELLS; ++i) {
        const PCM_Cell cell = pcm_ShownCell(i);
        const bool cursorMoved = i == cursor || i == cursorDrawn;
        if (!texturePainted || cursorMoved || !sameCell(cell, drawn[i])) {
            picture_DrawCell(pixels, static_cast<uint8_t>(i % PCM_COLUMNS),
                             static_cast<uint8_t>(i / PCM_COLUMNS), cell, i == cursor);
            drawn[i] = cell;
            any = true;
        }
    }
    cursorDrawn = cursor;
    texturePainted = true;
    return any;
}

static void present(void) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const PICTURE_Place place = picture_Fit(width, height);
    const SDL_Rect target = {place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    presentDue = false;
}

static void showScreen(void) {
    const uint16_t cursor = cursorCell();
    const bool changed = pcm_screen.changes != drawnChanges || cursor != cursorDrawn;
    if (changed || !texturePainted) {
        drawnChanges = pcm_screen.changes;
        if (paint(cursor)) {
            SDL_UpdateTexture(texture, nullptr, pixels, PICTURE_WIDTH * sizeof pixels[0]);
            presentDue = true;
        }
    }
    if (presentDue) {
        present();
    }
}

static void toggleFullScreen(void) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presentDue = true;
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
            presentDue = true; // a resize, an exposure or a change of state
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
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "%s: cannot open a window (%s); set DISPLAY or WAYLAND_DISPLAY, or use "
                     "--terminal\n",
                     program_invocation_short_name, SDL_GetError());
        std::exit(1);
    }
    // SDL falls back on drivers that show nothing; only a request for one
    // (SDL_VIDEODRIVER) may run the program unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr,
                     "%s: no display to open a window on; set DISPLAY or WAYLAND_DISPLAY, or "
                     "use --terminal\n",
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
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        fail("cannot draw in the window");
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                PICTURE_WIDTH, PICTURE_HEIGHT);
    if (texture == nullptr) {
        fail("cannot make the picture's texture");
    }
    SDL_StartTextInput();
    presentDue = true;
}

static void closeWindow(void) {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const HOST_FrontEnd window_frontEnd = {openWindow, takeKeys, showScreen, waitForEvents,
                                       closeWindow};
