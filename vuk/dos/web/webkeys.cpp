// The page's keys as PC keys (see webkeys.h).
#include "vuk/dos/web/webkeys.h"

#include <cstring>

enum : uint8_t { ENTER = 13, TAB = 9, BACKSPACE = 8, ESC = 27 };

// The two-byte keys by their KeyboardEvent.key name; with NumLock off the
// keypad's keys carry these names too.
static const struct {
    const char* name;
    uint8_t scan;
} twoByteKeys[] = {
    {"ArrowUp", PCKEY_UP},       {"ArrowDown", PCKEY_DOWN}, {"ArrowLeft", PCKEY_LEFT},
    {"ArrowRight", PCKEY_RIGHT}, {"Home", PCKEY_HOME},      {"End", PCKEY_END},
    {"PageUp", PCKEY_PGUP},      {"PageDown", PCKEY_PGDN},  {"Insert", PCKEY_INSERT},
    {"Delete", PCKEY_DELETE},    {"F1", PCKEY_F1},          {"F2", PCKEY_F1 + 1},
    {"F3", PCKEY_F1 + 2},        {"F4", PCKEY_F1 + 3},      {"F5", PCKEY_F1 + 4},
    {"F6", PCKEY_F1 + 5},        {"F7", PCKEY_F1 + 6},      {"F8", PCKEY_F1 + 7},
    {"F9", PCKEY_F1 + 8},        {"F10", PCKEY_F1 + 9},     {"F11", PCKEY_F11},
    {"F12", PCKEY_F12},
};

// The unshifted ASCII of the key at `code` on a US keyboard, for Ctrl and
// Alt with it; 0 for a key that has none of use there.
static uint8_t placeOf(const char* code) {
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0) {
        return static_cast<uint8_t>(code[3] - 'A' + 'a');
    }
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0) {
        return static_cast<uint8_t>(code[5]);
    }
    static const struct {
        const char* code;
        uint8_t character;
    } others[] = {{"Minus", '-'},
                  {"Equal", '='},
                  {"BracketLeft", '['},
                  {"BracketRight", ']'},
                  {"Backslash", '\\'}};
    for (const auto& other : others) {
        if (std::strcmp(code, other.code) == 0) {
            return other.character;
        }
    }
    return 0;
}

// True when `text` is one character in UTF-8 (a key name is longer).
static bool oneCharacter(const char* text) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
    if (*p == 0) {
        return false;
    }
    ++p;
    while ((*p & 0xC0) == 0x80) {
        ++p;
    }
    return *p == 0;
}

bool webkeys_OfPress(const char* key, const char* code, uint8_t modifiers, PCKEY_Key* out) {
    for (const auto& k : twoByteKeys) {
        if (std::strcmp(key, k.name) == 0) {
            *out = PCKEY_Key{0, k.scan};
            return true;
        }
    }
    if (std::strcmp(key, "Escape") == 0) {
        *out = pckey_OfAscii(ESC);
        return true;
    }
    if (std::strcmp(key, "Enter") == 0) {
        *out = pckey_OfAscii(ENTER);
        return true;
    }
    if (std::strcmp(key, "Backspace") == 0) {
        *out = pckey_OfAscii(BACKSPACE);
        return true;
    }
    if (std::strcmp(key, "Tab") == 0) {
        *out =
            (modifiers & WEBKEYS_SHIFT) != 0 ? PCKEY_Key{0, PCKEY_SHIFT_TAB} : pckey_OfAscii(TAB);
        return true;
    }
    const bool ctrl = (modifiers & WEBKEYS_CTRL) != 0;
    const bool alt = (modifiers & WEBKEYS_ALT) != 0;
    // Ctrl and Alt together are AltGr on some systems: the layout's text.
    if (alt && !ctrl) {
        const uint8_t scan = pckey_AltScan(placeOf(code));
        if (scan != 0) {
            *out = PCKEY_Key{0, scan};
        }
        return scan != 0;
    }
    if (ctrl && !alt) {
        return pckey_OfCtrl(placeOf(code), out);
    }
    return oneCharacter(key) && pckey_OfText(key, out, 1) == 1;
}
