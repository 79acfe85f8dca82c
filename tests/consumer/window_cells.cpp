// Reads the window of a DOS program's Linux build back as the cells it
// shows (tests/common/pc_picture.h). Prints 25 rows of text, as the
// emulator's runs do (a glyph of codes 33 to 126 as that character, a cell
// in one colour as a space, any other glyph as '.', a cell that is no glyph
// in two palette colours as '?'), then 25 rows of each cell's colour as a
// hex digit: the glyph's ink, or the one colour of a cell in a single
// colour (a space, or a full block).
//   window_cells <X window id>
// Exit status 1 when the window cannot be read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/common/pc_picture.h"
#include "tests/common/x11_grab.h"
#include "vuk/dos/model/pcmodel.h"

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
    const std::vector<int> dots = pcpicture_Dots(pic.rgb.data(), pic.w, pic.h, 3);
    const char hex[] = "0123456789ABCDEF";
    std::string text, colours;
    for (int row = 0; row < PCM_ROWS; ++row) {
        for (int column = 0; column < PCM_COLUMNS; ++column) {
            const PcCell c = pcpicture_Cell(dots, column, row);
            text += c.code < 0     ? '?'
                    : c.code == 32 ? ' '
                    : c.code < 127 ? static_cast<char>(c.code)
                                   : '.';
            colours += c.code < 0 ? '?' : hex[c.ink];
        }
        text += '\n';
        colours += '\n';
    }
    std::fputs(text.c_str(), stdout);
    std::fputs(colours.c_str(), stdout);
    return 0;
}
