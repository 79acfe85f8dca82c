# Starts a virtual X display for the tests (source this file). Exports
# DISPLAY and stops the server when the calling script exits.
vuk_start_xvfb() {
    local n=99
    while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
        n=$((n + 1))
    done
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    VUK_XVFB_PID=$!
    trap 'kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    local i
    for i in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${n}" ] && return 0
        sleep 0.1
    done
    echo "error: Xvfb did not start on :$n" >&2
    exit 1
}
