#include "tests/common/x11_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

void x11_RestoreInput(void) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    char keys[32];
    XQueryKeymap(display, keys);
    for (int code = 8; code < 256; ++code) {
        if ((keys[code / 8] >> (code % 8) & 1) != 0) {
            XTestFakeKeyEvent(display, static_cast<unsigned>(code), False, CurrentTime);
        }
    }
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}
