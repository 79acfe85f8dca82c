// vukdemo: an animated plasma in a window. Space switches the 20 ms frame
// pacing on and off; Esc ends the program.
#include "demo/icon.h"
#include "demo/loop.h"
#include "demo/plasma.h"
#include "vuk/vuk.h"

int main() {
    VUK_Initialise(0, 0);
    icon_Set();
    // 129 bytes: the sixteen glyphs for codes 128 to 143 and the table's
    // terminating zero, which the font does not count.
    VUK_UDG_Init(pPix, 128, 129);
    game_Loop();
    VUK_Finish();
    return 0;
}
