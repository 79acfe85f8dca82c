// The event pump that fills the one-key input (vuk/grid/onekey.cpp) at
// every refresh, and the Shift state.
#include "vuk/grid/namedkeys.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

const Uint8* VUK__pKeyState;
SDL_Event VUK__sEvent;
uint8_t VUK__closeRequested;

uint8_t VUK_CloseRequested(void) {
    return VUK__closeRequested;
}

// Polls every pending event into the one-key input, notes a close request,
// and tells the fast refresh of each window event (it may have to present
// the whole window).
// Returns 0 when Esc or a quit request ends the pump early; the events
// behind it stay queued.
//
// SDL marks the end of each poll cycle with a sentinel event, and a poll
// that finds one still queued returns "no event" there without reading the
// window system. A pump that ended early leaves its sentinel behind, so it
// is dropped first: every pump then reads what the window system holds,
// and a close request that came in between ends this pump.
int VUK__PumpEvents(void) {
    SDL_FlushEvent(SDL_POLLSENTINEL);
    while (SDL_PollEvent(&VUK__sEvent)) {
        switch (VUK__sEvent.type) {
        case SDL_KEYDOWN: {
            const SDL_Scancode scancode = VUK__sEvent.key.keysym.scancode;
            if (scancode == SDL_SCANCODE_UNKNOWN) {
                break;
            }
            // The latest press wins. Keys above 127 (function, cursor,
            // keypad, modifier keys) never reach VUK_GetKey, and reach
            // VUK_GetKeyEx only with a named code; a key whose code is 0
            // and has no name delivers nothing and leaves the pending key.
            const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
            VUK__PressKey(key >= 1 && key <= 127 ? static_cast<uint8_t>(key) : 0,
                          VUK__NamedKeyOfUsage(scancode));
            if (scancode == SDL_SCANCODE_ESCAPE) {
                return 0;
            }
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = SDL_GetKeyFromScancode(VUK__sEvent.key.keysym.scancode);
            if (VUK__LastKey == static_cast<uint8_t>(key)) {
                VUK__LastKey = 0;
            }
            break;
        }
        case SDL_QUIT:
            VUK__closeRequested = 1;
            return 0;
        case SDL_WINDOWEVENT:
            VUK__NoteWindowEvent(VUK__sEvent.window.event);
            break;
        default:
            break;
        }
    }
    return 1;
}

// As of the last refresh; the right-hand keys are not looked at.
uint8_t VUK_GetKey_Shift(void) {
    uint8_t bits = 0;
    if (VUK__pKeyState[SDL_SCANCODE_LSHIFT]) {
        bits |= 1;
    }
    if (VUK__pKeyState[SDL_SCANCODE_LCTRL]) {
        bits |= 2;
    }
    return bits;
}
