// The refresh: take SDL's pending events into the one-key input (keys.cpp),
// then redraw every non-space cell of the grid, scaled to the window.
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

const uint8_t VUK__RGBI2SDL[16][3] = {
    {0, 0, 0},     {0, 0, 255},     {0, 255, 0},   {0, 255, 255},   {255, 0, 0}, {255, 0, 255},
    {255, 255, 0}, {255, 255, 255}, {0, 0, 0},     {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};

void VUK_UpdateDisplay(void) {
    SDLTXT_SetOutputRenderer(VUK__sRender);
    if (VUK__PumpEvents() == 0) {
        return;
    }
    SDL_SetRenderDrawColor(VUK__sRender, 0, 16, 32, 255);
    SDL_RenderClear(VUK__sRender);
    SDL_GetWindowSize(VUK__hWin, &VUK__vdux, &VUK__vduy);
    // The largest whole percentage at which 128 x 64 glyphs of 8 x 8 pixels
    // fit the window.
    const int32_t byWidth = VUK__vdux * 25 / 256;
    const int32_t byHeight = VUK__vduy * 25 / 128;
    SDLTXT_SetScale(byWidth < byHeight ? byWidth : byHeight);
    for (int32_t row = 0; row < VUK_ROWS; ++row) {
        for (int32_t column = 0; column < VUK_COLUMNS; ++column) {
            const int32_t index = column + row * VUK_COLUMNS;
            const uint8_t character = VUK__Vdu[index];
            if (character == 32) {
                continue;
            }
            const uint8_t* rgb = VUK__RGBI2SDL[VUK__Colour[index]];
            SDLTXT_SetColor(rgb[0], rgb[1], rgb[2]);
            SDLTXT_SetCursorPos(~column, ~row);
            SDLTXT_PrintChar(character);
        }
    }
    SDL_RenderPresent(VUK__sRender);
}
