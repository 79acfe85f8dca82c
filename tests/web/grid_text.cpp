// A row of the web build's 128 x 64 grid read back from its canvas as text,
// for the touch tests (test_touch.py): the cells laid out as the web build
// lays them (square cells of the largest whole percentage of 8 x 8 that
// fits, from the top left, each glyph pixel by the desktop's nearest-pixel
// rule), each cell's ink matched against the built-in font.
//
//   grid_text <width> <height> <rgba file> <row>
//
// Prints the row's text, trailing spaces aside; "?" for a cell that is no
// glyph of the font. The paper is the colour that most of the row's pixels
// have; any other colour is ink.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vuk/grid/font8x8.h"
#include "vuk/grid/masks.h"
#include "vuk/vuk.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: grid_text <width> <height> <rgba file> <row>\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]), row = std::atoi(argv[4]);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    std::FILE* f = std::fopen(argv[3], "rb");
    if (f == nullptr || std::fread(pixels.data(), 4, pixels.size(), f) != pixels.size()) {
        std::fprintf(stderr, "%s: not %d x %d RGBA pixels\n", argv[3], w, h);
        return 1;
    }
    std::fclose(f);
    const int byWidth = w * 25 / 256, byHeight = h * 25 / 128;
    const int cell = 8 * (byWidth < byHeight ? byWidth : byHeight) / 100;
    if (cell < 8 || row < 0 || row >= VUK_ROWS) {
        std::fprintf(stderr, "no row %d in a grid of %d-pixel cells (8 at least)\n", row, cell);
        return 1;
    }
    std::map<uint32_t, long> counts;
    for (int y = row * cell; y < (row + 1) * cell; ++y) {
        for (int x = 0; x < VUK_COLUMNS * cell; ++x) {
            ++counts[pixels[static_cast<size_t>(y) * w + x]];
        }
    }
    uint32_t paper = 0;
    long most = -1;
    for (const auto& c : counts) {
        if (c.second > most) {
            paper = c.first;
            most = c.second;
        }
    }
    // The first cell pixel that shows each of the glyph's 8 columns (rows).
    std::vector<uint8_t> taken(static_cast<size_t>(cell));
    VUK__SampleNearest(8, cell, taken.data());
    int at[8];
    for (int i = cell - 1; i >= 0; --i) {
        at[taken[i]] = i;
    }
    std::string text;
    for (int column = 0; column < VUK_COLUMNS; ++column) {
        uint8_t bits[8] = {};
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const int x = column * cell + at[c], y = row * cell + at[r];
                if (pixels[static_cast<size_t>(y) * w + x] != paper) {
                    bits[r] = static_cast<uint8_t>(bits[r] | 0x80 >> c);
                }
            }
        }
        char shown = '?';
        for (int code = 32; code < 128; ++code) {
            if (std::memcmp(&pDefaultFont[(code - 32) * 8], bits, 8) == 0) {
                shown = static_cast<char>(code);
                break;
            }
        }
        text += shown;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    std::printf("%s\n", text.c_str());
    return 0;
}
