#include "tests/common/x11_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

static bool refused;

// Notes a refusal instead of ending the process, as Xlib's default handler
// would.
static int noteRefusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

// One colour channel of a pixel, scaled to 8 bits.
static uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = __builtin_ctzl(mask);
    const unsigned long top = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<uint8_t>(value * 255 / top);
}

static Picture pictureOf(XImage* image) {
    Picture pic;
    pic.w = image->width;
    pic.h = image->height;
    pic.rgb.resize(static_cast<size_t>(pic.w) * pic.h * 3);
    uint8_t* out = pic.rgb.data();
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = channel(pixel, image->red_mask);
            *out++ = channel(pixel, image->green_mask);
            *out++ = channel(pixel, image->blue_mask);
        }
    }
    return pic;
}

Picture x11_Grab(unsigned long window) {
    Picture pic;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return pic;
    }
    const Window target = window != 0 ? window : DefaultRootWindow(display);
    // The handler is the process's, shared with any connection the program
    // under test has open; it is put back before anything else can run.
    const XErrorHandler previous = XSetErrorHandler(noteRefusal);
    refused = false;
    XImage* image = nullptr;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, target, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        image = XGetImage(display, target, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image != nullptr) {
        if (!refused) {
            pic = pictureOf(image);
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pic;
}
