// The window's key events as the keys of a PC keyboard that DOS hands out
// (the tables of vuk/dos/host/pckeys.h): what a key press gives; typed
// text goes through pckey_OfText.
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

#endif
