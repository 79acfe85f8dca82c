// A DOS program for the window's tests, built as a .COM and as a Linux
// program like any other: the 256 codes of the character set in every
// foreground colour on every background, and below them each byte that DOS
// hands out for the keys typed (two for a two-byte key), as its glyph and
// its number. Esc ends it with status 0.
#include "vuk/dos/dos.h"
#include "vuk/dos/pc.h"
#include "vuk/vuk.h"

enum : uint8_t { ESC = 27, FIRST_KEY_ROW = 10, KEYS_PER_ROW = 8, KEY_ROWS = 15 };

// The next byte of DOS's console input, waiting for it (INT 21h AH=08h).
static uint8_t readKey(void) {
    PC_Regs regs{};
    regs.h.ah = 0x08;
    pc_Int(0x21, &regs);
    return regs.h.al;
}

int main() {
    VUK_Initialise(0, 0);
    VUK_ScreenClr();
    // Eight rows of 32 codes; row r has background r, and the foreground
    // runs through the 15 other colours along it.
    for (uint16_t code = 0; code < 256; ++code) {
        const uint8_t row = static_cast<uint8_t>(code / 32);
        const uint8_t column = static_cast<uint8_t>(code % 32);
        const uint8_t colour = static_cast<uint8_t>(row << 4 | ((row + 1 + column % 15) & 15));
        VUK_ScreenSet(static_cast<uint16_t>(row * 40 + 4 + column), static_cast<uint8_t>(code),
                      colour);
    }
    for (uint8_t n = 0;; n = static_cast<uint8_t>((n + 1) % (KEYS_PER_ROW * KEY_ROWS))) {
        const uint8_t key = readKey();
        if (key == ESC) {
            dos_Exit(0);
        }
        const uint8_t row = static_cast<uint8_t>(FIRST_KEY_ROW + n / KEYS_PER_ROW);
        const uint8_t column = static_cast<uint8_t>(n % KEYS_PER_ROW * 5);
        VUK_ScreenSet(static_cast<uint16_t>(row * 40 + column), key, 0x1E);
        VUK_GotoXY(static_cast<uint8_t>(column + 2), static_cast<uint8_t>(row + 1));
        VUK_PrintStr("   ");
        VUK_GotoXY(static_cast<uint8_t>(column + 2), static_cast<uint8_t>(row + 1));
        VUK_PrintInt(key);
    }
}
