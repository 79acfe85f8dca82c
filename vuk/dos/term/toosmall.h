// The message shown while the terminal is smaller than the screen: as much
// of it as the terminal holds, never wrapped, so that nothing scrolls away,
// and with the terminal's size and the size needed in every form that fits.
#ifndef VUK_DOS_TERM_TOOSMALL_H
#define VUK_DOS_TERM_TOOSMALL_H

#include <cstdint>

enum { TOOSMALL_MAX_TEXT = 256 };

// Writes the message for a terminal of `columns` x `rows` cells (each at
// least 1) that needs `needColumns` x `needRows` into `out` (room for
// TOOSMALL_MAX_TEXT bytes): at most `rows` lines, each at most `columns`
// wide, separated by CR LF and without a line end after the last. Returns
// its length. Where even the shortest form ("36x20") is wider than the
// terminal, it is cut at the right edge.
uint32_t toosmall_Text(uint16_t columns, uint16_t rows, uint16_t needColumns, uint16_t needRows,
                       char* out);

#endif
