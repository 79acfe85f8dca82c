/*
 * Reduces a screen image to one palette index per dot, then recovers each cell's character and
 * colours by matching its dots against the font. An image's pixels and the model's cells both end
 * as the same kind of dot vector, so one decoder serves both. A colour outside the palette travels
 * as -1: one such dot makes its whole cell undecodable, and the text shows that cell as question
 * marks.
 */
#include "tests/common/pc_picture.h"

#include <cstdio>

#include "vuk/dos/host/font8x16.h"
#include "vuk/dos/host/picture.h"
#include "vuk/dos/model/pcmodel.h"

namespace {

// The match is exact, so a colour blended by smooth scaling gives -1.
int paletteIndex(uint32_t rgb) {
    for (int i = 0; i < 16; ++i) {
        if (picture_palette[i] == rgb) {
            return i;
        }
    }
    return -1;
}

// Dots must agree both ways: lit bits in the ink, and unlit bits in anything else.
bool glyphIs(int code, const int* dots, int ink) {
    for (int y = 0; y < FONT8X16_HEIGHT; ++y) {
        for (int x = 0; x < FONT8X16_WIDTH; ++x) {
            const bool lit = (font8x16[code * FONT8X16_HEIGHT + y] & (0x80 >> x)) != 0;
            if (lit != (dots[y * FONT8X16_WIDTH + x] == ink)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::vector<int> pcpicture_Dots(const uint8_t* pixels, int width, int height, int channels,
                                PICTURE_Rule rule) {
    const PICTURE_Place place = picture_Fit(width, height, rule);
    std::vector<int> dots(PICTURE_WIDTH * PICTURE_HEIGHT, -1);
    // With no picture placed, every dot stays -1.
    if (place.width == 0) {
        return dots;
    }
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        // Dot y's centre lies (2y + 1) / (2 x PICTURE_HEIGHT) down the picture. At double size,
        // dot 3 reads pixel row 7 of the place.
        const int py = place.y + (2 * y + 1) * place.height / (2 * PICTURE_HEIGHT);
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            const int px = place.x + (2 * x + 1) * place.width / (2 * PICTURE_WIDTH);
            const uint8_t* p = pixels + (static_cast<size_t>(py) * width + px) * channels;
            dots[y * PICTURE_WIDTH + x] =
                paletteIndex(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
        }
    }
    return dots;
}

std::vector<int> pcpicture_ModelDots(void) {
    std::vector<uint32_t> drawn(PICTURE_WIDTH * PICTURE_HEIGHT);
    for (uint16_t i = 0; i < PCM_CELLS; ++i) {
        picture_DrawCell(drawn.data(), static_cast<uint8_t>(i % PCM_COLUMNS),
                         static_cast<uint8_t>(i / PCM_COLUMNS), pcm_ShownCell(i), false);
    }
    std::vector<int> dots(drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Reading bytes in memory order takes red, green and blue as pcpicture_Dots does, whatever
        // the host's byte order.
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&drawn[i]);
        dots[i] = paletteIndex(uint32_t{b[0]} << 16 | uint32_t{b[1]} << 8 | b[2]);
    }
    return dots;
}

PcCell pcpicture_Cell(const std::vector<int>& dots, int column, int row) {
    int cell[FONT8X16_HEIGHT * FONT8X16_WIDTH];
    int first = -1, second = -1;
    for (int y = 0; y < FONT8X16_HEIGHT; ++y) {
        for (int x = 0; x < FONT8X16_WIDTH; ++x) {
            const int colour =
                dots[(row * FONT8X16_HEIGHT + y) * PICTURE_WIDTH + column * FONT8X16_WIDTH + x];
            if (colour < 0) {
                return PcCell{-1, -1, -1};
            }
            // The top left dot's colour becomes first, whether it is ink or paper.
            if (first < 0 || colour == first) {
                first = colour;
            } else if (second < 0 || colour == second) {
                second = colour;
            } else {
                return PcCell{-1, -1, -1}; // three colours in one cell
            }
            cell[y * FONT8X16_WIDTH + x] = colour;
        }
    }
    if (second < 0) {
        return PcCell{32, first, first};
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int code = 0; code < 256; ++code) {
            const bool printable = code > 32 && code < 127;
            if (printable != (pass == 0)) {
                continue;
            }
            // The dots don't tell ink from paper, so both are tried. Of two glyphs that are exact
            // inverses, the lower code in the pass wins, with the colours swapped to suit.
            for (const int ink : {first, second}) {
                if (glyphIs(code, cell, ink)) {
                    return PcCell{code, ink, ink == first ? second : first};
                }
            }
        }
    }
    return PcCell{-1, -1, -1};
}

std::string pcpicture_Cells(const std::vector<int>& dots) {
    std::string text;
    for (int row = 0; row < PCM_ROWS; ++row) {
        for (int column = 0; column < PCM_COLUMNS; ++column) {
            const PcCell c = pcpicture_Cell(dots, column, row);
            char token[32];
            if (c.code < 0) {
                std::snprintf(token, sizeof token, "????");
            } else {
                // Four characters, like the failure mark, keep the columns aligned; a cell wholly
                // in colour 1 gives "2011".
                std::snprintf(token, sizeof token, "%02X%X%X", c.code, c.ink, c.paper);
            }
            text += token;
            text += column + 1 < PCM_COLUMNS ? ' ' : '\n';
        }
    }
    return text;
}
