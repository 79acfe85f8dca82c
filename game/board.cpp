// Board set-up, levels, the status line and the crackle of tromblix.
#include "game/mines.h"

#include "vuk/vuk.h"

enum {
    // The status line's longest form, "65535 DY:255 FR:255 LV:255".
    STATUS_WIDTH = 26,
    // Candidates for a free cell lie in 80-999, rows 2 to 24.
    FIRST_CANDIDATE = 2 * MINES_WIDTH,
    CANDIDATES = 1000 - FIRST_CANDIDATE,
};

uint16_t mines_FreeCell(void) {
    // An 8-bit counter from 200 to its wrap: 56 tries.
    uint8_t tries = 200;
    do {
        const uint16_t c = static_cast<uint16_t>(VUK_Rand() % CANDIDATES + FIRST_CANDIDATE);
        if (VUK_ScreenGet(c) == ' ') {
            return c;
        }
        ++tries;
    } while (tries != 0);
    return 0;
}

void mines_Crackle(uint8_t n) {
    for (; n != 0; --n) {
        VUK_Sound(static_cast<int16_t>((VUK_Rand() & 127) * 4), 1);
        VUK_Sleep(20);
    }
    VUK_SoundOff(1);
}

// Decimal digits that VUK_PrintInt prints for n.
static uint8_t digits(uint16_t n) {
    uint8_t d = 1;
    while (d < 5 && n >= VUK_decimal[4 - d]) {
        ++d;
    }
    return d;
}

// The line is padded with spaces to its longest form, so a shorter line
// leaves nothing of a longer one behind.
void mines_Status(void) {
    VUK_GotoXY(1, 1);
    VUK_PrintInt(score);
    VUK_PrintSI(" DY:", dynamite);
    VUK_PrintSI(" FR:", freeze);
    VUK_PrintSI(" LV:", level);
    const uint8_t length = static_cast<uint8_t>(digits(score) + digits(dynamite) + digits(freeze) +
                                                digits(level) + 12);
    for (uint8_t i = length; i < STATUS_WIDTH; ++i) {
        VUK_PrintChar(' ');
    }
}

// Places up to `count` items on free cells; an item with no free cell found
// is left out.
static void place(uint8_t count, uint8_t character, uint8_t colour) {
    for (; count != 0; --count) {
        const uint16_t c = mines_FreeCell();
        if (c != 0) {
            VUK_ScreenSet(c, character, colour);
        }
    }
}

void mines_NewLevel(void) {
    ++level;
    VUK_ScreenClr();
    freeze = 1;
    playerx = 20;
    playery = 12;
    VUK_ScreenSet(MINES_START, MINES_PLAYER, MINES_PLAYER_COLOUR);
    for (uint16_t i = 0; i < 40; ++i) {
        VUK_ScreenSet(static_cast<uint16_t>(40 + i), '-', 2);
        VUK_ScreenSet(static_cast<uint16_t>(960 + i), '-', 2);
    }
    for (uint16_t i = 1; i <= 24; ++i) {
        VUK_ScreenSet(static_cast<uint16_t>(40 * i), '!', 2);
        VUK_ScreenSet(static_cast<uint16_t>(40 * i + 39), '!', 2);
    }
    VUK_ScreenSet(40, '+', 3);
    VUK_ScreenSet(79, '+', 3);
    VUK_ScreenSet(960, '+', 3);
    VUK_ScreenSet(999, '+', 3);
    hearts = 4;
    place(4, '$', 14);
    place(5, 'F', 1);
    place(3, 'D', 4);
    mines_Status();
    mines_Crackle(10);
}

void mines_NewGame(void) {
    level = 0;
    score = 0;
    dynamite = 2;
    mines_NewLevel();
}
