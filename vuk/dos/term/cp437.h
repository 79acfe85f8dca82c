// The glyphs of the PC's character set (code page 437) in UTF-8.
#ifndef VUK_DOS_TERM_CP437_H
#define VUK_DOS_TERM_CP437_H

#include <cstdint>

enum { CP437_MAX_BYTES = 3 };

// Writes the UTF-8 form of the glyph of `code` (1 to CP437_MAX_BYTES
// bytes, never a control character) and returns its length.
uint8_t cp437_Utf8(uint8_t code, char* out);

#endif
