// The terminal named by TERM, as its terminfo entry describes it: whether
// it can show the screen (the front end moves the cursor to each cell it
// draws, so the terminal must have cursor addressing), and every sequence
// the front end sends it, expanded once with the entry's parameters and
// padding, so that drawing and restoring (also from a signal handler)
// need no terminfo call.
#ifndef VUK_DOS_TERM_TERMTYPE_H
#define VUK_DOS_TERM_TERMTYPE_H

#include <cstdint>

enum TERMTYPE_Verdict {
    TERMTYPE_USABLE,
    TERMTYPE_UNSET,     // TERM is not set or empty
    TERMTYPE_UNKNOWN,   // no terminfo entry for TERM
    TERMTYPE_NO_CURSOR, // the entry has no cursor addressing (dumb, a printer)
};

enum {
    TERMTYPE_COLUMNS = 40,
    TERMTYPE_ROWS = 25,
    TERMTYPE_CELLS = TERMTYPE_COLUMNS * TERMTYPE_ROWS,
    // The longest expanded sequence kept; a longer one counts as missing.
    TERMTYPE_MAX_STRING = 32,
    TERMTYPE_POOL = 32 * 1024,
    TERMTYPE_NO_COLOUR = 0xFF,
};

// A sequence in the pool; length 0 when the terminal lacks it.
struct TERMTYPE_String {
    uint16_t at;
    uint16_t length;
};

struct TERMTYPE_Caps {
    TERMTYPE_String moveTo[TERMTYPE_CELLS];     // cursor to a screen cell
    TERMTYPE_String column[TERMTYPE_COLUMNS];   // to a column of the same row
    TERMTYPE_String foreground[16], background[16]; // by the terminal's colour
    TERMTYPE_String reset;                      // all attributes off (sgr0)
    TERMTYPE_String bold, reverse;
    TERMTYPE_String acsOn, acsOff, acsEnable;   // the line-drawing set
    TERMTYPE_String insertOne;                  // a blank inserted at the cursor
    TERMTYPE_String insertOn, insertOff;        // insert mode
    TERMTYPE_String clear;                      // erase all, cursor home
    TERMTYPE_String hideCursor, showCursor;
    TERMTYPE_String screenOn, screenOff;        // the alternate screen
    // The terminal's colour for each PC colour number (TERMTYPE_NO_COLOUR
    // without colours); a bright foreground may need bold besides.
    uint8_t foregroundOf[16], backgroundOf[16];
    uint8_t boldOf[16];
    // The byte that shows a PC glyph in the line-drawing set, 0 for none.
    uint8_t acs[256];
    uint8_t colours;          // 0 without colours, else 8 or 16
    uint8_t cornerScrolls;    // writing the last column of the last line scrolls
    uint8_t moveInModes;      // the cursor may move while bold or reverse is on
    uint16_t used;            // bytes of the pool in use
    char pool[TERMTYPE_POOL];
};

// Looks the terminal `name` (TERM, may be null) up in the terminfo
// database and, when it is usable, fills `caps`; nothing is written to the
// terminal. The entry stays loaded for termtype_MoveToLine.
TERMTYPE_Verdict termtype_Load(const char* name, TERMTYPE_Caps* caps);

// The cursor to the first column of terminal line `line` (0-based), from
// the entry loaded last; its length, 0 when it does not fit in `room`.
uint32_t termtype_MoveToLine(uint16_t line, char* out, uint32_t room);

// Appends a sequence to `out` at `n`; returns the new length.
inline uint32_t termtype_Put(const TERMTYPE_Caps* caps, TERMTYPE_String s, char* out,
                             uint32_t n) {
    for (uint16_t i = 0; i < s.length; ++i) {
        out[n + i] = caps->pool[s.at + i];
    }
    return n + s.length;
}

#endif
