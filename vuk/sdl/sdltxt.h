// SDLTXT: text drawn onto an SDL2 renderer from a bitmap font held in one
// texture (every glyph side by side). Colour comes from the texture's colour
// modulation and size from the destination rectangle, so one texture serves
// every tint and every scale. One current font, one output renderer and a
// pixel cursor per process. Operations returning int32_t give 1 for success
// and 0 for failure.
#ifndef VUK_SDL_SDLTXT_H
#define VUK_SDL_SDLTXT_H

#include <cstdint>

#include <SDL.h>

#include "vuk/grid/font8x8.h"

// A font descriptor, in the caller's storage. The module keeps a pointer to
// the current one and writes defaults, output size, scale and texture into it.
struct SDLTXT_FontSpec {
    int32_t custom;        // 1: use the fields as they are (if pBitmap is set)
    uint8_t* pBitmap;      // glyph g, row r at byte g x height + r; bit 7 leftmost
    int32_t width;         // glyph width in bitmap and texture pixels
    int32_t height;        // glyph height: bitmap rows per glyph
    int32_t outWidth;      // drawn width in renderer pixels; cursor step
    int32_t outHeight;     // drawn height; line step of a newline
    int32_t numChars;      // number of glyphs
    int32_t firstChar;     // character code of glyph 0
    int32_t scale;         // last scale set, in percent
    SDL_Texture* pTexture; // made by SDLTXT_CreateFont; null otherwise
};

// The built-in 8 x 8 font: 96 glyphs for codes 32 to 127 in pDefaultFont.
extern const SDLTXT_FontSpec defaultFont;
// The built-in bitmap is pDefaultFont (vuk/grid/font8x8.h), room for 256
// glyphs: bytes 0 to 767 hold codes 32 to 127, the rest is zero at start and
// takes user-defined glyphs from code 128.

int32_t SDLTXT_CreateFont(SDL_Renderer* renderer, SDLTXT_FontSpec* font);
void SDLTXT_PrepareFont(SDLTXT_FontSpec* font);
void SDLTXT_DestroyFont(SDLTXT_FontSpec* font);
void SDLTXT_SetOutputRenderer(SDL_Renderer* renderer);
void SDLTXT_SetColor(uint8_t red, uint8_t green, uint8_t blue);
void SDLTXT_SetScale(int32_t percent);
// A negative coordinate v stands for cell ~v of the current font's drawn size.
void SDLTXT_SetCursorPos(int32_t x, int32_t y);
int32_t SDLTXT_PrintChar(uint8_t code);
int32_t SDLTXT_PrintStr(const char* text);
int32_t SDLTXT_PrintInt(int32_t number);
int32_t SDLTXT_PrintStrInt(const char* text, int32_t number);
int32_t SDLTXT_ShowSet(void);

#endif
