// The picture of the text screen: its place in windows of many sizes, the
// scaled drawing against the plain rule it stands for (each window pixel
// shows the dot under its centre), and the glyph table's code-page order.
#include <gtest/gtest.h>

#include <vector>

#include "vuk/dos/host/picture.h"

namespace {

TEST(Picture, FitsA4To3PictureByAWholeFactorWherePossibleCentred) {
    struct Case {
        int32_t width, height;
        PICTURE_Place place;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},       // the base size
        {1280, 960, {0, 0, 1280, 960}},     // twice
        {1920, 1080, {320, 60, 1280, 960}}, // full HD: 2.25 down, 2 across
        {1279, 959, {319, 239, 640, 480}},  // just short of twice
        {2000, 500, {680, 10, 640, 480}},   // wide
        {700, 2000, {30, 760, 640, 480}},   // tall
        {639, 480, {1, 1, 636, 477}},       // below the base: largest 4 : 3
        {100, 30, {30, 0, 40, 30}},         //
        {3, 100, {1, 50, 0, 0}},            // no room for 4 x 3
    };
    for (const Case& c : cases) {
        const PICTURE_Place p = picture_Fit(c.width, c.height);
        EXPECT_EQ(p.x, c.place.x) << c.width << " x " << c.height;
        EXPECT_EQ(p.y, c.place.y) << c.width << " x " << c.height;
        EXPECT_EQ(p.width, c.place.width) << c.width << " x " << c.height;
        EXPECT_EQ(p.height, c.place.height) << c.width << " x " << c.height;
        EXPECT_EQ(p.width * 3, p.height * 4) << c.width << " x " << c.height;
    }
}

TEST(Picture, FillsThePageUnlessAWholeFactorFillsNinetyPerCent) {
    struct Case {
        int32_t width, height;
        PICTURE_Place place;
    };
    const Case cases[] = {
        {1280, 800, {108, 1, 1064, 798}},   // a whole factor would fill 60 % of it
        {1280, 960, {0, 0, 1280, 960}},     // a whole factor fills it
        {1300, 975, {10, 7, 1280, 960}},    // 98 %: the whole factor
        {700, 500, {30, 10, 640, 480}},     // 96 %
        {1919, 1079, {241, 1, 1436, 1077}}, // 89 %: the fitting size
        {2000, 500, {680, 10, 640, 480}},   // wide: 96 %
        {639, 480, {1, 1, 636, 477}},       // below the base
        {3, 100, {1, 50, 0, 0}},            // no room for 4 x 3
    };
    for (const Case& c : cases) {
        const PICTURE_Place p = picture_Fit(c.width, c.height, PICTURE_FILL);
        EXPECT_EQ(p.x, c.place.x) << c.width << " x " << c.height;
        EXPECT_EQ(p.y, c.place.y) << c.width << " x " << c.height;
        EXPECT_EQ(p.width, c.place.width) << c.width << " x " << c.height;
        EXPECT_EQ(p.height, c.place.height) << c.width << " x " << c.height;
    }
}

// Dots with a different colour at every position, so a wrong dot shows.
std::vector<uint32_t> patternDots() {
    std::vector<uint32_t> dots(PICTURE_WIDTH * PICTURE_HEIGHT);
    for (size_t i = 0; i < dots.size(); ++i) {
        dots[i] = static_cast<uint32_t>(i + 1);
    }
    return dots;
}

TEST(Picture, ScaledCellsShowTheDotUnderEachPixelsCentre) {
    const std::vector<uint32_t> dots = patternDots();
    struct Size {
        int32_t width, height;
    };
    struct Sized {
        Size size;
        PICTURE_Rule rule;
    };
    for (const Sized sized :
         {Sized{{640, 480}, PICTURE_WHOLE}, Sized{{1300, 970}, PICTURE_WHOLE},
          Sized{{1920, 1080}, PICTURE_WHOLE}, Sized{{500, 300}, PICTURE_WHOLE},
          Sized{{200, 150}, PICTURE_WHOLE}, Sized{{1000, 501}, PICTURE_WHOLE},
          Sized{{1280, 800}, PICTURE_FILL}, Sized{{1919, 1079}, PICTURE_FILL}}) {
        const Size size = sized.size;
        PICTURE_Map map;
        picture_Map(&map, size.width, size.height, sized.rule);
        const PICTURE_Place p = map.place;
        // Drawn in pieces, as the window draws changed rows: one cell, the
        // rest of its row, then the other rows.
        std::vector<uint32_t> out(static_cast<size_t>(size.width) * size.height, 0);
        picture_Scale(&map, dots.data(), out.data(), size.width, 7, 3, 1, 1);
        picture_Scale(&map, dots.data(), out.data(), size.width, 0, 3, 7, 1);
        picture_Scale(&map, dots.data(), out.data(), size.width, 8, 3, PCM_COLUMNS - 8, 1);
        picture_Scale(&map, dots.data(), out.data(), size.width, 0, 0, PCM_COLUMNS, 3);
        picture_Scale(&map, dots.data(), out.data(), size.width, 0, 4, PCM_COLUMNS, PCM_ROWS - 4);
        int wrong = 0;
        for (int32_t y = 0; y < size.height; ++y) {
            for (int32_t x = 0; x < size.width; ++x) {
                uint32_t want = 0;
                if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) {
                    const double cx = (x - p.x + 0.5) * PICTURE_WIDTH / p.width;
                    const double cy = (y - p.y + 0.5) * PICTURE_HEIGHT / p.height;
                    want = dots[static_cast<size_t>(cy) * PICTURE_WIDTH + static_cast<size_t>(cx)];
                }
                wrong += out[static_cast<size_t>(y) * size.width + x] != want;
            }
        }
        EXPECT_EQ(wrong, 0) << size.width << " x " << size.height;
    }
}

TEST(Picture, CellsDrawTheirGlyphInTheirColoursWithTheCursorUnderline) {
    std::vector<uint32_t> dots(PICTURE_WIDTH * PICTURE_HEIGHT, 0x123456);
    picture_DrawCell(dots.data(), 39, 24, PCM_Cell{'A', 14, 6}, false);
    picture_DrawCell(dots.data(), 0, 0, PCM_Cell{' ', 15, 1}, true);
    const uint32_t yellow = picture_Pixel(0xFFFF55), brown = picture_Pixel(0xAA5500),
                   blue = picture_Pixel(0x0000AA), white = picture_Pixel(0xFFFFFF);
    EXPECT_EQ(picture_palette[6], 0xAA5500u);
    // The pixels are the bytes red, green, blue, alpha, as a canvas holds them.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&brown);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4),
              (std::vector<uint8_t>{0xAA, 0x55, 0x00, 0xFF}));
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            const bool on = (font8x16['A' * 16 + row] & (0x80 >> column)) != 0;
            EXPECT_EQ(dots[(24 * 16 + row) * PICTURE_WIDTH + 39 * 8 + column], on ? yellow : brown);
            const bool underline = row == 13 || row == 14;
            EXPECT_EQ(dots[row * PICTURE_WIDTH + column], underline ? white : blue);
        }
    }
    EXPECT_EQ(dots[8], 0x123456u) << "nothing drawn outside the cell";
}

// The table is in code-page order: spot checks of glyphs whose shape is
// fixed by what the code stands for.
TEST(Picture, GlyphTableFollowsTheCodePage) {
    auto rows = [](int code) {
        return std::vector<uint8_t>(&font8x16[code * 16], &font8x16[code * 16 + 16]);
    };
    const std::vector<uint8_t> blank(16, 0x00), full(16, 0xFF);
    EXPECT_EQ(rows(0), blank);
    EXPECT_EQ(rows(32), blank);
    EXPECT_EQ(rows(255), blank); // no-break space
    EXPECT_EQ(rows(219), full);  // full block
    // The half blocks: the upper one inks the top rows (7 in the VGA's own
    // font), the lower one the rest, the left one the left four columns.
    const std::vector<uint8_t> lower = rows(220), upper = rows(223), left = rows(221);
    int top = 0;
    while (top < 16 && upper[top] == 0xFF) {
        ++top;
    }
    EXPECT_TRUE(top == 7 || top == 8) << top;
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(upper[r], r < top ? 0xFF : 0x00) << "upper half block, row " << r;
        EXPECT_EQ(lower[r], static_cast<uint8_t>(~upper[r])) << "lower half block, row " << r;
        EXPECT_EQ(left[r], 0xF0) << "left half block, row " << r;
    }
    int differentFromItsNeighbour = 0;
    for (int code = 1; code < 255; ++code) {
        differentFromItsNeighbour += rows(code) != rows(code + 1);
    }
    EXPECT_GE(differentFromItsNeighbour, 250) << "codes repeat a glyph";
}

} // namespace
