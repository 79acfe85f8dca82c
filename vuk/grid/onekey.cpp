// The one-key input of the 128 x 64 grid's builds: the pending key that each
// refresh's event pump sets, and the key readers that take it.
#include "vuk/vuk.h"

uint8_t VUK__KeyHit;
uint8_t VUK__LastKey;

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

void VUK__PushKey(uint8_t key) {
    VUK__KeyHit = key;
}

// These builds read no joystick.
int32_t VUK_GetJoystick(void) {
    return 0;
}
