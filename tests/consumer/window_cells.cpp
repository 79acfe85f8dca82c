// Reads the window of a DOS program's Linux build back as the cells it
// shows: each cell's dots are taken from the window's pixels where the
// 4 : 3 picture lies, their two colours looked up in the palette and their
// pattern in the glyph table. Prints 25 rows of text, as the emulator's
// runs do (a glyph of codes 33 to 126 as that character, a blank cell as a
// space, any other glyph as '.', a cell that is no glyph in two palette
// colours as '?'), then 25 rows of each cell's colour as a hex digit: the
// glyph's foreground, or the one colour of a cell in a single colour (a
// space, or a full block).
//   window_cells <X window id>
// Exit status 1 when the window cannot be read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/common/x11_grab.h"
#include "vuk/dos/model/pcmodel.h"
#include "vuk/dos/host/font8x16.h"
#include "vuk/dos/host/picture.h"

namespace {

const int kNoColour = -1;
const char kHex[] = "0123456789ABCDEF";

int paletteIndex(Rgb c) {
    const uint32_t rgb = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    for (int i = 0; i < 16; ++i) {
        if (picture_palette[i] == rgb) {
            return i;
        }
    }
    return kNoColour;
}

struct Decoded {
    char text;
    char foreground;
};

// The dots of one cell as palette colours, from the pixel under each dot's
// centre.
Decoded decodeCell(const Picture& pic, const PICTURE_Place& place, int column, int row) {
    int dots[FONT8X16_HEIGHT][FONT8X16_WIDTH];
    int first = kNoColour, second = kNoColour;
    for (int y = 0; y < FONT8X16_HEIGHT; ++y) {
        for (int x = 0; x < FONT8X16_WIDTH; ++x) {
            const int dotX = column * FONT8X16_WIDTH + x;
            const int dotY = row * FONT8X16_HEIGHT + y;
            const int px = place.x + (2 * dotX + 1) * place.width / (2 * PICTURE_WIDTH);
            const int py = place.y + (2 * dotY + 1) * place.height / (2 * PICTURE_HEIGHT);
            const int colour = paletteIndex(pic.at(px, py));
            if (colour == kNoColour) {
                return {'?', '?'};
            }
            if (first == kNoColour || colour == first) {
                first = colour;
            } else if (second == kNoColour || colour == second) {
                second = colour;
            } else {
                return {'?', '?'}; // three colours in one cell
            }
            dots[y][x] = colour;
        }
    }
    if (second == kNoColour) {
        return {' ', kHex[first]};
    }
    // The glyph whose lit dots are those of one of the two colours; the
    // printable characters are tried first.
    for (int pass = 0; pass < 2; ++pass) {
        for (int code = 0; code < 256; ++code) {
            const bool printable = code > 32 && code < 127;
            if (printable != (pass == 0)) {
                continue;
            }
            for (const int ink : {first, second}) {
                bool same = true;
                for (int y = 0; y < FONT8X16_HEIGHT && same; ++y) {
                    for (int x = 0; x < FONT8X16_WIDTH && same; ++x) {
                        const bool lit = (font8x16[code * FONT8X16_HEIGHT + y] & (0x80 >> x)) != 0;
                        same = lit == (dots[y][x] == ink);
                    }
                }
                if (same) {
                    return {printable ? static_cast<char>(code) : '.', kHex[ink]};
                }
            }
        }
    }
    return {'?', '?'};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <X window id>\n", argv[0]);
        return 2;
    }
    const Picture pic = x11_Grab(std::strtoul(argv[1], nullptr, 0));
    if (pic.empty()) {
        std::fprintf(stderr, "%s: window %s cannot be read\n", argv[0], argv[1]);
        return 1;
    }
    const PICTURE_Place place = picture_Fit(pic.w, pic.h);
    std::string text, colours;
    for (int row = 0; row < PCM_ROWS; ++row) {
        for (int column = 0; column < PCM_COLUMNS; ++column) {
            const Decoded d = decodeCell(pic, place, column, row);
            text += d.text;
            colours += d.foreground;
        }
        text += '\n';
        colours += '\n';
    }
    std::fputs(text.c_str(), stdout);
    std::fputs(colours.c_str(), stdout);
    return 0;
}
