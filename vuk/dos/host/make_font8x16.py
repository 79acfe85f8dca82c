#!/usr/bin/env python3
"""Writes vuk/dos/host/font8x16.cpp, the 8 x 16 glyphs of the window.

Usage: make_font8x16.py [FONT_DIR [OUTPUT.cpp]]

The sources are the VGA16 console fonts of Debian's console-setup-linux
package, in FONT_DIR (default /usr/share/consolefonts): FullGreek-VGA16, and
Lat15-VGA16 for the four letters that it lacks. The VGA16 fonts of 256 glyphs
draw the double box lines with single ones and the triangles 30 and 31 as
arrows; FullGreek has the code page's own shapes, so it comes first. Each of
the 256 codes of the PC's character set is looked up through the code page's
Unicode value, as vuk/dos/host/cp437.cpp gives it, in the fonts' Unicode
tables. Code 0, which that map shows as a space, is the PC's blank glyph.
Codes 16 (right pointer) and 17 (left pointer), which no VGA16 font has, are
drawn here. The lower half block, 220, is made the rows that the upper one,
223, leaves blank: the fonts leave row 7 blank in both, and on the PC the two
halves fill the cell between them. A code that no source has stops the run,
and so does a glyph that serves two codes (the sign of a font that stands one
shape in for another), but for the blanks 0, 32 and 255.

The build does not run this script; the generated file is kept in the tree.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.dont_write_bytecode = True  # nothing is left beside the imported script
sys.path.insert(0, os.path.join(ROOT, "vuk", "grid", "font"))
from make_font8x8 import read_psf  # noqa: E402  (the PSF reader of the 8 x 8 font)

DEFAULT_FONT_DIR = "/usr/share/consolefonts"
SOURCES = ["FullGreek-VGA16.psf.gz", "Lat15-VGA16.psf.gz"]
DEFAULT_OUTPUT = os.path.join(HERE, "font8x16.cpp")
CODE_PAGE = os.path.join(ROOT, "vuk", "dos", "host", "cp437.cpp")
HEIGHT = 16
BLANKS = {0, 32, 255}

# The notice that the fonts' source, u_vga16.bdf, asks to be kept with any
# copy; console-setup's copyright file gives it as the terms of that font.
NOTICE = """\
Copyright (C) 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is fur-
nished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FIT-
NESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL THE
XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER
IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CON-
NECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.

Except as contained in this notice, the name of Dmitry Bolkhovityanov
shall not be used in advertising or otherwise to promote the sale, use
or other dealings in this Software without prior written authorization
from the Dmitry Bolkhovityanov."""


def pointer(right):
    """Code 16 (right) or 17 (left): a solid triangle in columns 0 to 6, its
    base the edge column from row 1 to row 11, its tip the middle row 6. A
    row d rows from the middle is 1 + 6 x (5 - d) / 5 columns across."""
    rows = [0] * HEIGHT
    for row in range(1, 12):
        width = 1 + 6 * (5 - abs(row - 6)) // 5
        left = (0xFF << (8 - width)) & 0xFF
        rows[row] = left if right else left >> (7 - width)
    return rows


DRAWN = {16: pointer(True), 17: pointer(False)}

# Codes drawn as the rows that another code leaves blank: the lower half
# block from the upper one.
COMPLEMENTS = {220: 223}


def code_points():
    """The Unicode value of each of the 256 codes, from the code-page map."""
    with open(CODE_PAGE) as f:
        text = f.read()
    body = re.search(r"codePoint\[256\]\s*=\s*\{(.*?)\};", text, re.S)
    if not body:
        sys.exit("%s: no codePoint table" % CODE_PAGE)
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body.group(1))]
    if len(values) != 256:
        sys.exit("%s: %d code points, not 256" % (CODE_PAGE, len(values)))
    return values


def read_sources(font_dir):
    fonts = []
    for name in SOURCES:
        path = os.path.join(font_dir, name)
        if not os.path.exists(path):
            sys.exit("%s: missing (Debian package console-setup-linux)" % path)
        height, glyphs, uni = read_psf(path)
        if height != HEIGHT:
            sys.exit("%s: glyphs are %d rows high, not %d" % (path, height, HEIGHT))
        if not uni:
            sys.exit("%s: the font has no Unicode table" % path)
        fonts.append((name, glyphs, uni))
    return fonts


def build(font_dir):
    fonts = read_sources(font_dir)
    table = []
    for code, point in enumerate(code_points()):
        if code == 0:
            rows = [0] * HEIGHT
        elif code in DRAWN:
            rows = DRAWN[code]
        else:
            found = [g[u[point]] for _, g, u in fonts if u.get(point, len(g)) < len(g)]
            if not found:
                sys.exit("no source has a glyph for code %d (U+%04X)" % (code, point))
            rows = list(found[0])
        table.append(rows)
    for code, other in COMPLEMENTS.items():
        rows = [~b & 0xFF for b in table[other]]
        if rows != table[code]:
            print("code %d: the rows that code %d leaves blank" % (code, other))
            table[code] = rows
    taken = {}
    for code, rows in enumerate(table):
        first = taken.setdefault(bytes(rows), code)
        if first != code and not {first, code} <= BLANKS:
            sys.exit("codes %d and %d have the same glyph" % (first, code))
    return table


def write(table, output):
    lines = [
        "// The window's glyphs: 8 x 16 for each of the 256 codes of the PC's",
        "// character set (code page 437). Generated by vuk/dos/host/make_font8x16.py",
        "// from %s, and %s for the codes that it" % tuple(SOURCES),
        "// lacks (Debian package console-setup-linux), through their Unicode tables",
        "// and the code page's map in vuk/dos/host/cp437.cpp; codes 16 and 17,",
        "// which those fonts lack, are drawn by the script, and code 220 (lower",
        "// half block) is the rows that 223 (upper half) leaves blank. Generated,",
        "// do not edit.",
        "//",
        "// console-setup's copyright file says its console fonts are public domain;",
        "// the fonts' source, u_vga16.bdf, carries this notice:",
        "//",
    ]
    lines += [("// " + line).rstrip() for line in NOTICE.split("\n")]
    lines += [
        '#include "vuk/dos/host/font8x16.h"',
        "",
        "// Glyph g, row r at byte g x 16 + r; bit 7 is the leftmost pixel.",
        "// clang-format off",
        "const uint8_t font8x16[256 * FONT8X16_HEIGHT] = {",
    ]
    for code, rows in enumerate(table):
        name = " '%s'" % chr(code) if 33 <= code <= 126 else ""
        lines.append("    // %d%s" % (code, name))
        lines.append("    %s," % ", ".join("0x%02X" % b for b in rows))
    lines += ["};", "// clang-format on", ""]
    with open(output, "w") as f:
        f.write("\n".join(lines))


def main():
    font_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT_DIR
    output = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUTPUT
    write(build(font_dir), os.path.normpath(output))


if __name__ == "__main__":
    main()
