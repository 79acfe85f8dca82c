// Keeps a terminal showing a 40 x 25 screen of coloured PC cells by sending
// only what changed: cursor moves, colour changes and glyphs for the cells
// that differ from what the terminal already shows, each in the sequences
// of the terminal's own entry (termtype.h). The screen sits in the
// terminal's top-left corner, cell (column c, row r) at terminal column
// c + 1, row r + 1; in a larger terminal the cells around it are cleared
// to black where the terminal clears in the current background.
//
// The PC's sixteen colours show as the terminal has them: all sixteen, or
// the eight dark ones with bright foregrounds in bold and bright
// backgrounds as their dark ones, or none, and then the cursor's cell is
// shown in reverse video where the terminal has it. A PC glyph outside
// ASCII shows in UTF-8 when the terminal takes it, else from the
// terminal's line-drawing set where that has it, else as the ASCII
// look-alike of cp437_Ascii.
#ifndef VUK_DOS_TERM_SCREENDIFF_H
#define VUK_DOS_TERM_SCREENDIFF_H

#include <cstdint>

#include "vuk/dos/term/termtype.h"

enum {
    SCRDIFF_COLUMNS = TERMTYPE_COLUMNS,
    SCRDIFF_ROWS = TERMTYPE_ROWS,
    SCRDIFF_CELLS = TERMTYPE_CELLS,
    SCRDIFF_NO_CURSOR = SCRDIFF_CELLS,
};

// What the terminal shows, in the caller's storage. A cell's colours are
// one byte: the foreground colour number (0 to 15) in the low nibble and
// the background's in the high nibble; 8 to 15 are the bright colours.
struct SCRDIFF_State {
    uint8_t character[SCRDIFF_CELLS];
    uint8_t colours[SCRDIFF_CELLS];
    const TERMTYPE_Caps* caps;
    uint8_t known;         // 0: the terminal's content is unknown, so draw it all
    uint8_t utf8;          // 1: glyphs of codes 1-31 and 127-255 in UTF-8
    uint8_t cornerScrolls; // the last cell is the terminal's, and writing it scrolls
    uint16_t cursor;       // the cell shown as the cursor
    // The terminal's pen: attributes as sent since the last reset, colours
    // as TERMTYPE_NO_COLOUR for the terminal's default.
    uint8_t penKnown;
    uint8_t fg, bg, bold, reverse, acs;
    int8_t row; // the terminal cursor's cell, -1 when not known
    int8_t column;
};

// Forgets what the terminal shows (at the start, after a resize or after
// anything else wrote to it): the next render clears it and draws every
// cell. `caps` stays the caller's; `cornerScrolls` is set when the
// terminal may be exactly 40 x 25 (its size unknown, say) and its entry
// says that writing its last cell scrolls (TERMTYPE_Caps::cornerScrolls).
void scrdiff_Reset(SCRDIFF_State* state, const TERMTYPE_Caps* caps, bool utf8, bool cornerScrolls);

// Room for the longest update to a terminal with `caps`: a clear in black,
// then per cell a cursor move, attributes off, bold, reverse, two colours,
// a switch of character set and a three-byte glyph, and the last cell's
// second write.
uint32_t scrdiff_MaxOutput(const TERMTYPE_Caps* caps);

// Writes to `out` (room for scrdiff_MaxOutput bytes) what brings the
// terminal from what it shows to `characters` and `colours`, 1000 cells
// each by cell index, with the PC's cursor on cell `cursor`
// (SCRDIFF_NO_CURSOR for none), and returns the number of bytes; 0 when
// nothing changed.
uint32_t scrdiff_Render(SCRDIFF_State* state, const uint8_t* characters, const uint8_t* colours,
                        uint16_t cursor, char* out);

#endif
