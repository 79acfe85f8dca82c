// The window's icon (see winicon.h).
#include "vuk/dos/window/winicon.h"

#include "vuk/dos/host/font8x16.h"
#include "vuk/dos/host/picture.h"

// Paints one text cell as a square icon and hands it to an SDL window. The chosen cell is kept in
// file state, so winicon_Use must run before winicon_Set to have an effect; winicon_Draw depends
// only on its arguments and the shared font and palette.
static uint8_t iconCharacter;
static uint8_t iconAttribute;
static uint32_t windowPixels[WINICON_WINDOW_SIZE * WINICON_WINDOW_SIZE];

void winicon_Draw(uint32_t* pixels, uint32_t size, uint8_t character, uint8_t attribute) {
    const uint32_t scale = size / WINICON_BASE;
    const uint32_t ink = 0xFF000000u | picture_palette[attribute & 15];
    const uint32_t paper = 0xFF000000u | picture_palette[attribute >> 4];
    // At size 256 the scale is 16 and left is 64, so the glyph covers x 64 to 191.
    const uint32_t left = (WINICON_BASE - FONT8X16_WIDTH) / 2 * scale;
    const uint8_t* glyph = &font8x16[character * FONT8X16_HEIGHT];
    for (uint32_t y = 0; y < size; ++y) {
        const uint8_t dots = glyph[y / scale];
        uint32_t* line = pixels + y * size;
        for (uint32_t x = 0; x < size; ++x) {
            // The unsigned difference wraps when x < left; the tests below run before the shift,
            // which therefore stays under 8.
            const uint32_t dot = (x - left) / scale; // past the glyph when x < left
            line[x] =
                x >= left && dot < FONT8X16_WIDTH && (dots & (0x80 >> dot)) != 0 ? ink : paper;
        }
    }
}

void winicon_Use(uint8_t character, uint8_t attribute) {
    iconCharacter = character;
    iconAttribute = attribute;
}

void winicon_Set(SDL_Window* window) {
    if (iconAttribute == 0) {
        return;
    }
    winicon_Draw(windowPixels, WINICON_WINDOW_SIZE, iconCharacter, iconAttribute);
    // The surface borrows windowPixels rather than copying it, so freeing it leaves the static
    // buffer alone.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        windowPixels, WINICON_WINDOW_SIZE, WINICON_WINDOW_SIZE, 32,
        WINICON_WINDOW_SIZE * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon); // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }
}
