// The window's keys as PC keys (see winkeys.h).
#include "vuk/dos/window/winkeys.h"

// Translates SDL key presses into PC keys, trying the two-byte keys first, then the control keys,
// then Alt or Ctrl with an ASCII key. A plain character is refused here and arrives as text input
// instead. winkeys_TextTaken must agree with the modifier tests in winkeys_OfPress, or a key would
// be typed twice or lost.
enum : uint8_t { ENTER = 13, TAB = 9, BACKSPACE = 8, ESC = 27 };

// The two-byte key of a key that types no character, 0 for none.
static uint8_t extendedScan(SDL_Keycode key, uint16_t mod) {
    const bool numLock = (mod & KMOD_NUM) != 0;
    switch (key) {
    case SDLK_UP:
        return PCKEY_UP;
    case SDLK_DOWN:
        return PCKEY_DOWN;
    case SDLK_LEFT:
        return PCKEY_LEFT;
    case SDLK_RIGHT:
        return PCKEY_RIGHT;
    case SDLK_HOME:
        return PCKEY_HOME;
    case SDLK_END:
        return PCKEY_END;
    case SDLK_PAGEUP:
        return PCKEY_PGUP;
    case SDLK_PAGEDOWN:
        return PCKEY_PGDN;
    case SDLK_INSERT:
        return PCKEY_INSERT;
    case SDLK_DELETE:
        return PCKEY_DELETE;
    case SDLK_F11:
        return PCKEY_F11;
    case SDLK_F12:
        return PCKEY_F12;
    default:
        break;
    }
    // F1 to F10 run consecutively in both numberings, so F3 gives PCKEY_F1 + 2; F11 and F12 lie
    // apart and have their own cases above.
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        return static_cast<uint8_t>(PCKEY_F1 + (key - SDLK_F1));
    }
    if (numLock) {
        return 0; // the keypad types digits, which come as text
    }
    switch (key) {
    case SDLK_KP_8:
        return PCKEY_UP;
    case SDLK_KP_2:
        return PCKEY_DOWN;
    case SDLK_KP_4:
        return PCKEY_LEFT;
    case SDLK_KP_6:
        return PCKEY_RIGHT;
    case SDLK_KP_7:
        return PCKEY_HOME;
    case SDLK_KP_1:
        return PCKEY_END;
    case SDLK_KP_9:
        return PCKEY_PGUP;
    case SDLK_KP_3:
        return PCKEY_PGDN;
    case SDLK_KP_0:
        return PCKEY_INSERT;
    case SDLK_KP_PERIOD:
        return PCKEY_DELETE;
    default:
        return 0;
    }
}

bool winkeys_TextTaken(uint16_t mod) {
    // Only the left Alt counts, since the right one is AltGr on many layouts and its text must get
    // through.
    return (mod & (KMOD_CTRL | KMOD_LALT)) != 0;
}

bool winkeys_OfPress(SDL_Keycode key, uint16_t mod, PCKEY_Key* out) {
    // Shift, Ctrl and Alt don't alter these keys: Ctrl with Left gives the same key as Left alone.
    const uint8_t scan = extendedScan(key, mod);
    if (scan != 0) {
        *out = PCKEY_Key{0, scan};
        return true;
    }
    switch (key) {
    case SDLK_ESCAPE:
        *out = pckey_OfAscii(ESC);
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        *out = pckey_OfAscii(ENTER);
        return true;
    case SDLK_BACKSPACE:
        *out = pckey_OfAscii(BACKSPACE);
        return true;
    case SDLK_TAB:
        *out = (mod & KMOD_SHIFT) != 0 ? PCKEY_Key{0, PCKEY_SHIFT_TAB} : pckey_OfAscii(TAB);
        return true;
    default:
        break;
    }
    // Key codes of the keys that type ASCII are that ASCII, unshifted.
    if (key < 32 || key > 126) {
        return false;
    }
    // The range check makes this narrowing lossless; SDL codes for keys without a character are
    // far above 126.
    const uint8_t character = static_cast<uint8_t>(key);
    // Alt is tested before Ctrl, so with both held Alt decides, and a key without an Alt code
    // gives nothing.
    if ((mod & KMOD_LALT) != 0) {
        const uint8_t alt = pckey_AltScan(character);
        if (alt != 0) {
            *out = PCKEY_Key{0, alt};
            return true;
        }
        return false;
    }
    if ((mod & KMOD_CTRL) != 0) {
        return pckey_OfCtrl(character, out);
    }
    return false;
}
