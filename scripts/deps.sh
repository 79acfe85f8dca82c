# Debian packages the project needs, in one place, and the installer that the
# README's commands share. Source this file; call vuk_install_packages with
# the names of the groups that are needed.

# Building the SDL2 build and vukdemo alone (scripts/run-demo.sh).
VUK_PACKAGES_DEMO="cmake make g++ libsdl2-dev"
# Building the library, both programs and the tests.
VUK_PACKAGES_BUILD="cmake make g++ g++-multilib libsdl2-dev libncurses-dev libunicorn-dev googletest libgtest-dev libxtst-dev"
# Running the tests: a virtual X display with input, window properties and
# screenshots, tmux and a terminal emulator library (python3-pyte) for the
# terminal front end, and the checks of the launcher entries, the manual pages
# and the Debian packages; the console fonts and python3 with which the
# glyph tables are made again and compared with the tree's.
VUK_PACKAGES_TEST="xvfb xdotool x11-apps x11-utils imagemagick tmux python3-pyte pkgconf desktop-file-utils man-db lintian console-setup-linux python3"
# Making the Debian packages (scripts/package-deb.sh): dpkg-shlibdeps for the
# programs' dependencies, and file, with which CPack finds the programs.
VUK_PACKAGES_PACKAGE="dpkg-dev file"
# The web build (emscripten) and serving its pages (scripts/run-web.sh).
VUK_PACKAGES_WEBPAGE="cmake make emscripten python3"
# The web build's tests in a real browser, driven over its DevTools
# protocol from the system's python3.
VUK_PACKAGES_WEB="$VUK_PACKAGES_WEBPAGE chromium python3-websockets"
# The same tests' main cases in two more engines: Firefox, driven headless
# over WebDriver BiDi, and WebKitGTK's MiniBrowser under Xvfb, over W3C
# WebDriver.
VUK_PACKAGES_ENGINES="$VUK_PACKAGES_WEB firefox-esr webkit2gtk-driver xvfb"
# Running the DOS program for real.
VUK_PACKAGES_DOSBOX="dosbox"
# Making the README's pictures (scripts/screenshot-*.sh).
VUK_PACKAGES_SCREENSHOTS="xvfb xdotool imagemagick xterm dosbox"

vuk_install_packages() {
    local wanted="" group var missing="" pkg
    for group in "$@"; do
        var="VUK_PACKAGES_${group^^}"
        wanted="$wanted ${!var}"
    done
    for pkg in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $pkg"
        fi
    done
    [ -z "$missing" ] && return 0
    # Said once: what is installed, or, without root or sudo, what is missing.
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "error: these Debian packages are missing:$missing" >&2
            echo "install them as root: apt-get install$missing" >&2
            exit 1
        fi
    fi
    echo "Installing Debian packages:$missing"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}
