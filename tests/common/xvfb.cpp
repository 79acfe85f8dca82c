/*
 * Runs an Xvfb as a child process and learns its display number over a pipe. xvfb_Start spawns the
 * server with the pipe's write end, and readNumber waits at the read end for a whole line, which
 * becomes the display name. xvfb_End uses the pid and the name from that same struct to end the
 * child and find its files in /tmp.
 */
#include "tests/common/xvfb.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/common/wait.h"

extern char** environ;

static std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[64];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            text.append(buffer, n);
        }
        std::fclose(f);
    }
    return text;
}

// The server writes its display number and a newline on the pipe once it
// takes connections.
static std::string readNumber(int fd) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + wait_Deadline();
    // The number may come in pieces, so only a newline completes it: "12" and a newline give "12",
    // while "12" alone gives an empty string. Polling in steps of 100 ms lets the loop check the
    // deadline while the pipe is silent.
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buffer[32];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                break; // the server ended without a number
            }
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    return text.find('\n') == std::string::npos ? "" : text.substr(0, text.find('\n'));
}

Xvfb xvfb_Start(std::string* failure) {
    Xvfb server;
    int fds[2];
    if (pipe(fds) != 0) {
        *failure = std::string("pipe: ") + std::strerror(errno);
        return server;
    }
    // The read end closes on exec; the server inherits the write end under the number that its
    // arguments name.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    // -noreset: the server would otherwise reset when its last client
    // leaves, and drop a program's connection made in that moment.
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",  "0",
                          "1920x1080x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&server.pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, read returns 0 once the server has ended, instead of waiting
    // for the deadline.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        *failure = std::string("cannot start Xvfb: ") + std::strerror(spawned);
        server.pid = -1;
        return server;
    }
    const std::string number = readNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        *failure = "Xvfb gave no display number within the deadline";
        kill(server.pid, SIGKILL);
        waitpid(server.pid, nullptr, 0);
        server.pid = -1;
        return server;
    }
    server.display = ":" + number;
    return server;
}

void xvfb_End(Xvfb* server, int signal) {
    if (server->pid <= 0) {
        return;
    }
    kill(server->pid, signal);
    waitpid(server->pid, nullptr, 0);
    const std::string number = server->display.substr(1);
    const std::string lock = "/tmp/.X" + number + "-lock";
    // A missing lock reads as empty text, which atoi turns into 0, and that never matches a pid
    // above 0. The server is reaped before this check, so files that it removes itself are already
    // gone.
    if (std::atoi(fileText(lock).c_str()) == server->pid) {
        std::remove(lock.c_str());
        std::remove(("/tmp/.X11-unix/X" + number).c_str());
    }
    // Makes a second call return at once.
    server->pid = -1;
}
