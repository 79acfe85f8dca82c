// The key readers over the one-key input that the refresh fills.
#include "vuk/sdl/vuksdl.h"
#include "vuk/vuk.h"

uint8_t VUK__KeyHit;
uint8_t VUK__LastKey;
const Uint8* VUK__pKeyState;

uint8_t VUK_GetKey(void) {
    VUK_UpdateDisplay();
    const uint8_t key = VUK__KeyHit;
    if (key != 0) {
        VUK__LastKey = key;
        VUK__KeyHit = 0;
    }
    return key;
}

// The key last taken until its release is pumped, letters in upper case.
uint8_t VUK_GetKeyDown(void) {
    VUK_GetKey();
    uint8_t key = VUK__LastKey;
    if (key >= 'a' && key <= 'z') {
        key = static_cast<uint8_t>(key - 32);
    }
    return key;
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

void VUK__PushKey(uint8_t key) {
    VUK__KeyHit = key;
}
