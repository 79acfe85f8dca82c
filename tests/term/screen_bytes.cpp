// The bytes that the terminal front end sends to one terminal type for a
// known screen, for terminal_types_test.py to decode: what takes the
// terminal, the first screen, a second one with changes, and what gives
// the terminal back, each after a line with its length. The screens are
// those of screen_bytes_cells.
//
//   screen_bytes <TERM> <columns> <rows>
//
// UTF-8 or not is the locale's answer, as in the front end. Status 2 when
// the terminal type is not usable.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "vuk/dos/term/screendiff.h"
#include "vuk/dos/term/termlocale.h"
#include "vuk/dos/term/termtype.h"

// Screen 1: the 256 character codes, each in one of the 256 colour pairs,
// then letters in a spread of colours, and '+' in the last cell, with
// the PC's cursor on cell 300. Screen 2: every third cell changed, the
// cursor one cell on.
static void cells(int screen, uint8_t* characters, uint8_t* colours, uint16_t* cursor) {
    for (int i = 0; i < SCRDIFF_CELLS; ++i) {
        if (i < 256) {
            characters[i] = static_cast<uint8_t>(i);
            colours[i] = static_cast<uint8_t>(i);
        } else {
            characters[i] = static_cast<uint8_t>('A' + i % 26);
            colours[i] = static_cast<uint8_t>(i * 7);
        }
        if (screen == 2 && i % 3 == 0) {
            characters[i] = static_cast<uint8_t>(i * 5 + 1);
            colours[i] = static_cast<uint8_t>(i * 11);
        }
    }
    characters[SCRDIFF_CELLS - 1] = screen == 1 ? '+' : 219;
    colours[SCRDIFF_CELLS - 1] = screen == 1 ? 0x03 : 0x1E;
    *cursor = screen == 1 ? 300 : 301;
}

static void part(const char* data, uint32_t length) {
    std::printf("%u\n", length);
    std::fwrite(data, 1, length, stdout);
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: screen_bytes <TERM> <columns> <rows>\n");
        return 1;
    }
    static TERMTYPE_Caps caps;
    if (termtype_Load(argv[1], &caps) != TERMTYPE_USABLE) {
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    const int rows = std::atoi(argv[3]);
    const bool utf8 = termlocale_IsUtf8();
    std::vector<char> out(scrdiff_MaxOutput(&caps) + TERMTYPE_MAX_TEXT);
    part(out.data(), termtype_EnterText(&caps, !utf8, out.data()));
    static SCRDIFF_State state;
    const bool corner = columns == SCRDIFF_COLUMNS && rows == SCRDIFF_ROWS;
    scrdiff_Reset(&state, &caps, utf8, corner && caps.cornerScrolls != 0);
    uint8_t characters[SCRDIFF_CELLS];
    uint8_t colours[SCRDIFF_CELLS];
    uint16_t cursor;
    for (int screen = 1; screen <= 2; ++screen) {
        cells(screen, characters, colours, &cursor);
        part(out.data(), scrdiff_Render(&state, characters, colours, cursor, out.data()));
    }
    part(out.data(), termtype_LeaveText(&caps, static_cast<uint16_t>(rows), out.data()));
    return 0;
}
