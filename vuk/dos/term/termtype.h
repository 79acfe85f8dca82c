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
    // The longest expanded sequence kept, its padding included (a clear
    // padded for 50 ms at 115200 baud is some 600 bytes); a longer one
    // counts as missing.
    TERMTYPE_MAX_STRING = 1024,
    TERMTYPE_POOL = 192 * 1024,
    TERMTYPE_NO_COLOUR = 0xFF,
    TERMTYPE_MAX_TEXT = 6 * TERMTYPE_MAX_STRING, // room for an enter or a leave text
};

// A sequence in the pool; length 0 when the terminal lacks it.
struct TERMTYPE_String {
    uint32_t at;
    uint16_t length;
};

struct TERMTYPE_Caps {
    TERMTYPE_String moveTo[TERMTYPE_CELLS];         // cursor to a screen cell
    TERMTYPE_String column[TERMTYPE_COLUMNS];       // to a column of the same row
    TERMTYPE_String foreground[16], background[16]; // by the PC colour shown
    TERMTYPE_String reset;                          // all attributes off (sgr0)
    TERMTYPE_String bold, reverse;
    TERMTYPE_String acsOn, acsOff, acsEnable; // the line-drawing set
    TERMTYPE_String insertOne;                // a blank inserted at the cursor
    TERMTYPE_String insertOn, insertOff;      // insert mode
    TERMTYPE_String clear;                    // erase all, cursor home
    TERMTYPE_String hideCursor, showCursor;
    TERMTYPE_String screenOn, screenOff; // the alternate screen
    // The PC colour that the terminal shows for each (TERMTYPE_NO_COLOUR
    // without colours); a bright foreground shown dark takes bold where
    // boldOf says so.
    uint8_t foregroundOf[16], backgroundOf[16];
    uint8_t boldOf[16];
    // The byte that shows a PC glyph in the line-drawing set, 0 for none.
    uint8_t acs[256];
    uint8_t colours;        // 0 without colours, else 8 or 16
    uint8_t cornerScrolls;  // writing the last column of the last line scrolls
    uint8_t moveInModes;    // the cursor may move while bold or reverse is on
    uint8_t clearsInColour; // a clear fills in the current background (bce)
    uint32_t used;          // bytes of the pool in use
    char pool[TERMTYPE_POOL];
};

// Looks the terminal `name` (TERM, may be null) up in the terminfo
// database and, when it is usable, fills `caps`; nothing is written to the
// terminal. The entry stays loaded for termtype_LeaveText.
TERMTYPE_Verdict termtype_Load(const char* name, TERMTYPE_Caps* caps);

// What takes the terminal for the program, into `out` (TERMTYPE_MAX_TEXT
// bytes): the alternate screen, the cursor hidden, the line-drawing set made
// ready when `acs` (the glyphs are not sent in UTF-8), cleared in normal
// colours. Returns its length.
uint32_t termtype_EnterText(const TERMTYPE_Caps* caps, bool acs, char* out);
// What gives it back: the normal screen where the terminal has an alternate
// one; else the screen cleared and the cursor on the first column of the
// terminal's last line (of `rows`, through the entry loaded last), so that
// the shell's prompt comes below a clean screen. Normal colours and the
// cursor shown in both cases.
uint32_t termtype_LeaveText(const TERMTYPE_Caps* caps, uint16_t rows, char* out);

// Appends a sequence to `out` at `n`; returns the new length.
inline uint32_t termtype_Put(const TERMTYPE_Caps* caps, TERMTYPE_String s, char* out, uint32_t n) {
    for (uint16_t i = 0; i < s.length; ++i) {
        out[n + i] = caps->pool[s.at + i];
    }
    return n + s.length;
}

#endif
