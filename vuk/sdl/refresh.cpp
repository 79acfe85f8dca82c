// The refresh: take SDL's pending events into the one-key input (keys.cpp),
// then draw the whole grid, scaled to the window, and present it. The grid
// is drawn by the fast refresh (grid.cpp) wherever it shows what the
// per-cell refresh here shows, and cell by cell otherwise; the per-cell
// refresh is also the reference that the fast one is tested against. What
// the fast refresh's exact way drew it presents itself, sending the window
// only what changed.
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

uint8_t VUK__perCellOnly;
uint8_t VUK__lastDrawn;

// A colour above 15 is taken modulo 16, here and in the fast refresh.
void VUK__DrawCells(void) {
    SDL_SetRenderDrawColor(VUK__sRender, 0, 16, 32, 255);
    SDL_RenderClear(VUK__sRender);
    for (int32_t row = 0; row < VUK_ROWS; ++row) {
        for (int32_t column = 0; column < VUK_COLUMNS; ++column) {
            const int32_t index = column + row * VUK_COLUMNS;
            const uint8_t character = VUK__Vdu[index];
            if (character == 32) {
                continue;
            }
            const uint8_t* rgb = VUK__RGBI2SDL[VUK__Colour[index] & 15];
            SDLTXT_SetColor(rgb[0], rgb[1], rgb[2]);
            SDLTXT_SetCursorPos(~column, ~row);
            SDLTXT_PrintChar(character);
        }
    }
}

void VUK__DrawGrid(void) {
    SDL_GetWindowSize(VUK__hWin, &VUK__vdux, &VUK__vduy);
    // The largest whole percentage at which 128 x 64 glyphs of 8 x 8 pixels
    // fit the window.
    const int32_t byWidth = VUK__vdux * 25 / 256;
    const int32_t byHeight = VUK__vduy * 25 / 128;
    SDLTXT_SetScale(byWidth < byHeight ? byWidth : byHeight);
    VUK__lastDrawn = VUK__perCellOnly ? 0 : VUK__DrawFast();
    if (VUK__lastDrawn == VUK__DRAWN_PER_CELL) {
        VUK__DrawCells();
    }
}

void VUK_UpdateDisplay(void) {
    SDLTXT_SetOutputRenderer(VUK__sRender);
    if (VUK__PumpEvents() == 0) {
        return;
    }
    VUK__DrawGrid();
    if (VUK__PresentFast() == 0) {
        SDL_RenderPresent(VUK__sRender);
    }
}
