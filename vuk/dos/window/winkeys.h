// The window's key events as the keys of a PC keyboard that DOS hands out
// (the tables of vuk/dos/host/pckeys.h): what a key press gives, and what
// typed text gives.
//
// Characters come from the window system's text input, so the keyboard
// layout and Shift apply as the user expects; the keys that type no text
// (Esc, Enter, Tab, Backspace, the two-byte keys) and Ctrl or Alt with a
// key come from the key press itself.
#ifndef VUK_DOS_WINDOW_WINKEYS_H
#define VUK_DOS_WINDOW_WINKEYS_H

#include <SDL.h>
#include <cstdint>

#include "vuk/dos/host/pckeys.h"

// The PC key of a key press with modifiers `mod`; false when the press
// types no key of its own (its text, if any, comes as text input).
bool winkeys_OfPress(SDL_Keycode key, uint16_t mod, PCKEY_Key* out);

// True while text input is to be dropped: the key press that comes with it
// was taken as Ctrl or Alt with that key.
bool winkeys_TextTaken(uint16_t mod);

// The PC character (code page 437) of a Unicode code point, 0 for none.
uint8_t winkeys_CodeOf(uint32_t codePoint);

// Decodes UTF-8 `text` into PC keys, at most `room`; returns how many.
// Printable ASCII comes with the key that types it, the other codes with
// scan code 0, as the PC gives a character typed by its number; code points
// the PC's character set lacks are dropped.
uint32_t winkeys_OfText(const char* text, PCKEY_Key* out, uint32_t room);

#endif
