// vukdemo's icon against the plasma's first frame: the cells of the patch
// as app_Draw leaves them, drawn dot by dot, at every size of the installed
// icons; and drawing it leaves the plasma's state as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo/icon.h"
#include "demo/plasma.h"
#include "tests/demo/plasma_start.h"
#include "vuk/sdl/vuksdl_int.h"
#include "vuk/vuk.h"

namespace {

enum { PATCH_COLUMN = 1, PATCH_ROW = 54, PATCH_CELLS = 8 };

// The pixel that dot (x, y) of the patch shows in the grid's first frame.
uint32_t frameDot(int x, int y) {
    const int cell = PATCH_COLUMN + x / 8 + (PATCH_ROW + y / 8) * VUK_COLUMNS;
    const uint8_t dots = pPix[(VUK__Vdu[cell] - 128) * 8 + y % 8];
    if ((dots & (0x80 >> (x % 8))) == 0) {
        return 0xFF000000u;
    }
    const uint8_t* rgb = VUK__RGBI2SDL[VUK__Colour[cell]];
    return 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
}

} // namespace

TEST(Icon, IsAPatchOfTheFirstFrameAtEverySize) {
    resetPlasmaToStart();
    VUK_ScreenClr();
    app_Draw();
    const struct {
        uint32_t size, scale, first; // first: the patch's first dot shown
    } cases[] = {{16, 1, 24}, {32, 1, 16}, {48, 1, 8}, {64, 1, 0}, {128, 2, 0}, {256, 4, 0}};
    for (const auto& c : cases) {
        std::vector<uint32_t> pixels(c.size * c.size);
        icon_Draw(pixels.data(), c.size);
        int wrong = 0;
        for (uint32_t y = 0; y < c.size; ++y) {
            for (uint32_t x = 0; x < c.size; ++x) {
                const uint32_t want = frameDot(static_cast<int>(c.first + x / c.scale),
                                               static_cast<int>(c.first + y / c.scale));
                wrong += pixels[y * c.size + x] != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "size " << c.size;
    }
    // More than two colours and black: a patch where bands meet.
    std::vector<uint32_t> pixels(64 * 64);
    icon_Draw(pixels.data(), 64);
    std::vector<uint32_t> colours;
    for (uint32_t p : pixels) {
        if (std::find(colours.begin(), colours.end(), p) == colours.end()) {
            colours.push_back(p);
        }
    }
    EXPECT_GE(colours.size(), 4u);
}

TEST(Icon, LeavesThePlasmaAsItWas) {
    resetPlasmaToStart();
    VUK_ScreenClr();
    std::vector<uint32_t> pixels(256 * 256);
    icon_Draw(pixels.data(), 256);
    EXPECT_EQ(tim, 0);
    EXPECT_EQ(px1start | px2start | py1start | py2start, 0);
    EXPECT_EQ(VUK__Vdu[PATCH_COLUMN + PATCH_ROW * VUK_COLUMNS], ' '); // as VUK_ScreenClr left it
}
