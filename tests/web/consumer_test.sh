#!/usr/bin/env bash
# Builds the web consumer project against VUK's web build under emcmake,
# once from an install of the web tree (find_package) and once through
# add_subdirectory, and runs each page in headless Chromium: the web build's
# page, and its page in one file, must print its greeting read back from
# the cells and end with status 7, the DOS program's page must find its
# greeting in the cells and end with status 9. The configure step says once
# that vuk_add_dos_program makes only the page, and a desktop build against
# the web install is refused with a line that names both installs. The
# install holds the copyright file.
#   consumer_test.sh <web tree> <work dir>
set -euo pipefail
tree=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
cmake --install "$tree" --prefix "$work/prefix" >/dev/null
# The install carries the copyright file of the libraries' glyph tables.
copyright=$work/prefix/share/doc/vuk/copyright
grep -qx 'Files: vuk/dos/host/font8x16.cpp' "$copyright" 2>/dev/null ||
    { echo "FAIL: $copyright: missing, or without the 8 x 16 glyphs"; exit 1; }
# A NODE_PATH in the configure step's environment alone: the build step
# must still find emscripten's node modules.
NODE_PATH=/usr/share/nodejs emcmake cmake -S "$here/consumer" -B "$work/installed" \
    "-Dvuk_DIR=$work/prefix/lib/cmake/vuk" >"$work/configure.txt"
# vuk_add_dos_program says once that it makes the page only.
told=$(grep -c "vuk_add_dos_program: under emcmake only the page (WEB_PAGE) is made" \
    "$work/configure.txt" || true)
[ "$told" = 1 ] || { echo "FAIL: the page-only note shown $told times"; exit 1; }
# The web install refuses a desktop build, and says which install it is.
if cmake -S "$here/consumer" -B "$work/desktop" "-Dvuk_DIR=$work/prefix/lib/cmake/vuk" \
    >"$work/desktop.txt" 2>&1; then
    echo "FAIL: a desktop build took the web install"
    exit 1
fi
tr '\n' ' ' <"$work/desktop.txt" | tr -s ' ' |
    grep -Eq "version: 0\.[0-9]+\.[0-9]+, VUK's web install: a desktop build needs VUK's desktop install" ||
    { echo "FAIL: the desktop build against the web install says:"; cat "$work/desktop.txt"; exit 1; }
echo "the web install refuses a desktop build, naming both installs"
emcmake cmake -S "$here/consumer" -B "$work/subdirectory" "-DVUK_SOURCE_DIR=$source_dir" >/dev/null
for way in installed subdirectory; do
    env -u NODE_PATH cmake --build "$work/$way" -j 4 >/dev/null
    /usr/bin/python3 "$here/test_web.py" ends "$work/$way" hello_web/index.html 7 \
        '^cells: HELLO FROM THE WEB$'
    /usr/bin/python3 "$here/test_web.py" ends "$work/$way" hello_web.html 7 \
        '^cells: HELLO FROM THE WEB$'
    echo "hello_web and hello_web.html, VUK $way: ok"
    /usr/bin/python3 "$here/test_web.py" ends "$work/$way" hello_dos/index.html 9 -
    echo "hello_dos, VUK $way: ok"
done
