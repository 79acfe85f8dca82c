#!/usr/bin/python3
"""The terminal front end's bytes for a table of terminal types, decoded by a
terminal emulator (pyte) that follows each type's own rules: for every
type, every sequence sent must be one of its entry's capabilities, the
decoded screen must show the program's characters or their stated
substitutes in the program's colours as the terminal has them (on an
8-colour terminal bold makes a dark foreground bright, as on the Linux
console), and the exit must leave the terminal's own screen or a clean
screen. Each type runs in a UTF-8 locale and with LC_ALL=C.

    terminal_types_test.py <screen_bytes>
"""

import copy
import curses
import os
import re
import subprocess
import sys
import tty

import pyte
from pyte import modes

TYPES = ["xterm-256color", "xterm", "screen", "tmux-256color", "linux", "vt100", "vt220", "ansi"]
COLUMNS, ROWS = 40, 25
ANSI = [0, 4, 2, 6, 1, 5, 3, 7]  # the PC's order to the terminal's, and back

# The glyphs of codes 1 to 31 and 127 (the others are Python's cp437).
LOW = ("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼")
# What a line-drawing set shows for a glyph it has only something near to:
# single lines for double ones, one shade for all three.
NEAR = str.maketrans("═║╔╗╚╝╠╣╩╦╬╒╓╕╖╘╙╛╜╞╟╡╢╧╨╤╥╪╫♦•∙░▓►◄▲▼",
                     "─│┌┐└┘├┤┴┬┼┌┌┐┐└└┘┘├├┤┤┴┴┬┬┼┼◆··▒▒→←↑↓")
# The small square that ansi's entry gives as its bullet.
SQUARE = {7: "■", 249: "■"}
# Glyphs whose look-alike without UTF-8 and the line-drawing set is stated.
STATED = {219: "#", 218: "+", 201: "+", 196: "-", 205: "=", 179: "|", 7: "*", 130: "e"}


def glyph(code):
    if code in (0, 32):
        return " "
    if code < 32:
        return LOW[code - 1]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def screens():
    """The two screens of screen_bytes: (characters, colours, cursor)."""
    result = []
    for screen in (1, 2):
        chars, colours = [], []
        for i in range(COLUMNS * ROWS):
            if i < 256:
                c, k = i, i
            else:
                c, k = ord("A") + i % 26, i * 7 % 256
            if screen == 2 and i % 3 == 0:
                c, k = (i * 5 + 1) % 256, i * 11 % 256
            chars.append(c)
            colours.append(k)
        chars[-1], colours[-1] = (ord("+"), 0x03) if screen == 1 else (219, 0x1E)
        result.append((chars, colours, 300 if screen == 1 else 301))
    return result


class Entry:
    """What the terminfo entry says, and every string it allows."""

    def __init__(self, name):
        curses.setupterm(name, sys.stdout.fileno())
        self.colours = max(curses.tigetnum("colors"), 0)
        self.flag = lambda n: curses.tigetflag(n) > 0
        self.acsc = curses.tigetstr("acsc") or b""
        allowed = set()
        self.padded = set()  # sent with the padding that follows them
        for cap in ["sgr0", "bold", "rev", "smacs", "rmacs", "enacs", "ich1", "smir", "rmir",
                    "clear", "civis", "cnorm", "smcup", "rmcup"]:
            allowed.add(self.string(cap))
        cup = curses.tigetstr("cup")
        for row in range(ROWS):
            for column in range(COLUMNS):
                allowed.add(self.strip(curses.tparm(cup, row, column)))
        colours = min(self.colours, 16) if self.colours >= 8 else 0
        for cap, params in [("hpa", range(COLUMNS)), ("ich", [1]), ("setaf", range(colours)),
                            ("setab", range(colours))]:
            text = curses.tigetstr(cap)
            for p in params if text else []:
                allowed.add(self.strip(curses.tparm(text, p)))
        allowed.discard(b"")
        self.allowed = sorted(allowed, key=len, reverse=True)
        self.pad = curses.tigetstr("pad") or b"\0"

    def strip(self, text):
        stripped = re.sub(rb"\$<[0-9.*/]*>", b"", text or b"")
        if stripped != (text or b""):
            self.padded.add(stripped)
        return stripped

    def string(self, cap):
        return self.strip(curses.tigetstr(cap))

    def foreign(self, data):
        """Sequences in `data` that are not the entry's: control bytes where
        no capability of the entry starts."""
        wrong, at = [], 0
        while at < len(data):
            byte = data[at]
            if byte >= 32 and byte != 127:
                at += 1
                continue
            match = next((s for s in self.allowed if data.startswith(s, at)), None)
            if match is None:
                wrong.append(data[at:at + 12])
                at += 1
            else:
                at += len(match)
                while match in self.padded and data[at:at + 1] == self.pad:
                    at += 1
        return wrong


class Terminal(pyte.Screen):
    """pyte with the rules of the terminal type: colours kept as numbers,
    the alternate screen, SGR 11 showing the PC's glyphs (ansi), and an
    immediate wrap after the last column without xenl."""

    def __init__(self, entry):
        super().__init__(COLUMNS, ROWS)
        self.entry = entry
        self.pc_font = False
        self.saved = None

    def select_graphic_rendition(self, *attrs, **kwargs):
        a = self.cursor.attrs
        fg, bg, bold, reverse = a.fg, a.bg, a.bold, a.reverse
        attrs = list(attrs) or [0]
        i = 0
        while i < len(attrs):
            v = attrs[i]
            if v == 0:
                fg = bg = "default"
                bold = reverse = self.pc_font = False
            elif v == 1:
                bold = True
            elif v == 7:
                reverse = True
            elif v in (10, 11):
                self.pc_font = v == 11
            elif 30 <= v <= 37 or 90 <= v <= 97:
                fg = (v - 30) if v < 90 else (v - 90 + 8)
            elif 40 <= v <= 47 or 100 <= v <= 107:
                bg = (v - 40) if v < 100 else (v - 100 + 8)
            elif v in (38, 48) and attrs[i + 1] == 5:
                if v == 38:
                    fg = attrs[i + 2]
                else:
                    bg = attrs[i + 2]
                i += 2
            else:
                raise AssertionError(f"SGR {v} sent")
            i += 1
        self.cursor.attrs = a._replace(fg=fg, bg=bg, bold=bold, reverse=reverse)

    def set_mode(self, *modes_, **kwargs):
        if kwargs.get("private") and 1049 in modes_:
            self.saved = (copy.deepcopy(self.buffer), self.cursor.x, self.cursor.y)
            self.erase_in_display(2)
        super().set_mode(*modes_, **kwargs)

    def reset_mode(self, *modes_, **kwargs):
        if kwargs.get("private") and 1049 in modes_ and self.saved is not None:
            self.buffer, self.cursor.x, self.cursor.y = self.saved
            self.saved = None
        super().reset_mode(*modes_, **kwargs)

    def draw(self, data):
        for ch in data:
            if self.pc_font and ord(ch) < 256:
                ch = bytes([ord(ch)]).decode("cp437")
            super().draw(ch)
            if (not self.entry.flag("xenl") and self.entry.flag("am")
                    and self.cursor.x == self.columns):
                self.carriage_return()
                self.index()


def run(tool, name, locale):
    """The parts screen_bytes writes to a terminal (a pseudo-terminal in raw
    mode, at its speed, so that the entry's padding is sent)."""
    env = dict(os.environ, LC_ALL=locale)
    master, slave = os.openpty()
    tty.setraw(slave)
    child = subprocess.Popen([tool, name, str(COLUMNS), str(ROWS)], env=env, stdout=slave)
    os.close(slave)
    out = b""
    while True:
        try:
            data = os.read(master, 65536)
        except OSError:  # the terminal closed
            break
        if not data:
            break
        out += data
    os.close(master)
    assert child.wait() == 0, f"screen_bytes {name} failed"
    parts = []
    while out:
        line, out = out.split(b"\n", 1)
        n = int(line)
        parts.append(out[:n])
        out = out[n:]
    return parts


def check(tool, name, locale, problems):
    utf8 = locale != "C"
    entry = Entry(name)
    parts = run(tool, name, locale)
    what = f"{name}, LC_ALL={locale}"
    for part in parts:
        wrong = entry.foreign(part)
        if wrong:
            problems.append(f"{what}: not in the entry: {wrong[:3]}")
    terminal = Terminal(entry)
    stream = pyte.Stream(terminal) if not utf8 else pyte.ByteStream(terminal)
    if not utf8:
        stream.use_utf8 = False

    def feed(data):
        stream.feed(data if utf8 else data.decode("latin-1"))

    for row in range(ROWS):  # the shell's screen before the program
        terminal.cursor_position(row + 1, 1)
        terminal.draw(f"shell {row}")
    terminal.cursor_position(ROWS, 1)
    before = [terminal.display[r] for r in range(ROWS)]
    feed(parts[0])
    for index, (chars, colours, cursor) in enumerate(screens()):
        feed(parts[1 + index])
        bad = []
        for i in range(COLUMNS * ROWS):
            shown = terminal.buffer[i // COLUMNS][i % COLUMNS]
            fault = cell_fault(entry, utf8, chars[i], colours[i], i == cursor, shown)
            if fault:
                bad.append(f"cell {i}: {fault}")
        if bad:
            problems.append(f"{what}, screen {index + 1}: {len(bad)} cells wrong: {bad[:4]}")
    feed(parts[3])
    if terminal.cursor.hidden and entry.string("cnorm"):
        problems.append(f"{what}: cursor left hidden")
    after = [terminal.display[r] for r in range(ROWS)]
    if entry.string("smcup"):
        if after != before:
            problems.append(f"{what}: the shell's screen not back: {after[:2]}")
    elif any(line.strip() for line in after) or terminal.cursor.y != ROWS - 1:
        problems.append(f"{what}: not a clean screen with the cursor on the last line "
                        f"(row {terminal.cursor.y}): {[l for l in after if l.strip()][:2]}")


def cell_fault(entry, utf8, code, colour, cursor, shown):
    want = glyph(code)
    got = shown.data
    if code < 33 or code >= 127:
        if utf8:
            ok = got == want
        elif code in (0, 32):
            ok = got == " "
        else:
            ok = (got in (want, want.translate(NEAR))
                  or (got.isascii() and got.isprintable() and got != "?"))
            if code in STATED and got != want.translate(NEAR):
                ok = got == STATED[code] or got == want
            ok = ok or got == SQUARE.get(code)
    else:
        ok = got == want
    if not ok:
        return f"code {code} shows {got!r}"
    fg, bg = colour & 15, colour >> 4
    if entry.colours == 0:
        rev = cursor and bool(entry.string("rev"))
        if shown.fg != "default" or shown.bg != "default" or shown.bold or shown.reverse != rev:
            return f"{shown} on a terminal without colours"
        return None
    if shown.reverse:
        return "reverse video"
    gfg = shown.fg if isinstance(shown.fg, int) else None
    gbg = shown.bg if isinstance(shown.bg, int) else None
    if gfg is None or gbg is None:
        return f"default colours {shown.fg}/{shown.bg}"
    if entry.colours >= 16:
        fg_shown = ANSI[gfg & 7] | (gfg & 8)
        bg_shown = ANSI[gbg & 7] | (gbg & 8)
        want_fg, want_bg = fg, bg
    else:
        # Bold makes a dark foreground bright; a bright background shows dark.
        if gfg >= 8 or gbg >= 8:
            return "a bright colour number on an 8-colour terminal"
        fg_shown = ANSI[gfg] | (8 if shown.bold else 0)
        bg_shown = ANSI[gbg]
        want_fg, want_bg = fg, bg & 7
    if (fg_shown, bg_shown) != (want_fg, want_bg):
        return f"colours {fg_shown}/{bg_shown}, not {want_fg}/{want_bg}"
    return None


def main():
    tool = sys.argv[1]
    if len(sys.argv) == 3:  # one type: curses reads one entry per process
        problems = []
        for locale in ("C.UTF-8", "C"):
            check(tool, sys.argv[2], locale, problems)
        for p in problems:
            print("FAIL:", p)
        sys.exit(1 if problems else 0)
    failed = [name for name in TYPES
              if subprocess.run([sys.executable, __file__, tool, name]).returncode != 0]
    if failed:
        print("failed:", " ".join(failed))
        sys.exit(1)
    print(f"all {len(TYPES)} terminal types passed")


if __name__ == "__main__":
    main()
