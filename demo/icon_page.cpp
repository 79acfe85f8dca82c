// vukdemo's page icon (icon.h): the patch at 64 pixels, as the page's own
// icon, a PNG that the browser's canvas makes from the pixels.
#include <emscripten.h>

#include "demo/icon.h"

enum { PAGE_ICON_SIZE = 64 };

// The pixels are 0xAARRGGBB words; the canvas takes red, green, blue and
// alpha bytes.
EM_JS(void, setPageIcon, (const uint32_t* pixels, int size), {
    var canvas = document.createElement('canvas');
    canvas.width = size;
    canvas.height = size;
    var context = canvas.getContext('2d');
    if (!context)
        return;
    var image = context.createImageData(size, size);
    for (var i = 0; i < size * size; ++i) {
        var p = HEAPU32[(pixels >> 2) + i];
        image.data[4 * i] = (p >>> 16) & 255;
        image.data[4 * i + 1] = (p >>> 8) & 255;
        image.data[4 * i + 2] = p & 255;
        image.data[4 * i + 3] = (p >>> 24) & 255;
    }
    context.putImageData(image, 0, 0);
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
        link = document.createElement('link');
        link.rel = 'icon';
        document.head.appendChild(link);
    }
    link.href = canvas.toDataURL('image/png');
});

static uint32_t pagePixels[PAGE_ICON_SIZE * PAGE_ICON_SIZE];

void icon_Set(void) {
    icon_Draw(pagePixels, PAGE_ICON_SIZE);
    setPageIcon(pagePixels, PAGE_ICON_SIZE);
}
