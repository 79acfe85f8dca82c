// The icon strip: loading through SDL's BMP reader, drawing and hit-testing.
#include "vuk/sdl/sdltool.h"

// The most pixels an icon image may claim. A few damaged header bytes can
// make a file of a hundred bytes claim gigabytes of pixels, which the loader
// would allocate and clear before finding out that the data is missing.
// 2^24 pixels (4096 x 4096) is far beyond any tool bar.
static const int64_t maxImagePixels = int64_t{1} << 24;

static uint32_t readLE(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

static int64_t magnitude(int32_t value) {
    return value < 0 ? -int64_t{value} : int64_t{value};
}

// Reads the image size from the headers at the start of the stream and puts
// the stream back at its start. 0 when the headers cannot be read or the size
// is beyond maxImagePixels; the loader judges everything else.
static int32_t sizeAcceptable(SDL_RWops* stream) {
    // 14 bytes of file header, then the size of the image header and the
    // width and height: 16-bit in the 12-byte header, 32-bit in the others.
    uint8_t head[26];
    if (SDL_RWread(stream, head, sizeof head, 1) != 1 || SDL_RWseek(stream, 0, RW_SEEK_SET) != 0) {
        return 0;
    }
    int64_t width;
    int64_t height;
    if (readLE(head + 14, 4) == 12) {
        width = readLE(head + 18, 2);
        height = readLE(head + 20, 2);
    } else {
        width = magnitude(static_cast<int32_t>(readLE(head + 18, 4)));
        height = magnitude(static_cast<int32_t>(readLE(head + 22, 4)));
    }
    return width * height <= maxImagePixels;
}

int32_t SDLTOOL_Create(SDLTOOL_Bar* bar, SDL_Renderer* renderer, const char* fileName) {
    if (renderer == nullptr) {
        return 0;
    }
    SDL_RWops* stream = SDL_RWFromFile(fileName, "rb");
    if (stream == nullptr) {
        return 0;
    }
    if (!sizeAcceptable(stream)) {
        SDL_RWclose(stream);
        return 0;
    }
    SDL_Surface* image = SDL_LoadBMP_RW(stream, 1);
    if (image == nullptr) {
        return 0;
    }
    bar->pTexture = SDL_CreateTextureFromSurface(renderer, image);
    SDL_FreeSurface(image);
    return bar->pTexture != nullptr;
}

// The strip's width in pixels; numbers wrap like every 32-bit number here.
static int32_t stripWidth(const SDLTOOL_Bar* bar) {
    return static_cast<int32_t>(static_cast<uint32_t>(bar->iconWidth) *
                                static_cast<uint32_t>(bar->numIcons));
}

void SDLTOOL_Draw(const SDLTOOL_Bar* bar, SDL_Renderer* renderer) {
    if (bar->pTexture == nullptr) {
        return;
    }
    const int32_t width = stripWidth(bar);
    const SDL_Rect source = {0, 0, width, bar->iconHeight};
    const SDL_Rect target = {bar->x, bar->y, width, bar->iconHeight};
    SDL_RenderCopy(renderer, bar->pTexture, &source, &target);
}

// Offsets are taken in 64 bits so that positions far from the strip never
// wrap round into it. An icon width of 0 or less covers no pixel.
int32_t SDLTOOL_Service(const SDLTOOL_Bar* bar, int32_t x, int32_t y) {
    const int64_t dy = int64_t{y} - bar->y;
    if (dy < 0 || dy >= bar->iconHeight) {
        return 0;
    }
    const int64_t dx = int64_t{x} - bar->x;
    if (dx < 0 || bar->iconWidth <= 0) {
        return 0;
    }
    const int64_t n = dx / bar->iconWidth;
    return n < bar->numIcons ? static_cast<int32_t>(n + 1) : 0;
}

void SDLTOOL_Destroy(SDLTOOL_Bar* bar) {
    if (bar->pTexture == nullptr) {
        return;
    }
    SDL_DestroyTexture(bar->pTexture);
    bar->pTexture = nullptr;
}
