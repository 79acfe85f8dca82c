#!/usr/bin/env bash
# The glyph tables kept in the tree are what their generators write from
# the fonts of Debian's console-setup-linux, byte for byte; and the 8 x 16
# generator stops, naming the codes, when its first font draws two codes
# alike (as the fonts of 256 glyphs do with the triangles and the arrows).
#
#   regenerate_test.sh <work folder>
set -uo pipefail
work=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
fonts=${VUK_CONSOLE_FONTS:-/usr/share/consolefonts}
for font in Lat2-VGA8 FullGreek-VGA16 Lat15-VGA16; do
    if [ ! -e "$fonts/$font.psf.gz" ]; then
        echo "skipped: $fonts/$font.psf.gz missing (install console-setup-linux)"
        exit 77
    fi
done
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# generator, its font argument, the table in the tree
while read -r generator source table; do
    out=$work/$(basename "$table")
    if ! python3 "$root/$generator" "$source" "$out" >"$work/log" 2>&1; then
        fail "$generator: $(cat "$work/log")"
    elif ! diff -u "$root/$table" "$out" >"$work/diff"; then
        fail "$table differs from what $generator writes:"$'\n'"$(head -40 "$work/diff")"
    else
        echo "$table: as $generator writes it"
    fi
done <<LIST
vuk/grid/font/make_font8x8.py $fonts/Lat2-VGA8.psf.gz vuk/grid/font8x8.cpp
vuk/dos/host/make_font8x16.py $fonts vuk/dos/host/font8x16.cpp
LIST

# The fonts in the other order: Lat15-VGA16, of 256 glyphs, draws the
# triangles 30 and 31 as the arrows 24 and 25.
mkdir -p "$work/small"
cp "$fonts/Lat15-VGA16.psf.gz" "$work/small/FullGreek-VGA16.psf.gz"
cp "$fonts/FullGreek-VGA16.psf.gz" "$work/small/Lat15-VGA16.psf.gz"
if python3 "$root/vuk/dos/host/make_font8x16.py" "$work/small" "$work/small.cpp" >"$work/log" 2>&1; then
    fail "make_font8x16.py took a font that draws 30 as 24"
elif ! grep -q "codes 24 and 30 have the same glyph" "$work/log"; then
    fail "make_font8x16.py on a font that draws 30 as 24: $(cat "$work/log")"
fi
# A source missing.
if python3 "$root/vuk/dos/host/make_font8x16.py" "$work/none" "$work/none.cpp" >"$work/log" 2>&1 ||
    ! grep -q "FullGreek-VGA16.psf.gz: missing (Debian package console-setup-linux)" "$work/log"; then
    fail "make_font8x16.py without its fonts: $(cat "$work/log")"
fi
[ -e "$work/small.cpp" ] && fail "make_font8x16.py wrote a table from a refused font"
[ "$failures" = 0 ] || exit 1
echo "the generators: as the tables in the tree"
