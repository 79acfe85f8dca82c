// The icon strip on a real software renderer: hit testing, loading and
// releasing, and drawing read back pixel by pixel.
#include "strip_fixture.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>

#include "vuk/sdl/sdltool.h"

namespace {

const int32_t iconW = 24;
const int32_t iconH = 16;
const int32_t imageIcons = 4; // icons in the test image
// 101 pixels: the 5 spare columns belong to no icon, and at 3 bytes a pixel a row takes 303 bytes,
// so the BMP file has to pad each row to 304.
const int32_t imageWidth = imageIcons * iconW + 5;
const int32_t imageHeight = iconH + 4; // rows below the icons that are never drawn

// The test image's pixel at (x, y): red across, green down, blue by icon.
uint32_t imageColour(int32_t x, int32_t y) {
    // No part overflows into its neighbour: x goes up to 100 and y to 19, so red reaches 200,
    // green 171 and blue 250. Pixel (30, 5) lies in the second icon and gives red 60, green 45,
    // blue 100, that is 0xFF3C2D64.
    const uint32_t red = static_cast<uint32_t>(2 * x);
    const uint32_t green = static_cast<uint32_t>(9 * y);
    const uint32_t blue = static_cast<uint32_t>(50 + 50 * (x / iconW));
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

const uint32_t background = 0xFF010203; // blue below any image pixel's

class Strip : public StripTest {
  protected:
    // The test image saved by SDL's own BMP writer; its path.
    std::string saveImage() {
        SDL_Surface* image =
            SDL_CreateRGBSurfaceWithFormat(0, imageWidth, imageHeight, 24, SDL_PIXELFORMAT_RGB24);
        EXPECT_NE(image, nullptr);
        for (int32_t y = 0; y < imageHeight; ++y) {
            for (int32_t x = 0; x < imageWidth; ++x) {
                const uint32_t c = imageColour(x, y);
                const SDL_Rect dot = {x, y, 1, 1};
                SDL_FillRect(image, &dot,
                             SDL_MapRGB(image->format, static_cast<uint8_t>(c >> 16),
                                        static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)));
            }
        }
        const std::string path = folder + "/icons.bmp";
        EXPECT_EQ(SDL_SaveBMP(image, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
        return path;
    }
};

bool sameRecord(const SDLTOOL_Bar& a, const SDLTOOL_Bar& b) {
    // Texture pointers are compared by address and never followed, so a record may hold a marker
    // that is no texture.
    return a.iconWidth == b.iconWidth && a.iconHeight == b.iconHeight && a.numIcons == b.numIcons &&
           a.x == b.x && a.y == b.y && a.pTexture == b.pTexture;
}

} // namespace

TEST(StripService, IconUnderEachPosition) {
    // Covers x 100 to 171 and y 20 to 35. Icons count from 1 so that 0 can mean none: x 147 is
    // offset 47, and 47 / 24 = 1 makes it icon 2.
    const SDLTOOL_Bar strip = {iconW, iconH, 3, 100, 20, nullptr};
    // The 72 columns run past the largest int32_t. INT32_MAX is offset 30 and so in icon 2, while
    // INT32_MIN + 5 would be offset 36 if the subtraction wrapped, also icon 2, though it is far
    // to the left.
    const SDLTOOL_Bar farRight = {iconW, iconH, 3, INT32_MAX - 30, INT32_MIN, nullptr};
    // INT32_MIN + 3 would wrap to row offset 9, inside the 16 rows.
    const SDLTOOL_Bar farDown = {iconW, iconH, 3, 0, INT32_MAX - 5, nullptr};
    const SDLTOOL_Bar noWidth = {0, iconH, 3, 100, 20, nullptr};
    const SDLTOOL_Bar negativeWidth = {-24, iconH, 3, 100, 20, nullptr};
    const SDLTOOL_Bar noHeight = {iconW, 0, 3, 100, 20, nullptr};
    const SDLTOOL_Bar noIcons = {iconW, iconH, 0, 100, 20, nullptr};
    struct Case {
        const char* what;
        const SDLTOOL_Bar* bar;
        int32_t x, y, icon;
    } cases[] = {
        {"top-left corner", &strip, 100, 20, 1},
        {"last pixel of icon 1", &strip, 123, 35, 1},
        {"first pixel of icon 2", &strip, 124, 20, 2},
        {"last pixel of icon 2", &strip, 147, 27, 2},
        {"first pixel of icon 3", &strip, 148, 27, 3},
        {"bottom-right corner", &strip, 171, 35, 3},
        {"right of the strip", &strip, 172, 20, 0},
        {"left of the strip", &strip, 99, 20, 0},
        {"above the strip", &strip, 100, 19, 0},
        {"below the strip", &strip, 100, 36, 0},
        {"far away", &strip, INT32_MIN, INT32_MAX, 0},
        // Offsets that wrap round in 32 bits would land inside these strips.
        {"at the right end of the numbers", &farRight, INT32_MAX, INT32_MIN, 2},
        {"across the wrap to the right", &farRight, INT32_MIN + 5, INT32_MIN, 0},
        {"across the wrap downwards", &farDown, 0, INT32_MIN + 3, 0},
        // Strips the caller filled wrongly cover no pixel, and do not crash.
        {"icon width 0", &noWidth, 100, 20, 0},
        {"negative icon width", &negativeWidth, 100, 20, 0},
        {"icon height 0", &noHeight, 100, 20, 0},
        {"no icons", &noIcons, 100, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SDLTOOL_Service(c.bar, c.x, c.y), c.icon)
            << c.what << ": (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(Strip, CreateLoadsTheWholeImageAndDestroyReleasesItOnce) {
    const std::string path = saveImage();
    SDLTOOL_Bar bar = {iconW, iconH, 3, 100, 20, nullptr};
    ASSERT_EQ(SDLTOOL_Create(&bar, renderer, path.c_str()), 1) << SDL_GetError();
    ASSERT_NE(bar.pTexture, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(bar.pTexture, nullptr, nullptr, &w, &h), 0);
    // The texture is the full 101 x 20 image, not the 72 x 16 part that three icons use.
    EXPECT_EQ(w, imageWidth);
    EXPECT_EQ(h, imageHeight);
    // Takes bar's own new pointer, so the comparison tests the other five fields alone.
    const SDLTOOL_Bar geometry = {iconW, iconH, 3, 100, 20, bar.pTexture};
    EXPECT_TRUE(sameRecord(bar, geometry)) << "only pTexture may change";
    EXPECT_GT(SDL_GetNumAllocations(), allocations) << "the texture is held";

    SDLTOOL_Destroy(&bar);
    EXPECT_EQ(bar.pTexture, nullptr);
    EXPECT_EQ(SDL_GetNumAllocations(), allocations) << "texture or surface left behind";
    // The second call finds pTexture null; the count would fall below the baseline if it released
    // something again.
    SDLTOOL_Destroy(&bar);
    EXPECT_EQ(bar.pTexture, nullptr);
    EXPECT_EQ(SDL_GetNumAllocations(), allocations);
}

TEST_F(Strip, FailedCreateLeavesTheRecordAsItWas) {
    const std::string path = saveImage();
    SDLTOOL_Bar loaded = {iconW, iconH, 3, 100, 20, nullptr};
    ASSERT_EQ(SDLTOOL_Create(&loaded, renderer, path.c_str()), 1);
    // Baseline with one texture loaded. A failed create over this record must neither free that
    // texture nor leave part of a new one, and either mistake moves the count.
    const int held = SDL_GetNumAllocations();
    const std::string text = writeFile("notes.bmp", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'B', 'M',
                                                          'P', ' ', 'f', 'i', 'l', 'e', '\n'});
    struct Case {
        const char* what;
        std::string name;
    } cases[] = {
        {"missing file", folder + "/missing.bmp"},
        {"missing folder", folder + "/none/icons.bmp"},
        {"a folder", folder},
        {"empty name", ""},
        {"not a BMP", text},
    };
    for (const Case& c : cases) {
        const SDLTOOL_Bar before = loaded;
        EXPECT_EQ(SDLTOOL_Create(&loaded, renderer, c.name.c_str()), 0) << c.what;
        EXPECT_TRUE(sameRecord(loaded, before)) << c.what;
        EXPECT_EQ(SDL_GetNumAllocations(), held) << c.what;
    }
    SDLTOOL_Destroy(&loaded);
    EXPECT_EQ(SDL_GetNumAllocations(), allocations);
}

TEST_F(Strip, NullRendererFailsWithoutOpeningTheFile) {
    const std::string path = saveImage();
    // Non-blocking, so that reading with no event waiting returns -1 at once instead of hanging
    // the test.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Added after saveImage, whose own opening of the file would otherwise be reported. A watch on
    // a folder reports opens of the files inside it.
    ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
    char events[4096];

    int marker = 0;
    // An address that is not null and no texture, so any write to pTexture shows.
    SDL_Texture* const untouched = reinterpret_cast<SDL_Texture*>(&marker);
    SDLTOOL_Bar bar = {iconW, iconH, 3, 100, 20, untouched};
    const SDLTOOL_Bar before = bar;
    EXPECT_EQ(SDLTOOL_Create(&bar, nullptr, path.c_str()), 0);
    EXPECT_TRUE(sameRecord(bar, before));
    EXPECT_LT(read(watch, events, sizeof events), 0) << "the file was opened";

    // The same call with a renderer does open it: the watch sees opens.
    bar.pTexture = nullptr;
    EXPECT_EQ(SDLTOOL_Create(&bar, renderer, path.c_str()), 1);
    // Proves that the empty read above meant no open rather than a watch that does not work.
    EXPECT_GT(read(watch, events, sizeof events), 0);
    SDLTOOL_Destroy(&bar);
    close(watch);
}

TEST_F(Strip, DrawCopiesTheFirstIconsUnscaledAtThePosition) {
    const std::string path = saveImage();
    // The last case hangs over the top-left corner: canvas pixel (0, 0) must show image pixel (30,
    // 5), and only 18 x 11 pixels of the strip are visible. The third draws all four icons, and
    // the image's 5 spare columns must stay out.
    struct Case {
        int32_t numIcons, x, y;
    } cases[] = {{3, 100, 20}, {1, 0, 0}, {4, 110, 40}, {2, -30, -5}};
    for (const Case& c : cases) {
        SDLTOOL_Bar bar = {iconW, iconH, c.numIcons, c.x, c.y, nullptr};
        ASSERT_EQ(SDLTOOL_Create(&bar, renderer, path.c_str()), 1);
        clearCanvas(background);
        SDLTOOL_Draw(&bar, renderer);
        const std::vector<uint32_t> pixels = readCanvas();
        int wrong = 0;
        for (int32_t py = 0; py < canvasHeight; ++py) {
            for (int32_t px = 0; px < canvasWidth; ++px) {
                const int32_t ix = px - c.x, iy = py - c.y;
                const bool inStrip = ix >= 0 && ix < c.numIcons * iconW && iy >= 0 && iy < iconH;
                const uint32_t want = inStrip ? imageColour(ix, iy) : background;
                const uint32_t got = pixels[py * canvasWidth + px];
                // wrong goes up only for a mismatch, and only the first one is reported, so a
                // shifted strip does not print thousands of lines.
                if (got != want && wrong++ == 0) {
                    ADD_FAILURE() << c.numIcons << " icons at (" << c.x << ", " << c.y
                                  << "): pixel (" << px << ", " << py << ") is " << std::hex << got
                                  << ", not " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // Drawing again over the same place changes nothing.
        SDLTOOL_Draw(&bar, renderer);
        EXPECT_EQ(readCanvas(), pixels);
        SDLTOOL_Destroy(&bar);
    }
    EXPECT_EQ(SDL_GetNumAllocations(), allocations);
}

TEST_F(Strip, DrawWithoutTextureDrawsNothing) {
    const SDLTOOL_Bar bar = {iconW, iconH, 3, 100, 20, nullptr};
    clearCanvas(background);
    SDLTOOL_Draw(&bar, renderer);
    for (uint32_t pixel : readCanvas()) {
        // Fatal, so the loop stops at the first stray pixel.
        ASSERT_EQ(pixel, background);
    }
}
