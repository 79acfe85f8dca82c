// The keys of a PC keyboard as DOS hands them out, for every front end that
// types into the PC model: the scan code (set 1 make code) of each key, and
// the DOS character of a typed ASCII byte, of Ctrl with a key and of typed
// text. A key that DOS delivers as two bytes comes with character 0 and its
// second code.
#ifndef VUK_DOS_HOST_PCKEYS_H
#define VUK_DOS_HOST_PCKEYS_H

#include <cstdint>

// One key press: `character` as DOS returns it (0 for a two-byte key) and
// the key's scan code, which is also the second byte of a two-byte key.
struct PCKEY_Key {
    uint8_t character;
    uint8_t scan;
};

// Scan codes of the keys that DOS gives as two bytes (and of Esc).
enum : uint8_t {
    PCKEY_ESC = 1,
    PCKEY_SHIFT_TAB = 15,
    PCKEY_F1 = 59, // F1 to F10 are 59 to 68
    PCKEY_HOME = 71,
    PCKEY_UP = 72,
    PCKEY_PGUP = 73,
    PCKEY_LEFT = 75,
    PCKEY_RIGHT = 77,
    PCKEY_END = 79,
    PCKEY_DOWN = 80,
    PCKEY_PGDN = 81,
    PCKEY_INSERT = 82,
    PCKEY_DELETE = 83,
    PCKEY_F11 = 133, // the second bytes of F11 and F12
    PCKEY_F12 = 134,
    PCKEY_CTRL_C = 3, // the character of Ctrl-C
};

// The make code of the key that types an ASCII character (US layout), 0
// for none.
uint8_t pckey_ScanOf(uint8_t character);

// The key that a byte typed on a terminal or by a keyboard stands for:
// control characters as Ctrl with the letter's key, Backspace and DEL as
// the Backspace key, Ctrl-@ as the two-byte key 3, Esc as Esc.
PCKEY_Key pckey_OfAscii(uint8_t byte);

// The second byte of DOS's two-byte key for Alt and a letter (its scan
// code) or a digit row key (120 to 131 for 1 to 9, 0, minus and equals);
// 0 for any other key.
uint8_t pckey_AltScan(uint8_t character);

// The key that Ctrl with the key of unshifted ASCII `character` types, as
// a terminal sends it: Ctrl with a letter, [ \ ] and 2. False for a key
// that Ctrl gives nothing with.
bool pckey_OfCtrl(uint8_t character, PCKEY_Key* out);

// Decodes UTF-8 `text` into PC keys, at most `room`; returns how many.
// Printable ASCII comes with the key that types it, the other characters
// of the code page with scan code 0, as the PC gives a character typed by
// its number; code points the PC's character set lacks are dropped.
uint32_t pckey_OfText(const char* text, PCKEY_Key* out, uint32_t room);

#endif
