// Start-up of the DOS build: the video mode, the ink and the background.
// There is no closing operation; the video mode is left as it is.
#include "vuk/dos/dos_int.h"
#include "vuk/vuk.h"

int32_t VUK_Initialise(int32_t, int32_t) {
    vid_SetMode(0x13);
    VUK_Ink(15);
    VUK_ScreenBackground(0, 0);
    return 0;
}
