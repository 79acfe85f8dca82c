// The window's icon of a DOS program: the cell as the window draws it on
// the screen (picture_DrawCell), scaled by size / 16 at every size of the
// installed icons, with the glyph's background on either side.
#include <gtest/gtest.h>

#include <vector>

#include "game/mines.h"
#include "vuk/dos/host/picture.h"
#include "vuk/dos/window/winicon.h"

// A pixel of the window's picture (the bytes red, green, blue, alpha) as
// the icon's 0xAARRGGBB.
uint32_t argbOf(uint32_t pixel) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&pixel);
    return 0xFF000000u | uint32_t{b[0]} << 16 | uint32_t{b[1]} << 8 | b[2];
}

TEST(WinIcon, IsTheCellAsTheWindowDrawsItScaled) {
    const struct {
        uint8_t character, attribute;
    } cells[] = {{MINES_PLAYER, MINES_PLAYER_COLOUR}, {'A', 0x1E}, {0xDB, 0x4F}};
    std::vector<uint32_t> screen(PICTURE_WIDTH * PICTURE_HEIGHT);
    for (const auto& cell : cells) {
        const PCM_Cell pcm = {cell.character, static_cast<uint8_t>(cell.attribute & 15),
                              static_cast<uint8_t>(cell.attribute >> 4)};
        picture_DrawCell(screen.data(), 0, 0, pcm, false);
        const uint32_t paper = 0xFF000000u | picture_palette[cell.attribute >> 4];
        for (uint32_t size : {16u, 32u, 48u, 64u, 128u, 256u}) {
            std::vector<uint32_t> icon(size * size);
            winicon_Draw(icon.data(), size, cell.character, cell.attribute);
            const uint32_t scale = size / 16;
            int wrong = 0;
            for (uint32_t y = 0; y < size; ++y) {
                for (uint32_t x = 0; x < size; ++x) {
                    const uint32_t dx = x / scale;
                    const uint32_t want =
                        dx < 4 || dx >= 12 ? paper
                                           : argbOf(screen[(y / scale) * PICTURE_WIDTH + dx - 4]);
                    wrong += icon[y * size + x] != want ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "cell " << int{cell.character} << ", size " << size;
        }
    }
}
