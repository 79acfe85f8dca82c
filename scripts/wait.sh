# Waits that hold on a loaded machine, for the tests and scripts: for a
# program's window on the X display, or for a process to end. Source this
# file. Each wait returns as soon as what it awaits is there, and gives up
# at a deadline: VUK_WAIT_SECONDS, 30 s when unset. A wait that gives up
# says on standard error what it waited for, for how long, and the last
# error, and returns 1: it never ends the calling script by itself, even
# under set -e.

# The current time in milliseconds.
vuk_wait_now() { echo $(($(date +%s%N) / 1000000)); }

# The seconds since a time from vuk_wait_now, to a tenth.
vuk_wait_took() { awk -v ms=$(($(vuk_wait_now) - $1)) 'BEGIN { printf "%.1f", ms / 1000 }'; }

# vuk_wait_over <start>: true once the deadline, counted from a time that
# vuk_wait_now gave, has passed.
vuk_wait_over() { [ $(($(vuk_wait_now) - $1)) -ge $((${VUK_WAIT_SECONDS:-30} * 1000)) ]; }

# vuk_wait_until <what> <command...>
# Runs the command until it succeeds; on giving up, the last line that it
# wrote to standard error is the last error.
vuk_wait_until() {
    local what=$1 start errfile error
    shift
    start=$(vuk_wait_now)
    errfile=$(mktemp)
    until "$@" 2>"$errfile"; do
        if vuk_wait_over "$start"; then
            error=$(tail -1 "$errfile")
            rm -f "$errfile"
            echo "error: waited $(vuk_wait_took "$start") s (deadline ${VUK_WAIT_SECONDS:-30} s) for $what; last error: ${error:-none, the check kept failing}" >&2
            return 1
        fi
        sleep 0.05
    done
    rm -f "$errfile"
}

# vuk_wait_window <pid> <name regex> [xdotool search option...]
# Prints the id of the newest window of the process whose name matches
# (options such as --onlyvisible narrow the search). The window is looked up
# afresh on each try: the first window of a program may be replaced while it
# starts. Gives up early when the process has ended.
vuk_wait_window() {
    local pid=$1 name=$2
    shift 2
    local seconds=${VUK_WAIT_SECONDS:-30} start found error errfile
    start=$(vuk_wait_now)
    errfile=$(mktemp)
    while :; do
        found=$(xdotool search "$@" --all --pid "$pid" --name "$name" 2>"$errfile" | tail -1) || true
        if [ -n "$found" ]; then
            rm -f "$errfile"
            echo "$found"
            return 0
        fi
        error=$(tail -1 "$errfile")
        if ! kill -0 "$pid" 2>/dev/null; then
            error="the process ended${error:+; xdotool: $error}"
            break
        fi
        vuk_wait_over "$start" && break
        sleep 0.05
    done
    rm -f "$errfile"
    echo "error: waited $(vuk_wait_took "$start") s (deadline ${seconds} s) for a window named /$name/ of process $pid; last error: ${error:-none, no such window yet}" >&2
    return 1
}

# vuk_wait_exit <pid> [what it is]
# Waits for the process to end; a child's status is then taken with wait.
vuk_wait_exit() {
    local pid=$1 what=${2:-process $1}
    local seconds=${VUK_WAIT_SECONDS:-30} start
    start=$(vuk_wait_now)
    while kill -0 "$pid" 2>/dev/null; do
        if vuk_wait_over "$start"; then
            echo "error: waited $(vuk_wait_took "$start") s (deadline ${seconds} s) for $what (process $pid) to end; it still runs: $(ps -o stat=,args= -p "$pid" 2>/dev/null)" >&2
            return 1
        fi
        sleep 0.05
    done
    return 0
}
