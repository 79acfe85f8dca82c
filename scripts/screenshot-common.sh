# What the screenshot scripts share. Sourced from the repository's root, it
# installs what the pictures need and starts a virtual X display (Xvfb) of
# the calling script's own; then the functions type keys into a program's
# window once it has settled, and grab the window into a picture.
. scripts/deps.sh
vuk_install_packages screenshots
. scripts/xvfb.sh
. scripts/wait.sh
vuk_start_xvfb

# vuk_shot_type <pid> <window name pattern> [key...]
# Waits for the program's window, lets it settle for 2 s, gives it the
# keyboard focus and types the keys (xdotool's names) 0.3 s apart; prints the
# window's id. The window is looked up after the wait: the first window of a
# program may be replaced while it starts.
vuk_shot_type() {
    local pid=$1 name=$2 window key
    shift 2
    vuk_wait_window "$pid" "$name" >/dev/null || exit 1
    sleep 2
    window=$(vuk_wait_window "$pid" "$name") || exit 1
    xdotool windowfocus --sync "$window"
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
    sleep 1
    echo "$window"
}

# vuk_shot_grab <window> <output.png> <colours> [convert options...]
# The window as the X server shows it, with at most that many colours.
vuk_shot_grab() {
    local window=$1 out=$2 colours=$3 shot
    shift 3
    shot=$(mktemp --suffix=.ppm)
    import -window "$window" -depth 8 "ppm:$shot"
    convert "$shot" "$@" -depth 8 -colors "$colours" -strip "$out"
    rm -f "$shot"
    echo "wrote $out ($(identify -format '%w x %h' "$out"), $(stat -c %s "$out") bytes)"
}
