// Losing the display: each program of ours that opens a window runs on an
// X server of this test's own (an Xvfb it starts for the run, never the
// display that the test script starts), and the test ends the server under
// it. tromblix twenty times in a row, on the title screen, in play and
// during a stream of resizes, the server ended by SIGKILL and SIGTERM in
// turn; vukdemo and the examples a few times each. Every run must end with
// status 1 within 2 s of the server's end, and standard error must hold one
// line of the program's own and nothing else (not Xlib's message, once or
// twice). Skipped without Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/common/wait.h"
#include "tests/common/x11_grab.h"
#include "tests/common/xvfb.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
const auto kExitLimit = std::chrono::seconds(2);

std::string basename(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            text.append(buffer, n);
        }
        std::fclose(f);
    }
    return text;
}

// Starts a program with standard input from /dev/null, standard output
// to `out` and standard error to `err`; in a process group of its own
// when `group` is set. -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& argv, const char* out, const char* err, bool group) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// --- one run ------------------------------------------------------------------

enum Phase { SHOWING, PLAYING, RESIZING };
const char* const phaseNames[] = {"showing", "in play", "resizing"};

struct Case {
    std::string path;
    std::vector<std::string> args;
    std::string window; // the window's name, a regular expression
    Phase phase;
    int signal;
};

// How many pixels differ between two grabs of the same size.
long differing(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h) {
        return static_cast<long>(a.w) * a.h;
    }
    long n = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    }
    return n;
}

bool anyLit(const Picture& p) {
    return std::any_of(p.rgb.begin(), p.rgb.end(), [](uint8_t c) { return c != 0; });
}

// Grabs the window until `done` holds, up to the deadline.
template <typename Done> bool waitForPicture(unsigned long window, Done done) {
    const auto until = Clock::now() + wait_Deadline();
    while (Clock::now() < until) {
        const Picture p = x11_Grab(window);
        if (!p.empty() && done(p)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Brings the program to the case's phase; what failed, or empty.
std::string reachPhase(const Case& c, const std::string& window, pid_t* resizer) {
    const unsigned long id = std::strtoul(window.c_str(), nullptr, 10);
    if (!waitForPicture(id, anyLit)) {
        return "the window showed nothing";
    }
    if (c.phase == PLAYING) {
        run("xdotool windowfocus --sync " + window);
        const Picture title = x11_Grab(id);
        run("xdotool key space");
        // The game's walls and status line: far more than the cursor's blink.
        if (!waitForPicture(id, [&](const Picture& p) {
                return differing(p, title) > static_cast<long>(p.w) * p.h / 100;
            })) {
            return "space started no game";
        }
    } else if (c.phase == RESIZING) {
        const std::string loop = "while :; do xdotool windowsize " + window +
                                 " 800 600; xdotool windowsize " + window + " 1000 750; done";
        *resizer = spawn({"sh", "-c", loop}, "/dev/null", "/dev/null", true);
        if (*resizer <= 0) {
            return "cannot start the resizes";
        }
        if (!waitForPicture(id, [](const Picture& p) { return p.w == 800 || p.w == 1000; })) {
            return "the window took no resize";
        }
    }
    return "";
}

// One run of a case: the line that says how it went; failures are
// reported through gtest.
void runCase(const Case& c, int n) {
    const std::string name = basename(c.path);
    const std::string what = name + " (run " + std::to_string(n) + ", " + phaseNames[c.phase] +
                             ", " + (c.signal == SIGKILL ? "SIGKILL" : "SIGTERM") + ")";
    SCOPED_TRACE(what);
    std::string failure;
    Xvfb server = xvfb_Start(&failure);
    ASSERT_GT(server.pid, 0) << failure;
    const std::string display = server.display;
    setenv("DISPLAY", display.c_str(), 1);

    char errPath[] = "/tmp/vuk-display-lost-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd >= 0) {
        close(fd);
    }
    std::vector<std::string> argv = {c.path};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const pid_t pid = spawn(argv, "/dev/null", errPath, false);
    pid_t resizer = -1;
    std::string window = pid > 0 ? wait_Window(pid, c.window, true, &failure) : "";
    std::string notReached =
        window.empty() ? "no window: " + failure : reachPhase(c, window, &resizer);

    const auto ended = Clock::now();
    xvfb_End(&server, c.signal);
    const int status = pid > 0 ? wait_Exit(pid, &failure) : -1;
    const auto took = Clock::now() - ended;
    if (resizer > 0) {
        kill(-resizer, SIGKILL);
        waitpid(resizer, nullptr, 0);
    }
    if (pid > 0 && status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    const std::string err = fileText(errPath);
    std::remove(errPath);

    const double seconds = std::chrono::duration<double>(took).count();
    std::printf("%-52s status %s after %.2f s\n", what.c_str(),
                status == -1 ? "none" : std::to_string(WEXITSTATUS(status)).c_str(), seconds);
    EXPECT_TRUE(notReached.empty()) << notReached;
    ASSERT_NE(status, -1) << failure;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
        << "wait status " << status << (WIFSIGNALED(status) ? ", a signal" : "");
    EXPECT_LE(took, kExitLimit) << "ended " << seconds << " s after the server";
    EXPECT_EQ(err, name + ": the display " + display + " went away\n");
}

class DisplayLost : public ::testing::Test {
  protected:
    void SetUp() override {
        if (run("command -v Xvfb").empty() || run("command -v xdotool").empty()) {
            GTEST_SKIP() << "Xvfb or xdotool is missing";
        }
        const char* display = std::getenv("DISPLAY");
        saved = display != nullptr ? display : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        if (saved.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", saved.c_str(), 1);
        }
    }
    std::string saved;
};

} // namespace

TEST_F(DisplayLost, TromblixEndsWithOneLineTwentyTimesInARow) {
    for (int i = 0; i < 20; ++i) {
        const Case c = {TROMBLIX,
                        {"--window"},
                        "^tromblix$",
                        static_cast<Phase>(i % 3),
                        i % 2 == 0 ? SIGKILL : SIGTERM};
        runCase(c, i + 1);
    }
}

TEST_F(DisplayLost, VukdemoAndTheExamplesEndWithOneLine) {
    std::vector<Case> cases = {
        {VUKDEMO, {}, "^ SDL Window$", SHOWING, SIGKILL},
        {VUKDEMO, {}, "^ SDL Window$", RESIZING, SIGTERM},
    };
#if defined(EXAMPLE_SDL)
    cases.push_back({EXAMPLE_SDL, {}, "^ SDL Window$", SHOWING, SIGTERM});
    cases.push_back({EXAMPLE_SDL, {}, "^ SDL Window$", RESIZING, SIGKILL});
    cases.push_back({EXAMPLE_DOS, {"--window"}, "^vuk_example_dos_linux$", SHOWING, SIGKILL});
    cases.push_back({EXAMPLE_DOS, {"--window"}, "^vuk_example_dos_linux$", RESIZING, SIGTERM});
#endif
    int n = 0;
    for (const Case& c : cases) {
        runCase(c, ++n);
    }
}
