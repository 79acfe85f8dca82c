// What the window's refresh needs of SDLTXT beyond its operations: the
// current font, and a count that every font creation and release moves on,
// so that a refresh notices a font made current or made again, even the same
// record re-created with its texture at the same address.
#ifndef VUK_SDL_SDLTXT_INT_H
#define VUK_SDL_SDLTXT_INT_H

#include <cstdint>

#include "vuk/sdl/sdltxt.h"

// The current font; null before the first SDLTXT_CreateFont.
SDLTXT_FontSpec* SDLTXT_CurrentFont(void);
// Grows by one at every SDLTXT_CreateFont and at every SDLTXT_DestroyFont
// that releases a texture; wraps.
uint32_t SDLTXT_FontChanges(void);

#endif
