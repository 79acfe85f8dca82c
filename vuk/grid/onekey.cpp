// The one-key input of the 128 x 64 grid's builds: the pending key that each
// refresh's event pump sets, and the key readers that take it.
#include "vuk/grid/namedkeys.h"
#include "vuk/vuk.h"

uint8_t VUK__KeyHit;
uint8_t VUK__LastKey;
uint16_t VUK__KeyHitEx;

// Takes the pending key: it becomes the last key.
static uint8_t takePending(void) {
    const uint8_t key = VUK__KeyHit;
    if (key != 0) {
        VUK__LastKey = key;
        VUK__KeyHit = 0;
    }
    return key;
}

uint8_t VUK_GetKey(void) {
    VUK_UpdateDisplay();
    return takePending();
}

// The latest key pressed: its named code when it has one, which takes the
// pending key with it (the latest press wins), else the pending key as
// VUK_GetKey takes it.
uint16_t VUK_GetKeyEx(void) {
    VUK_UpdateDisplay();
    const uint16_t named = VUK__KeyHitEx;
    if (named != 0) {
        VUK__KeyHitEx = 0;
        VUK__KeyHit = 0;
        return named;
    }
    return takePending();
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

// The latest press wins, for both readers; Delete is pending for both.
void VUK__PressKey(uint8_t key, uint16_t named) {
    if (key != 0) {
        VUK__KeyHit = key;
        VUK__KeyHitEx = named;
    } else if (named != 0) {
        VUK__KeyHitEx = named;
    }
}

void VUK__PushKey(uint8_t key) {
    VUK__KeyHit = key;
    VUK__KeyHitEx = 0;
}

// These builds read no joystick.
int32_t VUK_GetJoystick(void) {
    return 0;
}
