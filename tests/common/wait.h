// Waits that hold on a loaded machine, for the tests that run programs: for
// a program's window on the X display, or for a child process to end. Each
// returns as soon as what it awaits is there, and gives up at a deadline:
// VUK_WAIT_SECONDS, 30 s when unset. A wait that gives up says in `failure`
// what it waited for, for how long, and the last error.
#ifndef VUK_TESTS_COMMON_WAIT_H
#define VUK_TESTS_COMMON_WAIT_H

#include <chrono>
#include <string>

#include <sys/types.h>

// The deadline of a wait.
std::chrono::milliseconds wait_Deadline();

// The id of the newest window of process `pid` whose name matches the
// regular expression (as xdotool matches it), looked up afresh on each try:
// a program's first window may be replaced while it starts. Empty when none
// showed by the deadline or the process ended first; `failure` says which.
std::string wait_Window(pid_t pid, const std::string& name, bool onlyVisible, std::string* failure);

// Waits for the child process to end, up to `limit`: its wait status, with
// the child reaped; -1 while it still runs, and `failure` says so. A limit
// shorter than the deadline serves the checks that a program keeps running.
int wait_Exit(pid_t pid, std::string* failure, std::chrono::milliseconds limit = wait_Deadline());

#endif
