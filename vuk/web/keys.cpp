// The event pump of every refresh: the page's key events, queued by the
// page since the last refresh, into the one-key input, as the SDL2 build's
// pump takes SDL's key events; and the Shift state.
#include <cstring>

#include "vuk/grid/namedkeys.h"
#include "vuk/vuk.h"
#include "vuk/web/keymap.h"
#include "vuk/web/web_int.h"

uint8_t VUK__webShift;

// Returns 0 when Esc ends the pump early; the events behind it stay queued.
int VUK__PumpEvents(void) {
    char code[32];
    for (;;) {
        const int kind = VUK__PageNextKey(code, sizeof code);
        if (kind < 0) {
            return 1;
        }
        if (kind == 2) { // the page lost the focus: every key is up
            VUK__webShift = 0;
            VUK__LastKey = 0;
            continue;
        }
        const uint8_t bit = std::strcmp(code, "ShiftLeft") == 0     ? 1
                            : std::strcmp(code, "ControlLeft") == 0 ? 2
                                                                    : 0;
        VUK__webShift = static_cast<uint8_t>(kind ? VUK__webShift | bit : VUK__webShift & ~bit);
        const uint8_t key = VUK__WebKeyOf(code);
        if (kind == 1) {
            VUK__PressKey(key, VUK__NamedKeyOfCode(code));
            if (key == 27) {
                return 0;
            }
        } else if (key != 0 && VUK__LastKey == key) {
            VUK__LastKey = 0;
        }
    }
}

// The page's closing ends the program with it; there is nothing to ask.
uint8_t VUK_CloseRequested(void) {
    return 0;
}

// As of the last refresh; the right-hand keys are not looked at.
uint8_t VUK_GetKey_Shift(void) {
    return VUK__webShift;
}
