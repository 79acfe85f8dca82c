// The key codes of the page's keys: for each KeyboardEvent.code that the
// program receives, the code that the SDL2 build gives for the same key on
// a US layout (its unshifted character). The table is plain data, so that
// the native tests can hold it against the desktop's own key map.
#ifndef VUK_WEB_KEYMAP_H
#define VUK_WEB_KEYMAP_H

#include <cstdint>

struct VUK__WebKey {
    const char* code; // KeyboardEvent.code
    uint8_t usage;    // the key's USB HID usage, which SDL's scancodes follow
    uint8_t key;      // the key code delivered, 1 to 127
};

extern const VUK__WebKey VUK__webKeys[];
extern const int32_t VUK__webKeyCount;

// The key code of a KeyboardEvent.code; 0 for a key that delivers nothing.
uint8_t VUK__WebKeyOf(const char* code);

#endif
