// The real vukdemo on the X display that the test script starts (Xvfb): its
// window shows the plasma, space and Esc from xdotool reach it, and it exits
// with status 0. Skipped without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/wait.h"
#include "tests/common/x11_grab.h"
#include "tests/common/x11_input.h"

extern char** environ;

namespace {

const std::set<Rgb> kPlasmaColours = {{255, 0, 0}, {255, 0, 255}, {255, 255, 255}, {0, 255, 255},
                                      {0, 0, 255}, {0, 255, 0},   {255, 255, 0}};

std::string output(const std::string& command) {
    std::string text;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) {
        return text;
    }
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) {
        text += buf;
    }
    pclose(p);
    return text;
}

#if defined(__SANITIZE_ADDRESS__)
// Sets a variable in an environment, in place of any value it had.
void setIn(std::vector<std::string>& env, const std::string& name, const std::string& value) {
    for (std::string& entry : env) {
        if (entry.rfind(name + "=", 0) == 0) {
            entry = name + "=" + value;
            return;
        }
    }
    env.push_back(name + "=" + value);
}

// The path of a library that this process has loaded, by part of its name.
std::string loadedLibrary(const char* name) {
    std::pair<const char*, std::string> search = {name, ""};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<std::pair<const char*, std::string>*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->first) != nullptr) {
                s->second = info->dlpi_name;
                return 1;
            }
            return 0;
        },
        &search);
    return search.second;
}
#endif

// The environment the program runs in: this test's own. Under the leak
// checker, any leak fails the run but those of the system libraries that
// the suppressions name. SDL and the GL driver unload their libraries at
// shut-down, so the program is made to keep every library mapped until it
// exits: memory that a library still points to then counts as in use, and
// what a library does leak is named by its file, as the suppressions need.
std::vector<std::string> programEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
#if defined(__SANITIZE_ADDRESS__)
    // This runtime can take a dynamic TLS block (malloc'd memory, which the
    // checker scans anyway) for one with a header from an older C library,
    // and crash the checker at exit on the bogus range it reads from it.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    setIn(env, "LSAN_OPTIONS",
          std::string(lsan != nullptr ? lsan : "") + ":suppressions=" VUK_LSAN_SUPPRESSIONS
                                                     ":intercept_tls_get_addr=0");
    // The sanitizer's runtime has to come before every other library.
    setIn(env, "LD_PRELOAD", loadedLibrary("libasan.so") + " " KEEP_LIBRARIES_LOADED);
#endif
    return env;
}

// What a screenshot shows of the grid, at the glyph size that the window's
// size gives.
struct Look {
    bool rowZeroBlank = true;
    bool outsideClear = true;
    bool onlyPalette = true;
    int rowsWithInk = 0;
    std::set<Rgb> colours;
};

Look look(const Picture& pic, int glyph) {
    Look l;
    const int gridW = 128 * glyph, gridH = 64 * glyph;
    std::vector<bool> inked(64, false);
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const Rgb c = pic.at(x, y);
            if (x >= gridW || y >= gridH) {
                l.outsideClear = l.outsideClear && c == kClear;
            } else if (y < glyph) {
                l.rowZeroBlank = l.rowZeroBlank && c == kClear;
            } else if (!(c == kClear)) {
                l.onlyPalette = l.onlyPalette && kPlasmaColours.count(c) != 0;
                l.colours.insert(c);
                inked[y / glyph] = true;
            }
        }
    }
    for (bool b : inked) {
        l.rowsWithInk += b;
    }
    return l;
}

class DemoX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no X display";
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::vector<std::string> env = programEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : env) {
            envp.push_back(&entry[0]);
        }
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(VUKDEMO_PATH), nullptr};
        // The program's standard error goes to a file that a failure shows.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        ASSERT_EQ(posix_spawn(&pid, VUKDEMO_PATH, &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::remove(errPath.c_str());
        x11_RestoreInput();
    }

    // What the program wrote to standard error so far.
    std::string programErrors() { return output("cat " + errPath); }

    const std::string errPath = "vukdemo-x11-" + std::to_string(getpid()) + ".err";

    // Waits for the program to end, up to the deadline or the given time;
    // its wait status, or -1 while it still runs.
    int waitForExit(std::chrono::milliseconds limit = wait_Deadline()) {
        const int status = wait_Exit(pid, &failure, limit);
        if (status != -1) {
            pid = 0;
        }
        return status;
    }

    // The program's window as the X server has it now (the newest one of the
    // program with the window's title); looked up again before each use,
    // since on a loaded machine the server has refused an id found earlier.
    std::string findWindow() { return wait_Window(pid, "^ SDL Window$", false, &failure); }

    // What the last wait that gave up waited for.
    std::string failure;

    // Focuses the window and sends it a key; true when xdotool reports
    // success.
    static bool sendKey(const std::string& window, const std::string& key) {
        return std::system(("xdotool windowfocus " + window + " key --window " + window + " " +
                            key + " 2>/dev/null")
                               .c_str()) == 0;
    }

    pid_t pid = 0;
};

} // namespace

TEST_F(DemoX11, ShowsThePlasmaAndEndsOnEscWithStatusZero) {
    // The window that shows the plasma, looked up afresh until it does: SDL
    // replaces the first window that it opens when the renderer is made,
    // and the first frames can take a moment to reach the server.
    std::string id;
    Picture pic;
    Look l;
    int glyph = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < wait_Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        id = findWindow();
        if (id.empty()) {
            break;
        }
        pic = x11_Grab(std::stoul(id));
        if (pic.empty()) {
            continue;
        }
        const int scale = std::min(pic.w * 25 / 256, pic.h * 25 / 128);
        glyph = 8 * scale / 100;
        l = look(pic, glyph);
        if (l.rowsWithInk == 63 && l.colours.size() == 7) {
            break;
        }
    }
    ASSERT_FALSE(id.empty()) << failure;
    ASSERT_FALSE(pic.empty()) << "no screenshot";
    // Xvfb's 1920 x 1080 desktop: a 1910 x 1020 window of 14-pixel glyphs.
    EXPECT_EQ(pic.w, 1910);
    EXPECT_EQ(pic.h, 1020);
    EXPECT_EQ(glyph, 14);
    EXPECT_EQ(l.rowsWithInk, 63) << "rows 1 to 63 carry the plasma";
    EXPECT_EQ(l.colours, kPlasmaColours);
    EXPECT_TRUE(l.onlyPalette);
    EXPECT_TRUE(l.rowZeroBlank) << "no report before ten seconds";
    EXPECT_TRUE(l.outsideClear);

    // The window that shows the plasma is the program's last.
    ASSERT_TRUE(sendKey(id, "space"));
    EXPECT_EQ(waitForExit(std::chrono::milliseconds(500)), -1) << "space does not end the program";
    // Esc counts by its effect: the program may close its window while
    // xdotool is still talking to it, which xdotool reports as a failure.
    sendKey(id, "Escape");
    const int status = waitForExit();
    ASSERT_NE(status, -1) << failure << ", after Esc; its standard error: " << programErrors();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "its standard error: " << programErrors();
}

// The close button ends the program as Esc does, with status 0; the window
// keeps its title.
TEST_F(DemoX11, EndsWithStatusZeroWhenItsWindowIsClosed) {
    const std::string id = findWindow();
    ASSERT_FALSE(id.empty()) << failure;
    ASSERT_TRUE(x11_RequestClose(std::stoul(id)));
    const int status = waitForExit();
    ASSERT_NE(status, -1) << failure
                          << ", after the close request; its standard error: " << programErrors();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "its standard error: " << programErrors();
}
