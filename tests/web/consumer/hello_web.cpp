// A first web page on VUK: the greeting in the grid, read back from the
// cells and printed, then the program ends with status 7 for the page to
// report.
#include <cstdio>

#include "greeting.h"
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    VUK_GotoXY(GREETING_COLUMN, GREETING_ROW);
    VUK_PrintStr(GREETING);
    VUK_Sleep(50);
    char seen[32] = {};
    for (int i = 0; i < 18; ++i) {
        seen[i] = static_cast<char>(VUK_ScreenGetXY(static_cast<uint8_t>(GREETING_COLUMN - 1 + i),
                                                    GREETING_ROW - 1));
    }
    std::printf("cells: %s\n", seen);
    return 7;
}
