// The page's keys and their codes (keymap.h).
#include "vuk/web/keymap.h"

#include <cstring>

// Turns the browser's key names into one-byte key codes by a linear search of a constant table.
// VUK_Initialise joins the same names into the space-separated list it hands to VUK__PageOpen, so
// a new row affects both the page and the lookup, and its name must hold no space. No row may have
// key 0, which the lookup returns for a miss.
const VUK__WebKey VUK__webKeys[] = {
    {"KeyA", 4, 'a'},        {"KeyB", 5, 'b'},         {"KeyC", 6, 'c'},
    {"KeyD", 7, 'd'},        {"KeyE", 8, 'e'},         {"KeyF", 9, 'f'},
    {"KeyG", 10, 'g'},       {"KeyH", 11, 'h'},        {"KeyI", 12, 'i'},
    {"KeyJ", 13, 'j'},       {"KeyK", 14, 'k'},        {"KeyL", 15, 'l'},
    {"KeyM", 16, 'm'},       {"KeyN", 17, 'n'},        {"KeyO", 18, 'o'},
    {"KeyP", 19, 'p'},       {"KeyQ", 20, 'q'},        {"KeyR", 21, 'r'},
    {"KeyS", 22, 's'},       {"KeyT", 23, 't'},        {"KeyU", 24, 'u'},
    {"KeyV", 25, 'v'},       {"KeyW", 26, 'w'},        {"KeyX", 27, 'x'},
    {"KeyY", 28, 'y'},       {"KeyZ", 29, 'z'},        {"Digit1", 30, '1'},
    {"Digit2", 31, '2'},     {"Digit3", 32, '3'},      {"Digit4", 33, '4'},
    {"Digit5", 34, '5'},     {"Digit6", 35, '6'},      {"Digit7", 36, '7'},
    {"Digit8", 37, '8'},     {"Digit9", 38, '9'},      {"Digit0", 39, '0'},
    {"Enter", 40, 13},       {"Escape", 41, 27},       {"Backspace", 42, 8},
    {"Tab", 43, 9},          {"Space", 44, ' '},       {"Minus", 45, '-'},
    {"Equal", 46, '='},      {"BracketLeft", 47, '['}, {"BracketRight", 48, ']'},
    {"Backslash", 49, '\\'}, {"Semicolon", 51, ';'},   {"Quote", 52, '\''},
    {"Backquote", 53, '`'},  {"Comma", 54, ','},       {"Period", 55, '.'},
    {"Slash", 56, '/'},      {"Delete", 76, 127},
};
// Computed here because the header declares the array without a bound, so its size is unknown
// elsewhere; a new row is counted by itself.
const int32_t VUK__webKeyCount = sizeof VUK__webKeys / sizeof VUK__webKeys[0];

// The match is exact and case-sensitive: "KeyA" gives 97, "keya" gives 0.
uint8_t VUK__WebKeyOf(const char* code) {
    for (int32_t i = 0; i < VUK__webKeyCount; ++i) {
        if (std::strcmp(VUK__webKeys[i].code, code) == 0) {
            return VUK__webKeys[i].key;
        }
    }
    // "ShiftLeft" and "ControlLeft" end here too: VUK__PumpEvents has already updated
    // VUK__webShift for them and skips the rest on 0.
    return 0;
}
