// SDLTXT: one texture per font, every glyph side by side; a glyph is drawn by
// one rectangle copy, tinted by the texture's colour modulation and sized by
// the destination rectangle. Coordinates and sizes wrap in 32 bits, as every
// number of the system does, rather than overflow.
#include "vuk/sdl/sdltxt.h"

#include "vuk/sdl/sdltxt_int.h"

// The built-in font: 96 glyphs of 8 x 8 for codes 32 to 127, at scale 100.
const SDLTXT_FontSpec defaultFont = {
    0, pDefaultFont, 8, 8, 8, 8, 96, 32, 100, nullptr,
};

static SDLTXT_FontSpec* pCFont;
static SDL_Renderer* pOutRenderer;
static int32_t cursorx;
static int32_t cursory;
static uint32_t fontChanges;

static int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

static int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Writes the bitmap into the surface: opaque white ink, transparent blank,
// eight pixels per glyph row.
static void drawGlyphs(SDL_Surface* surface, const SDLTXT_FontSpec* font) {
    const uint32_t ink = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    const uint32_t blank = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
    for (int32_t r = 0; r < font->height; ++r) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    r * surface->pitch);
        for (int32_t g = 0; g < font->numChars; ++g) {
            const uint8_t bits = font->pBitmap[g * font->height + r];
            uint32_t* pixel = row + g * font->width;
            for (int32_t k = 0; k < 8; ++k) {
                pixel[k] = (bits & (0x80 >> k)) ? ink : blank;
            }
        }
    }
}

int32_t SDLTXT_CreateFont(SDL_Renderer* renderer, SDLTXT_FontSpec* font) {
    if (renderer == nullptr || font == nullptr) {
        return 0;
    }
    if (font->custom != 1 || font->pBitmap == nullptr) {
        SDLTXT_PrepareFont(font);
    }
    pOutRenderer = renderer;
    pCFont = font;
    ++fontChanges;

    SDL_Surface* surface =
        SDL_CreateRGBSurface(0, wrapMul(font->width, font->numChars), font->height, 32, 0xFF,
                             0xFF00, 0xFF0000, 0xFF000000);
    if (surface == nullptr) {
        return 0;
    }
    // One bit per pixel and one byte per glyph row: only a glyph width of 8
    // matches the bitmap.
    if ((wrapMul(surface->w, surface->h) >> 3) != wrapMul(font->height, font->numChars)) {
        SDL_FreeSurface(surface);
        return 0;
    }
    drawGlyphs(surface, font);
    // The surface has an alpha mask, so the texture draws with alpha blending
    // and blank pixels let what lies beneath show through.
    font->pTexture = SDL_CreateTextureFromSurface(pOutRenderer, surface);
    SDL_FreeSurface(surface);
    return font->pTexture != nullptr ? 1 : 0;
}

void SDLTXT_PrepareFont(SDLTXT_FontSpec* font) {
    *font = defaultFont;
}

void SDLTXT_DestroyFont(SDLTXT_FontSpec* font) {
    if (font == nullptr || font->pTexture == nullptr) {
        return;
    }
    SDL_DestroyTexture(font->pTexture);
    font->pTexture = nullptr;
    ++fontChanges;
}

SDLTXT_FontSpec* SDLTXT_CurrentFont(void) {
    return pCFont;
}

uint32_t SDLTXT_FontChanges(void) {
    return fontChanges;
}

void SDLTXT_SetOutputRenderer(SDL_Renderer* renderer) {
    pOutRenderer = renderer;
}

void SDLTXT_SetColor(uint8_t red, uint8_t green, uint8_t blue) {
    if (pCFont == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(pCFont->pTexture, red, green, blue);
}

void SDLTXT_SetScale(int32_t percent) {
    if (pCFont == nullptr) {
        return;
    }
    pCFont->scale = percent;
    pCFont->outWidth = wrapMul(pCFont->width, percent) / 100;
    pCFont->outHeight = wrapMul(pCFont->height, percent) / 100;
}

// Each axis by itself: a negative value v is cell ~v in drawn glyph steps of
// the current font; without a font such an axis is left as it is.
void SDLTXT_SetCursorPos(int32_t x, int32_t y) {
    if (x >= 0) {
        cursorx = x;
    } else if (pCFont != nullptr) {
        cursorx = wrapMul(~x, pCFont->outWidth);
    }
    if (y >= 0) {
        cursory = y;
    } else if (pCFont != nullptr) {
        cursory = wrapMul(~y, pCFont->outHeight);
    }
}

int32_t SDLTXT_PrintChar(uint8_t code) {
    if (pCFont == nullptr || pCFont->pTexture == nullptr) {
        return 0;
    }
    if (code == 10) {
        cursory = wrapAdd(cursory, pCFont->outHeight);
        cursorx = 0;
    }
    // The newline is a code like any other from here on.
    const int32_t index = static_cast<uint8_t>(code - static_cast<uint32_t>(pCFont->firstChar));
    if (index >= pCFont->numChars) {
        return 1;
    }
    const SDL_Rect source = {index * pCFont->width, 0, pCFont->width, pCFont->height};
    const SDL_Rect dest = {cursorx, cursory, pCFont->outWidth, pCFont->outHeight};
    SDL_RenderCopy(pOutRenderer, pCFont->pTexture, &source, &dest);
    cursorx = wrapAdd(cursorx, pCFont->outWidth);
    return 1;
}

int32_t SDLTXT_PrintStr(const char* text) {
    for (; *text != '\0'; ++text) {
        if (SDLTXT_PrintChar(static_cast<uint8_t>(*text)) == 0) {
            return 0;
        }
    }
    return 1;
}

static int32_t printDigits(uint32_t n) {
    if (n > 9) {
        printDigits(n / 10);
    }
    return SDLTXT_PrintChar(static_cast<uint8_t>(48 + n % 10));
}

// The magnitude is taken in unsigned arithmetic, so even -2147483648 prints.
int32_t SDLTXT_PrintInt(int32_t number) {
    uint32_t magnitude = static_cast<uint32_t>(number);
    if (number < 0) {
        SDLTXT_PrintChar(45);
        magnitude = 0u - magnitude;
    }
    return printDigits(magnitude);
}

int32_t SDLTXT_PrintStrInt(const char* text, int32_t number) {
    SDLTXT_PrintStr(text);
    return SDLTXT_PrintInt(number);
}

int32_t SDLTXT_ShowSet(void) {
    if (pCFont == nullptr) {
        return 0;
    }
    const SDL_Rect strip = {0, 0, wrapMul(pCFont->numChars, pCFont->width), pCFont->height};
    return SDL_RenderCopy(pOutRenderer, pCFont->pTexture, &strip, &strip) == 0 ? 1 : 0;
}
