// SDLTOOL: a tool bar of equally sized icons held side by side in one BMP
// image, icon 1 leftmost. The module loads the image into a texture, draws the
// row of icons unscaled at the strip's place on a renderer and turns a pixel
// position into the number of the icon under it. It keeps no state of its
// own: everything lives in the caller's strip record. Operations returning
// int32_t give 1 for success and 0 for failure.
#ifndef VUK_SDL_SDLTOOL_H
#define VUK_SDL_SDLTOOL_H

#include <cstdint>

#include <SDL.h>

// A strip record, in the caller's storage. The caller fills the geometry;
// SDLTOOL_Create sets only pTexture, which the record owns until
// SDLTOOL_Destroy.
struct SDLTOOL_Bar {
    int32_t iconWidth;     // width of one icon in pixels; greater than 0
    int32_t iconHeight;    // height of the icons and of the strip; greater than 0
    int32_t numIcons;      // number of icons side by side
    int32_t x;             // left edge of the strip on the renderer
    int32_t y;             // top edge of the strip on the renderer
    SDL_Texture* pTexture; // the loaded image; null before loading and after destroy
};

// Loads the BMP file fileName into a texture on renderer, the one that will
// draw the strip. A record that holds a texture goes through SDLTOOL_Destroy
// before it is loaded again. On failure the record keeps its texture field,
// except when the texture itself could not be made (then it is null). An
// image of more than 2^24 pixels (4096 x 4096) is refused.
int32_t SDLTOOL_Create(SDLTOOL_Bar* bar, SDL_Renderer* renderer, const char* fileName);
// Copies the first numIcons icons of the image, unscaled, with the strip's
// top-left corner at (x, y). A record without a texture draws nothing.
void SDLTOOL_Draw(const SDLTOOL_Bar* bar, SDL_Renderer* renderer);
// The icon number (1 to numIcons) under the pixel (x, y), or 0 for none.
// Needs only the geometry fields.
int32_t SDLTOOL_Service(const SDLTOOL_Bar* bar, int32_t x, int32_t y);
// Releases the texture and sets pTexture to null; nothing without a texture.
void SDLTOOL_Destroy(SDLTOOL_Bar* bar);

#endif
