// The terminal's mode, screen and restoring (see terminal.h).
#include "vuk/dos/term/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

// Normal colours, cursor shown, the normal screen back.
static const char leaveText[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
// The alternate screen, cursor hidden, cleared in normal colours.
static const char enterText[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J\x1b[H";

static termios saved;
static volatile sig_atomic_t entered;
static volatile sig_atomic_t resized;

static const int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
static const int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

bool term_IsTerminal(void) {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

// Only async-signal-safe calls: write and tcsetattr.
void term_Leave(void) {
    if (entered == 0) {
        return;
    }
    entered = 0;
    const char* p = leaveText;
    size_t left = sizeof leaveText - 1;
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break; // the terminal has gone (SIGHUP): nothing more to do
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
}

// SA_RESETHAND has put the default action back, so the signal raised here
// ends the process: a crash signal at once (SA_NODEFER leaves it
// unblocked), any other as soon as the handler returns.
static void onEnd(int sig) {
    const int err = errno;
    term_Leave();
    raise(sig);
    errno = err;
}

static void onResize(int) {
    resized = 1;
}

static void handle(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

// A signal that whoever started us ignores (nohup, a background job) stays
// ignored.
static void handleUnlessIgnored(int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
        return;
    }
    handle(sig, handler, flags);
}

// Ends the program as a signal does after the terminal is restored.
[[noreturn]] static void endBy(int sig) {
    term_Leave();
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig); // the signal is blocked or ignored by whoever started us
}

bool term_Enter(void) {
    if (entered != 0) {
        return true;
    }
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        return false;
    }
    termios raw = saved;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    for (int sig : endSignals) {
        handleUnlessIgnored(sig, onEnd, SA_RESETHAND);
    }
    for (int sig : crashSignals) {
        handle(sig, onEnd, SA_RESETHAND | SA_NODEFER);
    }
    handle(SIGWINCH, onResize, SA_RESTART);
    entered = 1;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        entered = 0;
        return false;
    }
    term_WriteText(enterText);
    return true;
}

void term_Write(const char* data, uint32_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, length);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        data += n;
        length -= static_cast<uint32_t>(n);
    }
}

void term_WriteText(const char* text) {
    term_Write(text, static_cast<uint32_t>(strlen(text)));
}

uint32_t term_Read(uint8_t* buffer, uint32_t size) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    return n > 0 ? static_cast<uint32_t>(n) : 0;
}

bool term_Wait(uint32_t microseconds) {
    pollfd input{};
    input.fd = STDIN_FILENO;
    input.events = POLLIN;
    timespec timeout{};
    timeout.tv_sec = microseconds / 1000000;
    timeout.tv_nsec = static_cast<long>(microseconds % 1000000) * 1000;
    if (ppoll(&input, 1, &timeout, nullptr) <= 0) {
        return false;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        endBy(SIGHUP); // the terminal has gone: waiting on it would spin
    }
    return (input.revents & POLLIN) != 0;
}

bool term_Size(uint16_t* columns, uint16_t* rows) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return false;
    }
    *columns = size.ws_col;
    *rows = size.ws_row;
    return true;
}

bool term_Resized(void) {
    if (resized == 0) {
        return false;
    }
    resized = 0;
    return true;
}

void term_Interrupt(void) {
    endBy(SIGINT);
}
