# Starts a virtual X display for the tests (source this file). Exports
# DISPLAY and stops the server when the calling script exits. The server
# picks a free display number itself and says which (-displayfd), so that
# scripts started at the same moment never share or take over a display.
vuk_start_xvfb() {
    local numberfile i n=""
    numberfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
    VUK_XVFB_PID=$!
    trap 'kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
    for i in $(seq 300); do
        n=$(head -1 "$numberfile")
        [ -n "$n" ] && break
        if ! kill -0 "$VUK_XVFB_PID" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    rm -f "$numberfile"
    if [ -z "$n" ]; then
        echo "error: Xvfb did not start (waited $((i / 10)) s)" >&2
        exit 1
    fi
    export DISPLAY=":$n"
}
