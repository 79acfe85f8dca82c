// The page's key presses as the keys of a PC keyboard that DOS hands out
// (the tables of vuk/dos/host/pckeys.h). Characters come through the
// page's keyboard layout (KeyboardEvent.key), so Shift and the layout apply
// as the user expects; the keys that type no character come by their name
// as 0 and the scan code; Ctrl and Alt with a key come by the key's place
// (KeyboardEvent.code), as the PC's keyboard gives them whatever the layout.
#ifndef VUK_DOS_WEB_WEBKEYS_H
#define VUK_DOS_WEB_WEBKEYS_H

#include <cstdint>

#include "vuk/dos/host/pckeys.h"

// The modifier bits of a key press, as pcpage.js hands them over.
enum : uint8_t { WEBKEYS_SHIFT = 1, WEBKEYS_CTRL = 2, WEBKEYS_ALT = 4 };

// The PC key of a press of the key `code` (KeyboardEvent.code) that gives
// `key` (KeyboardEvent.key) with `modifiers`; false when it types no key
// (a modifier alone, a dead key, a character that the PC lacks).
bool webkeys_OfPress(const char* key, const char* code, uint8_t modifiers, PCKEY_Key* out);

#endif
