#!/usr/bin/env bash
# The icon that each program gives its window is the installed icon: the
# 256-pixel _NET_WM_ICON of the window of `tromblix --window` and of
# `vukdemo`, read off the X display, against the PNG that vuk_make_icons
# drew; and the PNG of every size has that size. Skipped (77) without an X
# display.
#
#   window_icon_test.sh <tromblix> <vukdemo> <icon folder (…/hicolor)>
set -uo pipefail
tromblix=$1 vukdemo=$2 icons=$3
. "$(dirname "$0")/../../scripts/wait.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: the window icons are not checked"
    exit 77
fi
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for size in 16 32 48 64 128 256; do
    for name in tromblix vukdemo; do
        got=$(identify -format '%wx%h' "$icons/${size}x$size/apps/$name.png" 2>&1)
        [ "$got" = "${size}x$size" ] || fail "$name.png at $size: $got"
    done
done

# read_icon <window> <file>: the window's _NET_WM_ICON into the file, its
# width and height and then one RRGGBB line a pixel; true once it is there
# at 256 x 256. -len: more bytes than the property holds.
read_icon() {
    xprop -len 4000000 -id "$1" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
        sed -n 's/^_NET_WM_ICON=//p' | tr ',' '\n' |
        awk 'NR <= 2 { printf "%d\n", $1; next }
             { v = $1 % 16777216; printf "%02X%02X%02X\n", int(v / 65536), int(v / 256) % 256, v % 256 }' \
            >"$2"
    [ "$(head -2 "$2" | tr '\n' ' ')" = "256 256 " ] && [ "$(wc -l <"$2")" = $((2 + 256 * 256)) ]
}

# window_icon <file>: read_icon on the program's newest visible window,
# looked up afresh on each try: SDL replaces vukdemo's first window when the
# renderer is made.
window_icon() {
    window=$(xdotool search --onlyvisible --all --pid "$pid" --name "$title" 2>/dev/null | tail -1)
    [ -n "$window" ] && read_icon "$window" "$1"
}

# program # window name # arguments
cases=(
    "$tromblix#^tromblix\$#--window"
    "$vukdemo#SDL Window#"
)
for entry in "${cases[@]}"; do
    IFS='#' read -r program title args <<<"$entry"
    name=$(basename "$program")
    # shellcheck disable=SC2086
    SDL_AUDIODRIVER=dummy "$program" $args </dev/null >"$work/$name.out" 2>&1 &
    pid=$!
    if ! window=$(vuk_wait_window "$pid" "$title" --onlyvisible); then
        fail "$name: no window; its output: $(head -3 "$work/$name.out")"
        continue
    fi
    # The program sets the icon just after its window appears.
    if ! vuk_wait_until "the icon of $name's window" window_icon "$work/$name.window"; then
        fail "$name: its window has no icon of 256 x 256"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
    # The PNG's pixels, in the same form.
    { echo 256; echo 256
      convert "$icons/256x256/apps/$name.png" -depth 8 txt:- |
          sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'; } >"$work/$name.png.txt"
    if ! cmp -s "$work/$name.window" "$work/$name.png.txt"; then
        fail "$name: the window's icon is not $name.png at 256: $(head -2 "$work/$name.window" | tr '\n' ' ')" \
            "$(diff "$work/$name.window" "$work/$name.png.txt" | head -4 | tr '\n' ' ')"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "window icons: both as installed at 256 px; every size present"
