// The page's life: start-up and the fatal set-up path.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <emscripten/html5.h>

#include "vuk/grid/font8x8.h"
#include "vuk/grid/namedkeys.h"
#include "vuk/vuk.h"
#include "vuk/web/keymap.h"
#include "vuk/web/web_int.h"

const char* VUK_szProg = " SDL Window";
static const char* const defaultTitle = VUK_szProg;

int32_t VUK__webNumChars;
int32_t VUK__webFirstChar;
uint32_t VUK__webFontChanges;

void VUK__WebFail(const char* title, const char* text) {
    char message[512];
    std::snprintf(message, sizeof message, "%s: %s", title, text);
    VUK__PageSay(message);
    std::exit(1);
}

// Appends `code` and a space to the list of the page's key codes.
static void addCode(char* codes, uint32_t size, const char* code) {
    std::strncat(codes, code, size - std::strlen(codes) - 2);
    std::strncat(codes, " ", size - std::strlen(codes) - 1);
}

int32_t VUK_Initialise(int32_t, int32_t) {
    VUK_ink = 7;
    VUK_ScreenClr();
    // The page keeps the browser from acting on the keys the program gets.
    static char codes[1024];
    codes[0] = '\0';
    for (int32_t i = 0; i < VUK__webKeyCount; ++i) {
        addCode(codes, sizeof codes, VUK__webKeys[i].code);
    }
    for (int32_t i = 0; i < VUK__namedKeyCount; ++i) {
        addCode(codes, sizeof codes, VUK__namedKeys[i].code);
    }
    if (VUK__PageOpen(codes, 0) == 0) {
        std::exit(1);
    }
    // The page keeps its own title unless the program names itself.
    if (VUK_szProg != nullptr && VUK_szProg != defaultTitle &&
        std::strcmp(VUK_szProg, defaultTitle) != 0) {
        emscripten_set_window_title(VUK_szProg);
    }
    VUK__WebClockStart();
    VUK__webNumChars = 96;
    VUK__webFirstChar = 32;
    ++VUK__webFontChanges;
    return 0;
}

// Nothing to close: the canvas belongs to the page.
void VUK_Finish(void) {
    ++VUK__webFontChanges;
}
