// The keys with a named code (namedkeys.h).
#include "vuk/grid/namedkeys.h"

#include <cstring>

#include "vuk/vuk.h"

// Ties two outside identifications of a key, a usage number and a text code, to one named code,
// through a single table that both lookups scan from the top, so a new row serves both at once.
const VUK__NamedKey VUK__namedKeys[] = {
    {"F1", 58, VUK_KEY_F1},
    {"F2", 59, VUK_KEY_F2},
    {"F3", 60, VUK_KEY_F3},
    {"F4", 61, VUK_KEY_F4},
    {"F5", 62, VUK_KEY_F5},
    {"F6", 63, VUK_KEY_F6},
    {"F7", 64, VUK_KEY_F7},
    {"F8", 65, VUK_KEY_F8},
    {"F9", 66, VUK_KEY_F9},
    {"F10", 67, VUK_KEY_F10},
    {"F11", 68, VUK_KEY_F11},
    {"F12", 69, VUK_KEY_F12},
    {"Insert", 73, VUK_KEY_INSERT},
    {"Home", 74, VUK_KEY_HOME},
    {"PageUp", 75, VUK_KEY_PAGEUP},
    {"Delete", 76, VUK_KEY_DELETE},
    {"End", 77, VUK_KEY_END},
    {"PageDown", 78, VUK_KEY_PAGEDOWN},
    {"ArrowRight", 79, VUK_KEY_RIGHT},
    {"ArrowLeft", 80, VUK_KEY_LEFT},
    {"ArrowDown", 81, VUK_KEY_DOWN},
    {"ArrowUp", 82, VUK_KEY_UP},
};
// Taken here because the header declares the array without a size, so sizeof works only where the
// rows are visible.
const int32_t VUK__namedKeyCount = sizeof VUK__namedKeys / sizeof VUK__namedKeys[0];

// Compared at full width, not cut to the table's 8 bits: 314 (58 + 256) finds nothing rather than
// F1. Usages 70 to 72 have no row and give 0.
uint16_t VUK__NamedKeyOfUsage(uint32_t usage) {
    for (int32_t i = 0; i < VUK__namedKeyCount; ++i) {
        if (VUK__namedKeys[i].usage == usage) {
            return VUK__namedKeys[i].key;
        }
    }
    return 0;
}

// Needs a terminated string, not null; the match is exact and case-sensitive, so "F1" does not
// match "F10" or "f1".
uint16_t VUK__NamedKeyOfCode(const char* code) {
    for (int32_t i = 0; i < VUK__namedKeyCount; ++i) {
        if (std::strcmp(VUK__namedKeys[i].code, code) == 0) {
            return VUK__namedKeys[i].key;
        }
    }
    return 0;
}
