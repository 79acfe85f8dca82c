// The icon of vukdemo: a patch of the plasma, 8 x 8 cells of its first
// frame's shading glyphs in the window's colours, on a square. vukdemo sets
// it on its window; the installed icons are drawn by the same code
// (desktop/make_icons.cpp).
#ifndef VUK_DEMO_ICON_H
#define VUK_DEMO_ICON_H

#include <cstdint>

// The size that the window's icon is drawn at.
enum { ICON_WINDOW_SIZE = 256 };

// Draws the patch on a square of `size` x `size` pixels, 0xAARRGGBB each and
// opaque, row after row: the glyphs' dots in their cell's colour, the rest
// black. From 64 pixels on the whole patch shows, each dot size / 64 pixels
// across (`size` a multiple of 64); a smaller square (a multiple of 8) shows
// the patch's middle size / 8 cells, a pixel a dot. Reads the plasma's
// tables only, never its phases.
void icon_Draw(uint32_t* pixels, uint32_t size);

// Gives VUK's window the icon, drawn at ICON_WINDOW_SIZE (icon_window.cpp);
// on the web build, the page (icon_page.cpp). After VUK_Initialise.
void icon_Set(void);

#endif
