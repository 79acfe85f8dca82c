/*
 * Each function opens its own connection to the display, sends its requests and closes it again,
 * so neither needs state from the program under test.
 */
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
    // The keymap holds one bit per keycode, and X keycodes start at 8: code 38 is bit 6 of byte 4.
    for (int code = 8; code < 256; ++code) {
        if ((keys[code / 8] >> (code % 8) & 1) != 0) {
            XTestFakeKeyEvent(display, static_cast<unsigned>(code), False, CurrentTime);
        }
    }
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

bool x11_RequestClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return true;
}
