// The glyphs of the PC's character set (code page 437) as Unicode: for the
// front ends that show cells as text (UTF-8) and that turn typed text into
// the PC's characters.
#ifndef VUK_DOS_HOST_CP437_H
#define VUK_DOS_HOST_CP437_H

#include <cstdint>

enum { CP437_MAX_BYTES = 3 };

// The Unicode code point of the glyph of `code` (code 0 is a space).
uint16_t cp437_CodePoint(uint8_t code);
// Writes the UTF-8 form of the glyph of `code` (1 to CP437_MAX_BYTES
// bytes, never a control character) and returns its length.
uint8_t cp437_Utf8(uint8_t code, char* out);
// The PC character whose glyph is `codePoint`, 0 for none (the space is
// 32, not the blank code 0).
uint8_t cp437_CodeOf(uint32_t codePoint);

#endif
