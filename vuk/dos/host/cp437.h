// The glyphs of the PC's character set (code page 437) as Unicode: for the
// front ends that show cells as text (UTF-8, or ASCII look-alikes) and that
// turn typed text into the PC's characters.
#ifndef VUK_DOS_HOST_CP437_H
#define VUK_DOS_HOST_CP437_H

#include <cstdint>

enum { CP437_MAX_BYTES = 3 };

// The Unicode code point of the glyph of `code` (code 0 is a space).
uint16_t cp437_CodePoint(uint8_t code);
// Writes the UTF-8 form of the glyph of `code` (1 to CP437_MAX_BYTES
// bytes, never a control character) and returns its length.
uint8_t cp437_Utf8(uint8_t code, char* out);
// A printable ASCII character that looks like the glyph of `code`, for a
// terminal that shows neither UTF-8 nor the glyph itself: the code itself
// for ASCII, '#' for a block, '+' for a corner or a crossing, '-', '=' and
// '|' for lines, '*' for a bullet, a letter without its accent; never '?'
// but for '?' itself. Code 0 is a space.
char cp437_Ascii(uint8_t code);
// The PC character whose glyph is `codePoint`, 0 for none (the space is
// 32, not the blank code 0).
uint8_t cp437_CodeOf(uint32_t codePoint);

#endif
