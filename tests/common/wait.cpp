/*
 * Waits for other processes by polling them against a steady clock, which changes to the system
 * time do not disturb. The window wait runs xdotool in a shell on each try and picks the id out of
 * its output; the exit wait asks waitpid without blocking. A child that ends during the window
 * wait is left unreaped, so the exit wait can still collect its status afterwards.
 */
#include "tests/common/wait.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// What a command wrote to standard output, and the last line of its
// standard error.
struct Ran {
    std::string out, lastError;
};

// popen passes on only standard output, so standard error goes through a temporary file that is
// removed before the return. The command's exit status is not used: callers judge by the output.
Ran runCommand(const std::string& command) {
    Ran r;
    char errPath[] = "/tmp/vuk-wait-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd >= 0) {
        // Only the file's name is needed, since the shell opens it again by path.
        close(fd);
    }
    if (FILE* pipe = popen((command + " 2>" + errPath).c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            r.out.append(buffer, n);
        }
        pclose(pipe);
    }
    if (FILE* err = std::fopen(errPath, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, err) != nullptr) {
            // Each line replaces the one before, so the last one read remains.
            r.lastError = line;
        }
        std::fclose(err);
    }
    std::remove(errPath);
    while (!r.lastError.empty() && r.lastError.back() == '\n') {
        r.lastError.pop_back();
    }
    return r;
}

std::string seconds(Clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s",
                  std::chrono::duration_cast<std::chrono::milliseconds>(d).count() / 1000.0);
    return text;
}

} // namespace

std::chrono::milliseconds wait_Deadline() {
    const char* text = std::getenv("VUK_WAIT_SECONDS");
    // strtol gives 0 for text that is no number, so such a value falls back to 30 s just as 0, a
    // negative or an unset one does.
    const long s = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(s > 0 ? s : 30);
}

std::string wait_Window(pid_t pid, const std::string& name, bool onlyVisible,
                        std::string* failure) {
    const auto start = Clock::now();
    const std::string command = std::string("xdotool search ") +
                                (onlyVisible ? "--onlyvisible " : "") + "--all --pid " +
                                std::to_string(pid) + " --name '" + name + "'";
    std::string error;
    for (;;) {
        const Ran r = runCommand(command);
        // The newest window is listed last.
        const size_t end = r.out.find_last_not_of('\n');
        if (end != std::string::npos) {
            // For "123\n456\n" the last id ends at index 6 and the newline before it is at 3, so
            // the result is the 3 characters from index 4, "456". A single id has no newline
            // before it and starts at 0.
            const size_t newline = r.out.find_last_of('\n', end);
            const size_t begin = newline == std::string::npos ? 0 : newline + 1;
            return r.out.substr(begin, end + 1 - begin);
        }
        error = r.lastError;
        // A child that ended stays unreaped (WNOWAIT), for its caller's wait.
        siginfo_t info{};
        // waitid fails for a process that is not a child of this one; kill with signal 0 then
        // tells whether it exists. For a child that still runs waitid succeeds and leaves si_pid
        // at 0, hence the comparison with pid.
        const bool child =
            waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
        if ((child && info.si_pid == pid) || (!child && kill(pid, 0) != 0)) {
            error = "the process ended" + (error.empty() ? "" : "; xdotool: " + error);
            break;
        }
        // Checked after a try, so at least one search is made however short the deadline.
        if (Clock::now() - start >= wait_Deadline()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (failure != nullptr) {
        *failure = "waited " + seconds(Clock::now() - start) + " (deadline " +
                   seconds(wait_Deadline()) + ") for a window named /" + name + "/ of process " +
                   std::to_string(pid) +
                   "; last error: " + (error.empty() ? "none, no such window yet" : error);
    }
    return "";
}

int wait_Exit(pid_t pid, std::string* failure, std::chrono::milliseconds limit) {
    const auto start = Clock::now();
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) {
            // This is the raw wait status, to be taken apart with WIFEXITED and its like, not the
            // exit code.
            return status;
        }
        // Reached when pid is not a child or was already reaped. Waiting longer cannot help, so it
        // returns at once.
        if (got < 0) {
            if (failure != nullptr) {
                *failure = "process " + std::to_string(pid) +
                           " cannot be waited for: " + std::strerror(errno);
            }
            return -1;
        }
        if (Clock::now() - start >= limit) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (failure != nullptr) {
        *failure = "waited " + seconds(Clock::now() - start) + " for process " +
                   std::to_string(pid) + " to end; it still runs";
    }
    return -1;
}
