"""The web build in a real browser (headless Chromium over its DevTools
protocol): the canvas read back against the SDL2 build's picture of the
same cells at the same size, real key events against the desktop's codes,
the sleep, and vukdemo's page.

  test_web.py <case> <pages folder> [<web_reference>]
  case: picture | keys | named-keys | time | demo | no-context
  test_web.py ends <folder> <page> <exit status> <regex of a printed line, or ->

The pages folder is the web build's (tests/web/pages and demo below it).
Exit status 0 when the case holds; 77 (skipped) without a browser.
"""

import asyncio
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Unreachable, run_case  # noqa: E402


def differences(got, want, width):
    """How many pixels differ, and the first one, as a line of text."""
    if got == want:
        return None
    count, first = 0, None
    for i in range(0, min(len(got), len(want)), 4):
        if got[i:i + 4] != want[i:i + 4]:
            count += 1
            if first is None:
                first = (i // 4 % width, i // 4 // width, got[i:i + 4].hex(), want[i:i + 4].hex())
    return "%d pixels differ (sizes %d, %d); the first at (%d, %d): %s, not %s" % (
        (count, len(got), len(want)) + (first or (0, 0, "", "")))


async def picture(browser, base, reference):
    await browser.open(base + "tests/web/pages/webprobe/index.html")
    await lines_after(browser, 0, "^ready$", "the start")
    # Two sizes, the second by a resize, and a device pixel ratio of 2; then
    # some rows of cells change, and only they are put on the canvas again;
    # then the font takes every code (0 to 31 and the newline too), over
    # resizes and a change of rows.
    C, U = ("KeyC", "c", 67, 0), ("KeyU", "u", 85, 0)
    steps = [(1910, 1020, 1, None), (1024, 512, 1, None), (700, 400, 2, None),
             (700, 400, 2, C), (700, 400, 2, U), (1910, 1020, 1, None), (1910, 1020, 1, C),
             (333, 217, 1, None)]
    done = []
    for width, height, ratio, key in steps:
        if key:
            await press(browser, *key)
            done.append("changed" if key is C else "codes")
        else:
            try:
                await browser.resize(width, height, ratio)
            except Unreachable as error:
                print("%d x %d at ratio %d: not in this engine: %s" % (width, height, ratio, error))
                continue
        w, h = width * ratio, height * ratio
        want = subprocess.run([reference, str(w), str(h)] + done,
                              check=True, stdout=subprocess.PIPE).stdout
        deadline = time.monotonic() + int(os.environ.get("VUK_WAIT_SECONDS", "30"))
        while True:
            cw, ch, got = await browser.canvas()
            wrong = "canvas %d x %d, not %d x %d" % (cw, ch, w, h) if (cw, ch) != (w, h) \
                else differences(got, want, w)
            if wrong is None or time.monotonic() > deadline:
                break
            await asyncio.sleep(0.1)
        what = "%d x %d at ratio %d%s" % (width, height, ratio,
                                          "".join(", " + d for d in done))
        assert wrong is None, "%s: %s" % (what, wrong)
        print("%s: the canvas equals the desktop's %d x %d picture" % (what, w, h))


# Key events as a US keyboard sends them: (code, key, virtual key code,
# modifiers), and the code that VUK_GetKey must give; 0 for none.
KEYS = [
    ("KeyA", "a", 65, 0, 97), ("KeyZ", "z", 90, 0, 122), ("KeyQ", "Q", 81, 8, 113),
    ("Digit1", "!", 49, 8, 49), ("Digit0", "0", 48, 0, 48), ("Space", " ", 32, 0, 32),
    ("Escape", "Escape", 27, 0, 27), ("Enter", "Enter", 13, 0, 13),
    ("Backspace", "Backspace", 8, 0, 8), ("Tab", "Tab", 9, 0, 9),
    ("Delete", "Delete", 46, 0, 127), ("Minus", "-", 189, 0, 45), ("Equal", "+", 187, 8, 61),
    ("BracketLeft", "[", 219, 0, 91), ("BracketRight", "]", 221, 0, 93),
    ("Backslash", "\\", 220, 0, 92), ("Semicolon", ";", 186, 0, 59), ("Quote", "'", 222, 0, 39),
    ("Backquote", "`", 192, 0, 96), ("Comma", "<", 188, 8, 44), ("Period", ".", 190, 0, 46),
    ("Slash", "/", 191, 0, 47), ("ArrowLeft", "ArrowLeft", 37, 0, 0), ("F1", "F1", 112, 0, 0),
    ("Numpad1", "1", 97, 0, 0), ("ShiftRight", "Shift", 16, 0, 0),
]
# Keys that only VUK_GetKeyEx takes: the browser does not act on them either.
NAMED = {"ArrowLeft", "F1"}


async def press(browser, code, key, virtual, modifiers, down=True, up=True):
    text = key if len(key) == 1 else ("\r" if key == "Enter" else None)
    if down:
        await browser.key(code, key, True, modifiers, virtual, text)
    if up:
        await browser.key(code, key, False, modifiers, virtual)


async def lines_after(browser, start, pattern, what):
    """The lines that the page printed from line `start` on that match,
    once there is one."""
    loop = asyncio.get_running_loop()
    until = loop.time() + int(os.environ.get("VUK_WAIT_SECONDS", "30"))
    while loop.time() < until:
        found = [line for line in browser.console[start:] if re.match(pattern, line)]
        if found:
            return found
        await asyncio.sleep(0.02)
    raise AssertionError("no line /%s/ for %s; the page printed %s" % (
        pattern, what, browser.console[start:][-10:]))


async def keys(browser, base, _):
    await browser.open(base + "tests/web/pages/webprobe/index.html")
    await browser.wait_for("true")
    await lines_after(browser, 0, "^ready$", "the start")
    # What the page's own listeners see after VUK's: whether the default
    # was prevented.
    await browser.evaluate("""window.vukSeen = [];
        window.addEventListener('keydown', e => vukSeen.push([e.code, e.defaultPrevented]));""")
    failures = []
    for code, key, virtual, modifiers, want in KEYS:
        if code == "Escape":
            continue  # it ends the program: last
        start = len(browser.console)
        if modifiers & 8:
            await browser.key("ShiftLeft", "Shift", True, 8, 16)
        await press(browser, code, key, virtual, modifiers)
        if modifiers & 8:
            await browser.key("ShiftLeft", "Shift", False, 0, 16)
        if want:
            taken = await lines_after(browser, start, r"^key \d+$", code)
        else:
            # A key that delivers nothing, followed by one that does: that
            # one must be the next key taken, after time for a few
            # refreshes to take a key wrongly delivered.
            await asyncio.sleep(0.05)
            await press(browser, "KeyM", "m", 77, 0)
            taken = await lines_after(browser, start, r"^key \d+$", code)
        wanted = want or 109
        if int(taken[0].split()[1]) != wanted:
            failures.append("%s: %s, not key %d" % (code, taken[0], wanted))
    seen = dict((c, p) for c, p in await browser.evaluate("vukSeen"))
    for code, _, _, _, want in KEYS:
        if code in seen and seen[code] != (bool(want) or code in NAMED) and code != "ShiftRight":
            failures.append("%s: default %sprevented" % (code, "" if seen[code] else "not "))
    # The browser's reload key keeps its meaning (a synthetic event: no
    # reload happens).
    kept = await browser.evaluate("""window.dispatchEvent(new KeyboardEvent('keydown',
        {code: 'KeyR', key: 'r', ctrlKey: true, cancelable: true}))""")
    if not kept:
        failures.append("Ctrl+R: default prevented")

    # The key held until its release; Shift and Ctrl as bits 0 and 1.
    start = len(browser.console)
    await press(browser, "KeyG", "g", 71, 0, up=False)
    await lines_after(browser, start, r"^down 71 shift 0$", "G held")
    await press(browser, "KeyG", "g", 71, 0, down=False)
    await lines_after(browser, start, r"^down 0 shift 0$", "G released")
    await browser.key("ShiftLeft", "Shift", True, 8, 16)
    await lines_after(browser, start, r"^down 0 shift 1$", "left Shift held")
    await browser.key("ControlLeft", "Control", True, 10, 17)
    await lines_after(browser, start, r"^down 0 shift 3$", "left Shift and Ctrl held")
    await browser.key("ShiftLeft", "Shift", False, 2, 16)
    await browser.key("ControlLeft", "Control", False, 0, 17)
    await lines_after(browser, start, r"^down 0 shift 0$", "both released")

    await press(browser, "Escape", "Escape", 27, 0)
    await browser.wait_for("Module.vukExitStatus === 0", what="status 0 after Esc")
    assert not failures, "\n".join(failures)
    print("%d keys give the desktop's codes; held keys, releases and Shift state hold"
          % len(KEYS))


# Key events (code, key, virtual key code) and the code VUK_GetKeyEx gives.
NAMED_KEYS = [
    ("ArrowUp", "ArrowUp", 38, 256 + 72), ("ArrowDown", "ArrowDown", 40, 256 + 80),
    ("ArrowLeft", "ArrowLeft", 37, 256 + 75), ("ArrowRight", "ArrowRight", 39, 256 + 77),
    ("Home", "Home", 36, 256 + 71), ("End", "End", 35, 256 + 79),
    ("PageUp", "PageUp", 33, 256 + 73), ("PageDown", "PageDown", 34, 256 + 81),
    ("Insert", "Insert", 45, 256 + 82), ("Delete", "Delete", 46, 256 + 83),
    ("F1", "F1", 112, 256 + 59), ("F10", "F10", 121, 256 + 68), ("KeyA", "a", 65, 97),
    ("Enter", "Enter", 13, 13),
]


async def named_keys(browser, base, _):
    await browser.open(base + "tests/web/pages/namedkeys/index.html")
    await lines_after(browser, 0, "^ready$", "the start")
    title = await browser.evaluate("document.title")
    assert title == "vuk named keys", "the page's title: %r" % title
    await browser.evaluate("""window.vukSeen = [];
        window.addEventListener('keydown', e => vukSeen.push([e.code, e.defaultPrevented]));""")
    failures = []
    for code, key, virtual, want in NAMED_KEYS:
        start = len(browser.console)
        await press(browser, code, key, virtual, 0)
        taken = await lines_after(browser, start, r"^key \d+$", code)
        if int(taken[0].split()[1]) != want:
            failures.append("%s: %s, not key %d" % (code, taken[0], want))
    for code, prevented in await browser.evaluate("vukSeen"):
        if not prevented:
            failures.append("%s: default not prevented" % code)
    await press(browser, "Escape", "Escape", 27, 0)
    await browser.wait_for("Module.vukExitStatus === 0", what="status 0 after Esc")
    assert not failures, "\n".join(failures)
    print("%d keys give their codes through VUK_GetKeyEx; the page is titled %r"
          % (len(NAMED_KEYS), title))


async def sleep_time(browser, base, _):
    await browser.open(base + "tests/web/pages/webprobe/index.html")
    await lines_after(browser, 0, "^ready$", "the start")
    await browser.evaluate("window.vukTicks = 0; setInterval(() => vukTicks++, 10);")
    start = len(browser.console)
    ticks = await browser.evaluate("vukTicks")
    began = time.monotonic()
    await press(browser, "Backquote", "`", 192, 0)
    slept = await lines_after(browser, start, r"^woke \d+$", "the end of the sleep")
    lines = browser.console[start:]
    asleep = int(next(l for l in lines if l.startswith("sleep ")).split()[1])
    woke = int(slept[0].split()[1])
    ticks = await browser.evaluate("vukTicks") - ticks
    took = time.monotonic() - began
    centiseconds = woke - asleep
    assert 20 <= centiseconds <= 30, "VUK_Sleep(200) took %d centiseconds" % centiseconds
    assert ticks >= 10, "the page ran %d timer ticks of 10 ms while the program slept" % ticks
    print("VUK_Sleep(200): %d centiseconds on VUK_Clock (%.2f s in all), %d ticks of the "
          "page's 10 ms timer meanwhile" % (centiseconds, took, ticks))


async def demo(browser, base, _):
    await browser.resize(1024, 512)
    await browser.open(base + "demo/vukdemo/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="vukdemo's first frame")
    # The plasma moves: a later frame differs from the first one seen.
    _, _, first = await browser.canvas()
    deadline = time.monotonic() + int(os.environ.get("VUK_WAIT_SECONDS", "30"))
    while (await browser.canvas())[2] == first:
        assert time.monotonic() < deadline, "the plasma does not move"
        await asyncio.sleep(0.1)
    icon = await browser.evaluate(
        "(document.querySelector('link[rel=\"icon\"]') || {}).href || ''")
    assert icon.startswith("data:image/png;base64,"), "the page's icon: %r" % icon[:40]
    # A program that sets no title of its own leaves the page's.
    title = await browser.evaluate("document.title")
    assert title == "vukdemo", "the page's title: %r" % title
    await press(browser, "Escape", "Escape", 27, 0)
    await browser.wait_for("Module.vukExitStatus === 0", what="status 0 after Esc")
    text = await browser.evaluate("document.getElementById('vuk-status').textContent")
    assert "ended with status 0" in text, "the page says: %s" % text
    print("vukdemo's plasma moves, its page has the plasma's icon, and Esc ends it: the page "
          "says \"%s\"" % text)


async def no_context(browser, base, _):
    # A browser that gives the canvas no 2-D context.
    await browser.send("Page.addScriptToEvaluateOnNewDocument", {
        "source": "HTMLCanvasElement.prototype.getContext = function () { return null; };"})
    await browser.open(base + "demo/vukdemo/index.html")
    await browser.wait_for("Module.vukExitStatus !== undefined", what="the program's end")
    status = await browser.evaluate("Module.vukExitStatus")
    text = await browser.evaluate("document.getElementById('vuk-status').textContent")
    assert status == 1, "status %s; the page says: %s" % (status, text)
    assert "no 2-D drawing context" in text, "the page says: %s" % text
    print("no 2-D context: status 1, and the page says \"%s\"" % text)


async def ends(browser, base, args):
    page, status, line = args
    await browser.open(base + page)
    await browser.wait_for("Module.vukExitStatus !== undefined", what="the program's end")
    got = await browser.evaluate("Module.vukExitStatus")
    text = await browser.evaluate("document.getElementById('vuk-status').textContent")
    assert got == int(status), "status %s, not %s; the page says: %s" % (got, status, text)
    assert line == "-" or any(re.match(line, printed) for printed in browser.console), \
        "no line /%s/ printed: %s" % (line, browser.console[-10:])
    assert "ended with status %s" % status in text, "the page says: %s" % text
    print("%s: printed /%s/ and ended with status %s" % (page, line, status))


CASES = {"picture": picture, "keys": keys, "named-keys": named_keys, "time": sleep_time,
         "demo": demo, "no-context": no_context, "ends": ends}


if __name__ == "__main__":
    # The reference: web_reference's path, or the arguments of `ends`.
    extra = sys.argv[3:] if sys.argv[1] == "ends" else (sys.argv[3] if len(sys.argv) > 3 else None)
    run_case(CASES[sys.argv[1]], sys.argv[2], 1280, 720, extra)
