// An X server of a test's own: an Xvfb of 1920 x 1080 that nothing else
// uses, for the tests that need a display without a window manager, or
// one they may end under a program. Separate from the display that the
// test script starts, which the other display tests share.
#ifndef VUK_TESTS_COMMON_XVFB_H
#define VUK_TESTS_COMMON_XVFB_H

#include <string>

#include <sys/types.h>

struct Xvfb {
    pid_t pid = -1;
    std::string display; // ":<number>"
};

// Starts the server and waits, up to the deadline of tests/common/wait.h,
// until it takes connections. Xvfb picks a free display number itself
// (-displayfd), so the server found there is always the one started here.
// On failure pid is -1 and `failure` says why.
Xvfb xvfb_Start(std::string* failure);

// Ends the server by `signal` and reaps it. A server that SIGKILL ended
// leaves its lock and socket behind; they are removed while the lock names
// this server.
void xvfb_End(Xvfb* server, int signal);

#endif
