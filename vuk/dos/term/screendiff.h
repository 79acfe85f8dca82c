// Keeps a terminal showing a 40 x 25 screen of coloured PC cells by sending
// only what changed: cursor moves, colour changes and glyphs for the cells
// that differ from what the terminal already shows. The screen sits in the
// terminal's top-left corner, cell (column c, row r) at terminal column
// c + 1, row r + 1; in a larger terminal the cells around it are black.
#ifndef VUK_DOS_TERM_SCREENDIFF_H
#define VUK_DOS_TERM_SCREENDIFF_H

#include <cstdint>

enum {
    SCRDIFF_COLUMNS = 40,
    SCRDIFF_ROWS = 25,
    SCRDIFF_CELLS = SCRDIFF_COLUMNS * SCRDIFF_ROWS,
    // Room for the longest update: a clear, then per cell a cursor move,
    // a colour change and a three-byte glyph.
    SCRDIFF_MAX_OUTPUT = 16 + SCRDIFF_CELLS * 20,
};

// What the terminal shows, in the caller's storage. A cell's colours are
// one byte: the foreground colour number (0 to 15) in the low nibble and
// the background's in the high nibble; 8 to 15 are the bright colours.
struct SCRDIFF_State {
    uint8_t character[SCRDIFF_CELLS];
    uint8_t colours[SCRDIFF_CELLS];
    uint8_t known; // 0: the terminal's content is unknown, so draw it all
    uint8_t utf8;  // 1: glyphs of codes 1-31 and 127-255 in UTF-8; 0: '?'
    uint8_t pen;   // colours the terminal now writes in
    uint8_t penKnown;
    int8_t row; // the terminal cursor's cell, -1 when not known
    int8_t column;
};

// Forgets what the terminal shows (at the start, after a resize or after
// anything else wrote to it): the next render clears it and draws every
// cell.
void scrdiff_Reset(SCRDIFF_State* state, bool utf8);

// Writes to `out` (room for SCRDIFF_MAX_OUTPUT bytes) what brings the
// terminal from what it shows to `characters` and `colours`, 1000 cells
// each by cell index, and returns the number of bytes; 0 when nothing
// changed.
uint32_t scrdiff_Render(SCRDIFF_State* state, const uint8_t* characters, const uint8_t* colours,
                        char* out);

#endif
