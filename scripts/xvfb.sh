# Starts a virtual X display for the tests (source this file). Exports
# DISPLAY and stops the server when the calling script exits.
#
# Two scripts that start at the same moment may pick the same free display
# number; only one server gets it, and the other ends at once. The display
# is taken as ours only once its lock file names our server, and another
# number is tried otherwise: a script never uses (and later loses) a server
# that another script started.
#
# The server runs with -noreset: without it, Xvfb resets whenever its last
# client leaves, and a program that connects in that moment (just after a
# test's short-lived xdotool, say) loses its connection at once.
vuk_start_xvfb() {
    local n=99 i try
    for try in $(seq 10); do
        while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
            n=$((n + 1))
        done
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        VUK_XVFB_PID=$!
        trap 'kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
        for i in $(seq 50); do
            kill -0 "$VUK_XVFB_PID" 2>/dev/null || break
            if [ -e "/tmp/.X11-unix/X${n}" ] &&
                [ "$(tr -d ' ' <"/tmp/.X${n}-lock" 2>/dev/null)" = "$VUK_XVFB_PID" ]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$VUK_XVFB_PID" 2>/dev/null || true
        n=$((n + 1))
    done
    echo "error: Xvfb did not start (tried 10 display numbers up to :$((n - 1)))" >&2
    exit 1
}
