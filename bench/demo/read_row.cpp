// Reads the text of one row of VUK's grid off a grab of its window: raw RGB,
// 3 bytes a pixel, as `import -depth 8 rgb:FILE` writes it. The glyph size
// follows from the window's size by the refresh's own rule; each glyph is
// read at the middle of its eight by eight bitmap pixels, a bright pixel
// being ink, and named by the built-in font's glyph with the same rows ('?'
// for none, a space for a blank cell). Used to read vukdemo's report line.
//
//   read_row FILE WIDTH HEIGHT [ROW]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "vuk/sdl/sdltxt.h"
#include "vuk/vuk.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: read_row FILE WIDTH HEIGHT [ROW]\n");
        return 2;
    }
    const long w = std::atol(argv[2]), h = std::atol(argv[3]);
    const long row = argc > 4 ? std::atol(argv[4]) : 0;
    std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3));
    FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr || std::fread(rgb.data(), 1, rgb.size(), f) != rgb.size()) {
        std::fprintf(stderr, "read_row: cannot read %ld x %ld pixels from %s\n", w, h, argv[1]);
        return 1;
    }
    std::fclose(f);
    const long byWidth = w * 25 / 256, byHeight = h * 25 / 128;
    const long g = 8 * (byWidth < byHeight ? byWidth : byHeight) / 100;
    if (g < 1 || (row + 1) * g > h) {
        std::fprintf(stderr, "read_row: no row %ld in %ld x %ld\n", row, w, h);
        return 1;
    }
    for (long column = 0; column < VUK_COLUMNS; ++column) {
        unsigned char rows[8];
        for (int r = 0; r < 8; ++r) {
            rows[r] = 0;
            for (int k = 0; k < 8; ++k) {
                const long x = column * g + (2 * k + 1) * g / 16;
                const long y = row * g + (2 * r + 1) * g / 16;
                const unsigned char* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
                if (p[0] + p[1] + p[2] > 384) {
                    rows[r] = static_cast<unsigned char>(rows[r] | 0x80 >> k);
                }
            }
        }
        char c = '?';
        for (int code = 32; code < 128 && c == '?'; ++code) {
            int same = 1;
            for (int r = 0; r < 8; ++r) {
                same &= pDefaultFont[(code - 32) * 8 + r] == rows[r];
            }
            c = same ? static_cast<char>(code) : '?';
        }
        std::putchar(c);
    }
    std::putchar('\n');
    return 0;
}
