// The keys that VUK_GetKeyEx gives a named code (VUK_KEY_* in vuk/vuk.h),
// for the event pumps of the 128 x 64 grid's builds: each key's
// KeyboardEvent.code for the page, its USB HID usage for the window (SDL's
// scancodes follow it) and its code.
#ifndef VUK_GRID_NAMEDKEYS_H
#define VUK_GRID_NAMEDKEYS_H

#include <cstdint>

struct VUK__NamedKey {
    const char* code; // KeyboardEvent.code
    uint8_t usage;    // USB HID usage
    uint16_t key;     // VUK_KEY_*
};

extern const VUK__NamedKey VUK__namedKeys[];
extern const int32_t VUK__namedKeyCount;

// The named code of a key, 0 for a key without one.
uint16_t VUK__NamedKeyOfUsage(uint32_t usage);
uint16_t VUK__NamedKeyOfCode(const char* code);

// The pending named key of the one-key input (onekey.cpp): the latest key
// pressed has a named code and has not been taken by VUK_GetKeyEx; 0 when
// the latest key has none.
extern uint16_t VUK__KeyHitEx;

// A key press that a pump took, into the one-key input (onekey.cpp): `key`
// its code for VUK_GetKey (1 to 127, 0 for none), `named` its named code
// (0 for none). A key with neither leaves the pending keys as they are.
void VUK__PressKey(uint8_t key, uint16_t named);

#endif
