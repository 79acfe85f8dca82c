// Turns, the title screen and the endless loop of tromblix.
#include "game/mines.h"

#include "vuk/dos/dos.h"
#include "vuk/vuk.h"

const uint8_t movekeys[12] = {'Q', 'W', 'E', 0, 'A', 'S', 'D', 0, 'Z', 'X', 'C', 0};

static const char title[] = "TROMBLIX 1.06";
static const char help[] = "\n\n"
                           "A TURN-BASED GAME BUILT ON VUK."
                           "\n\n"
                           "GUIDE PELLO THROUGH FALLING MINES.\n"
                           "COLLECT 3 HEARTS FOR NEXT\n"
                           "LEVEL. COLLECT DYNAMITE OR\n"
                           "FREEZERS (F) TO HALT MINES.\n"
                           "\n"
                           "USE KEYS 'QWEADZXC' TO MOVE.\n"
                           "SPC = DETONATE DYNAMITE.\n"
                           "K = QUIT.\n"
                           "\n";

enum { ESC = 27 };

void mines_Title(void) {
    VUK_ScreenClr();
    VUK_PrintStr(title);
    VUK_Ink(14);
    VUK_PrintStr(help);
    VUK_Ink(5);
    VUK_PrintSI("HI:", hiscore);
    VUK_Ink(3);
    VUK_PrintStr("\n\nHIT SPACE");
    // No wait here: the random sequence moves on once per pass, so where it
    // stands when the game starts depends on the player.
    for (;;) {
        VUK_Rand();
        const uint8_t k = VUK_GetKey();
        if (k == ESC) {
            dos_Exit(0);
        }
        if (k == ' ') {
            return;
        }
    }
}

static uint16_t playerCell(void) {
    return static_cast<uint16_t>(playery * MINES_WIDTH + playerx);
}

// Waits for a key with the player flashing: "+" for 16 passes, the player
// ("*") for 16.
static void waitKey(void) {
    uint8_t passes = 0;
    do {
        VUK_Sleep(20);
        ++passes;
        const uint8_t shown = (passes & 16) != 0 ? uint8_t{MINES_PLAYER} : uint8_t{'+'};
        VUK_ScreenSet(playerCell(), shown, MINES_PLAYER_COLOUR);
        key = VUK_GetKey();
        if (key >= 'a' && key <= 'z') {
            key = static_cast<uint8_t>(key - 32);
        }
    } while (key == 0);
}

// Blows up the mines around the player. No move: only the status line is
// reprinted, for the dynamite count.
static void detonate(void) {
    --dynamite;
    for (uint8_t dy = 0; dy < 3; ++dy) {
        for (uint8_t dx = 0; dx < 3; ++dx) {
            const uint16_t c =
                static_cast<uint16_t>((playery - 1 + dy) * MINES_WIDTH + playerx - 1 + dx);
            if (VUK_ScreenGet(c) == ':') {
                VUK_ScreenSet(c, '*', 4);
                mines_Crackle(2);
                VUK_ScreenSet(c, ' ', 15);
            }
        }
    }
    mines_Status();
}

// The index of `key` in movekeys, or 12 when it is not a move key.
static uint8_t moveIndex(void) {
    uint8_t i = 0;
    while (i < 12 && movekeys[i] != key) {
        ++i;
    }
    return i;
}

static void die(uint16_t t) {
    for (uint8_t i = 0; i < 14; ++i) {
        VUK_ScreenSet(t, ':', 5);
        mines_Crackle(2);
        VUK_ScreenSet(t, '*', 15);
        mines_Crackle(2);
    }
}

// Every pick-up crackles and moves the player onto the item.
static void pickUp(uint8_t nx, uint8_t ny) {
    mines_Crackle(2);
    playerx = nx;
    playery = ny;
}

uint8_t mines_Turn(void) {
    waitKey();
    if (key == ' ' && dynamite != 0) {
        detonate();
        return 0;
    }
    if (key == 'K') {
        return 1;
    }
    const uint8_t i = moveIndex();
    if (i == 12) {
        return 0;
    }
    VUK_ScreenSet(playerCell(), ' ', 15);
    const uint8_t nx = static_cast<uint8_t>(playerx + (i & 3) - 1);
    const uint8_t ny = static_cast<uint8_t>(playery + (i >> 2) - 1);
    const uint16_t t = static_cast<uint16_t>(ny * MINES_WIDTH + nx);
    switch (VUK_ScreenGet(t)) {
    case ' ':
        playerx = nx;
        playery = ny;
        break;
    case '$':
        pickUp(nx, ny);
        ++freeze;
        score = static_cast<uint16_t>(score + level);
        if (--hearts == 1) {
            mines_NewLevel();
        }
        mines_Status();
        break;
    case 'D':
        pickUp(nx, ny);
        score = static_cast<uint16_t>(score + 2 * level);
        ++freeze;
        ++dynamite;
        mines_Status();
        break;
    case 'F':
        pickUp(nx, ny);
        score = static_cast<uint16_t>(score + 2 * level);
        freeze = static_cast<uint8_t>(freeze + 4);
        mines_Status();
        break;
    case ':':
        die(t);
        return 1;
    default: // a wall: the player stays
        break;
    }
    VUK_ScreenSet(playerCell(), MINES_PLAYER, MINES_PLAYER_COLOUR);
    if (freeze != 0) {
        --freeze;
    } else {
        // The count is 8-bit, so levels 126 and 254 drop none.
        for (uint8_t n = static_cast<uint8_t>(2 * level + 4); n != 0; --n) {
            const uint16_t c = mines_FreeCell();
            if (c != 0) {
                VUK_ScreenSet(c, ':', 5);
            }
        }
    }
    mines_Status();
    return 0;
}

void mines_Run(void) {
    for (;;) {
        mines_Title();
        mines_NewGame();
        while (mines_Turn() == 0) {
        }
        if (score > hiscore) {
            hiscore = score;
        }
        VUK_Sleep(1000);
    }
}
