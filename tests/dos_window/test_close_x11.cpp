// The window front end's end on a real X server (one of the test's own):
// SDL wakes its event wait with a message to its window sent from a second
// connection, and when the event that woke it ends the program, the server
// may take that message only after the window was destroyed on the way
// out. The refusal then reaches the program while SDL closes its
// connections. Here a message to a window that has gone is left unread
// on SDL's connection when the front end closes, as the late wake-up
// leaves one: the program must still end with the status it chose, and an
// error of any other kind must still end it with Xlib's status 1.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/common/xvfb.h"
#include "vuk/dos/window/frontend.h"

namespace {

class WindowClose : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string failure;
        server = xvfb_Start(&failure);
        if (server.pid <= 0) {
            startFailure = failure;
        }
    }
    static void TearDownTestSuite() { xvfb_End(&server, SIGTERM); }
    void SetUp() override {
        ASSERT_GT(server.pid, 0) << startFailure;
        setenv("DISPLAY", server.display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
    static Xvfb server;
    static std::string startFailure;
};

Xvfb WindowClose::server;
std::string WindowClose::startFailure;

// SDL's connection to the server, from the front end's window.
Display* sdlDisplay() {
    SDL_Window* window = nullptr;
    for (uint32_t id = 1; id < 16 && window == nullptr; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return info.info.x11.display;
}

// A window made and destroyed on the connection: its id names no window.
Window goneWindow(Display* display) {
    const Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, w);
    return w;
}

// Opens the front end, leaves a request on SDL's connection that the
// server refuses, closes the front end and exits with status 0.
void closeAfter(void (*refused)(Display*)) {
    window_frontEnd.open();
    Display* display = sdlDisplay();
    if (display == nullptr) {
        std::exit(3);
    }
    refused(display);
    XFlush(display);
    window_frontEnd.close();
    std::exit(0);
}

} // namespace

TEST_F(WindowClose, AMessageToAGoneWindowLeavesTheStatus) {
    EXPECT_EXIT(closeAfter([](Display* display) {
                    XEvent event{};
                    event.xclient.type = ClientMessage;
                    event.xclient.window = goneWindow(display);
                    event.xclient.format = 8;
                    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowClose, OtherErrorsStillEndTheProgram) {
    EXPECT_EXIT(closeAfter([](Display* display) { XMapWindow(display, goneWindow(display)); }),
                ::testing::ExitedWithCode(1), "BadWindow");
}
