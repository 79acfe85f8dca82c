// The terminal's mode, screen and restoring (see terminal.h).
#include "vuk/dos/term/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum { TEXT_ROOM = 8192 };

// What takes the terminal for the program (the alternate screen, cursor
// hidden, cleared) and what gives it back, from the terminal's entry. The
// text to give it back may change while a signal handler could read it,
// so it is written to the copy not in use and then made the current one.
static char enterText[TEXT_ROOM];
static uint32_t enterLength;
static char leaveTexts[2][TEXT_ROOM];
static uint32_t leaveLengths[2];
static volatile sig_atomic_t leaveCurrent;

static termios saved;
static volatile sig_atomic_t entered;
static volatile sig_atomic_t resized;
static volatile sig_atomic_t suspended; // left for a stop, to enter again
static volatile sig_atomic_t stopHandled;

// Every signal whose default action ends the process, apart from the
// real-time ones (SIGRTMIN to SIGRTMAX, handled as these). A crash signal
// comes from the instruction that faulted and is handled even when whoever
// started us ignores it; the others keep an inherited ignore.
static const int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
static const int endSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGPIPE,
    SIGALRM,   SIGXCPU, SIGXFSZ, SIGIO,   SIGVTALRM, SIGPROF,
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
};

void term_SetEnterText(const char* data, uint32_t length) {
    enterLength = length < TEXT_ROOM ? length : 0;
    std::memcpy(enterText, data, enterLength);
}

void term_SetLeaveText(const char* data, uint32_t length) {
    const sig_atomic_t next = 1 - leaveCurrent;
    leaveLengths[next] = length < TEXT_ROOM ? length : 0;
    std::memcpy(leaveTexts[next], data, leaveLengths[next]);
    leaveCurrent = next;
}

bool term_IsTerminal(void) {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

// Only async-signal-safe calls (write), for the signal handlers.
static void writeAll(const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, text, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // the terminal has gone (SIGHUP): nothing more to do
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
}

// Only async-signal-safe calls: write and tcsetattr.
void term_Leave(void) {
    if (entered == 0) {
        return;
    }
    entered = 0;
    const sig_atomic_t current = leaveCurrent;
    writeAll(leaveTexts[current], leaveLengths[current]);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
}

// Raw mode: no echo, no line editing, no signals from keys, reads that
// return at once.
static termios rawOf(const termios& mode) {
    termios raw = mode;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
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
// ignored; true when the handler is set.
static bool handleUnlessIgnored(int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
        return false;
    }
    handle(sig, handler, flags);
    return true;
}

// A stop (Ctrl-Z, or SIGTSTP from outside): the terminal as it was, then
// the stop itself with the default action. When the process goes on,
// SIGCONT enters the terminal again.
static void onStop(int sig) {
    const int err = errno;
    if (entered != 0) {
        term_Leave();
        suspended = 1;
    }
    signal(sig, SIG_DFL);
    raise(sig);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr); // the stop happens here
    handle(sig, onStop, SA_RESTART);
    errno = err;
}

// Going on after a stop: the terminal's mode as it is now becomes the one
// to restore, and raw mode and the alternate screen come back. After a
// stop that could not be caught (SIGSTOP) the shell may have set its own
// mode, so raw mode is set again then too. Either way the whole screen is
// drawn afresh, as after a resize (the size may have changed meanwhile).
static void onContinue(int) {
    const int err = errno;
    if (suspended != 0) {
        tcgetattr(STDIN_FILENO, &saved);
    }
    if (suspended != 0 || entered != 0) {
        const termios raw = rawOf(saved);
        // From the background this stops the process (SIGTTOU) until it is
        // in the foreground again.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
        suspended = 0;
        entered = 1;
        writeAll(enterText, enterLength);
        resized = 1;
    }
    errno = err;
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
    const termios raw = rawOf(saved);
    for (int sig : endSignals) {
        handleUnlessIgnored(sig, onEnd, SA_RESETHAND);
    }
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        handleUnlessIgnored(sig, onEnd, SA_RESETHAND);
    }
    for (int sig : crashSignals) {
        handle(sig, onEnd, SA_RESETHAND | SA_NODEFER);
    }
    handle(SIGWINCH, onResize, SA_RESTART);
    handle(SIGCONT, onContinue, SA_RESTART);
    // Where SIGTSTP is ignored (a shell without job control may do so),
    // Ctrl-Z does nothing, as it would in a terminal that is not raw.
    stopHandled = handleUnlessIgnored(SIGTSTP, onStop, SA_RESTART) ? 1 : 0;
    entered = 1;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        entered = 0;
        return false;
    }
    term_Write(enterText, enterLength);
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

// A shell that brings the program back (fg) may set the mode it kept for
// the stopped job just after the program has gone on, over the raw mode
// that SIGCONT set. So each read makes sure of raw mode first, and takes
// only what is there: a read never waits, whatever the mode.
uint32_t term_Read(uint8_t* buffer, uint32_t size) {
    if (entered != 0) {
        termios now{};
        if (tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & (ICANON | ECHO)) != 0) {
            const termios raw = rawOf(saved);
            tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        }
    }
    pollfd input{};
    input.fd = STDIN_FILENO;
    input.events = POLLIN;
    if (poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) {
        return 0;
    }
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

// As the terminal's own Ctrl-Z does: SIGTSTP to the whole process group,
// so that a script that started us stops with us and its shell takes the
// terminal back.
void term_Suspend(void) {
    if (stopHandled != 0) {
        kill(0, SIGTSTP);
    }
}
