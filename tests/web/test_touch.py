"""The pages on a phone, in headless Chromium with touch emulation (a
390 x 844 screen and its landscape, at a device pixel ratio of 3): the strip
of keys, played by touch against the same game played by real keys, two
keys held at once, the phone's own keyboard, and no strip with a mouse.

  test_touch.py <case> <pages folder> <pc_cells> <grid_text> <TROMBLIX.COM> <KEYSHOW.COM>
  case: tromblix | layout | two-keys | typing | mouse | demo

The pages folder is the web tree. Exit status 0 when the case holds; 77
(skipped) without a browser.
"""

import asyncio
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import run_case  # noqa: E402
from test_dos_web import canvas_cells, com_cells, ended, shows, title  # noqa: E402
from test_web import lines_after, press  # noqa: E402

DEADLINE = int(os.environ.get("VUK_WAIT_SECONDS", "30"))
TROMBLIX = "game/tromblix/index.html"
VUKDEMO = "demo/vukdemo/index.html"
WEBPROBE = "tests/web/pages/webprobe/index.html"

# The keys that each page declares: (label, code), in order.
TROMBLIX_KEYS = [(c[-1], c) for c in ["KeyQ", "KeyW", "KeyE", "KeyA", "KeyS", "KeyD", "KeyZ",
                                      "KeyX", "KeyC"]] + \
    [("Space", "Space"), ("K", "KeyK"), ("Esc", "Escape")]
VUKDEMO_KEYS = [("Pacing", "Space"), ("Esc", "Escape")]
DEFAULT_KEYS = [("\u2191", "ArrowUp"), ("\u2190", "ArrowLeft"), ("\u2192", "ArrowRight"),
                ("\u2193", "ArrowDown"), ("Space", "Space"), ("Enter", "Enter"),
                ("Esc", "Escape")]

# Real key events for the codes that the tests type: (key, virtual key code).
REAL = {"Space": (" ", 32), "KeyD": ("d", 68), "KeyK": ("k", 75), "Escape": ("Escape", 27)}


async def phone(browser, width, height):
    await browser.send("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
    await browser.send("Emulation.setTouchEmulationEnabled",
                       {"enabled": True, "maxTouchPoints": 5})


async def record_keys(browser):
    """From now on, window.vukSeen lists the key events that reach the
    page's window: [type, code, key]."""
    await browser.evaluate("""window.vukSeen = [];
        for (const type of ['keydown', 'keyup'])
            window.addEventListener(type, e => vukSeen.push([e.type, e.code, e.key]), true);""")


async def centre(browser, code):
    """The middle of the key's button, in CSS pixels."""
    box = await browser.evaluate("""(() => {
        const b = document.querySelector('#vuk-touch button[data-key="%s"]');
        if (!b) return null;
        const r = b.getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
    })()""" % code)
    assert box, "no button for %s" % code
    return box


async def touches(browser, kind, points):
    """One touch event, its fingers as (id, x, y): a touchStart or touchMove
    names every finger down, a touchEnd those that lift (none: all)."""
    await browser.send("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, x, y in points]})


async def tap(browser, code):
    x, y = await centre(browser, code)
    await touches(browser, "touchStart", [(1, x, y)])
    await touches(browser, "touchEnd", [])


async def type_real(browser, code):
    key, virtual = REAL[code]
    await press(browser, code, key, virtual, 0)


async def strip_keys(browser):
    return await browser.evaluate("""Array.from(
        document.querySelectorAll('#vuk-touch button'), b => [b.textContent, b.dataset.key])""")


def cell(cells, row, column):
    return cells.split("\n")[row].split(" ")[column]


def player_at(cells, row, column):
    """Whether the player (a white "*", or the "+" of its flashing) is at
    the cell."""
    return cell(cells, row, column)[:3] in ("2AF", "2BF")


def without_best(cells, title_cells):
    """The title's cells but for the row of the best score ("HI:"), which a
    game may change."""
    rows = title_cells.split("\n")
    best = next(i for i, r in enumerate(rows)
                if "48 49 3A" in " ".join(t[:2] for t in r.split(" ")))
    return "\n".join(r for i, r in enumerate(cells.split("\n")) if i != best)


async def until_cells(browser, tool, holds, what):
    loop = asyncio.get_running_loop()
    until = loop.time() + DEADLINE
    while True:
        _, cells, _ = await canvas_cells(browser, tool)
        if holds(cells):
            return cells
        assert loop.time() < until, "waited for %s; the canvas shows\n%s" % (what, cells)
        await asyncio.sleep(0.05)


async def play_tromblix(browser, base, tool, com, send):
    """Space, D, K and Esc through `send`, and what the page shows after
    each; returns the key events that reached the page's window."""
    await browser.open(base + TROMBLIX)
    want = title(tool, com)
    await shows(browser, tool, want, "the title screen against TROMBLIX.COM's")
    await record_keys(browser)
    await send(browser, "Space")
    # A level starts with the player at row 12, column 20.
    await until_cells(browser, tool, lambda c: player_at(c, 12, 20), "the game's start")
    await send(browser, "KeyD")
    await until_cells(browser, tool, lambda c: player_at(c, 12, 21) and not player_at(c, 12, 20),
                      "the player one step right")
    await send(browser, "KeyK")
    kept = without_best(want, want)
    await until_cells(browser, tool, lambda c: without_best(c, want) == kept,
                      "the title after K")
    await send(browser, "Escape")
    await ended(browser, "tromblix", 0)
    return await browser.evaluate("vukSeen")


async def tromblix(browser, base, tool, _, com, __):
    await phone(browser, 390, 844)
    by_touch = await play_tromblix(browser, base, tool, com, tap)
    by_keys = await play_tromblix(browser, base, tool, com, type_real)
    assert by_touch == by_keys, "the page saw %s by touch, %s by keys" % (by_touch, by_keys)
    print("tromblix at 390 x 844 by touch as by real keys: Space starts a game, D moves the "
          "player right, K brings the title back, Esc ends it with status 0; the page saw %d "
          "key events, the same both ways" % len(by_touch))


async def check_layout(browser, width, height):
    """Everything fits without scrolling, the strip is below (portrait) or
    beside (landscape) the canvas and clear of it, each key at least 44 x 44
    CSS pixels; returns the sizes of the smallest key."""
    got = await browser.evaluate("""(() => {
        const box = e => e.getBoundingClientRect().toJSON();
        const strip = document.getElementById('vuk-touch');
        const keys = Array.from(strip.querySelectorAll('button'), box);
        const root = document.scrollingElement;
        return {canvas: box(document.getElementById('canvas')), strip: box(strip), keys: keys,
                hidden: strip.hidden, scroll: [root.scrollWidth, root.scrollHeight],
                view: [innerWidth, innerHeight]};
    })()""")
    assert not got["hidden"], "the strip is hidden"
    assert got["view"] == [width, height], "the page is %s" % got["view"]
    assert got["scroll"][0] <= width and got["scroll"][1] <= height, \
        "the page scrolls: %s in %d x %d" % (got["scroll"], width, height)
    c, s = got["canvas"], got["strip"]
    if width < height:
        assert s["top"] >= c["bottom"], "the strip %s is not below the canvas %s" % (s, c)
    else:
        assert s["left"] >= c["right"], "the strip %s is not beside the canvas %s" % (s, c)
    for k in got["keys"]:
        assert k["width"] >= 44 and k["height"] >= 44, "a key of %.0f x %.0f" % (
            k["width"], k["height"])
        assert k["left"] >= 0 and k["top"] >= 0 and k["right"] <= width and \
            k["bottom"] <= height, "a key off the screen: %s" % k
        assert k["left"] >= c["right"] or k["top"] >= c["bottom"], "a key over the canvas: %s" % k
    return min(k["width"] for k in got["keys"]), min(k["height"] for k in got["keys"])


async def no_zoom_no_menu(browser):
    """A double tap on the picture zooms nothing, and a long press on a key
    opens no menu; the page asks for no zoom on a double tap."""
    box = await browser.evaluate("""(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
    })()""")
    for _ in range(2):
        await touches(browser, "touchStart", [(1, box[0], box[1])])
        await touches(browser, "touchEnd", [])
    await asyncio.sleep(0.5)  # past the double tap's zoom, were there one
    scale = await browser.evaluate("visualViewport.scale")
    assert scale == 1, "a double tap on the picture zoomed to %s" % scale
    menu = await browser.evaluate("""document.querySelector('#vuk-touch button')
        .dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))""")
    assert not menu, "a long press's menu is not held back"
    styles = await browser.evaluate("""[getComputedStyle(document.documentElement).touchAction,
        getComputedStyle(document.querySelector('#vuk-touch button')).touchAction,
        document.querySelector('meta[name=viewport]').content]""")
    assert styles[0] == "manipulation" and styles[1] == "none" and \
        "width=device-width" in styles[2], "touch-action and the viewport: %s" % styles


async def layout(browser, base, tool, _, com, __):
    # (page, keys, width, height)
    cases = [(TROMBLIX, TROMBLIX_KEYS, 390, 844), (TROMBLIX, TROMBLIX_KEYS, 844, 390),
             (VUKDEMO, VUKDEMO_KEYS, 390, 844), (VUKDEMO, VUKDEMO_KEYS, 844, 390),
             (WEBPROBE, DEFAULT_KEYS, 390, 844), (WEBPROBE, DEFAULT_KEYS, 844, 390)]
    want = title(tool, com)
    # What the strip's script schedules: it must cost nothing while nothing
    # is touched, so it sets no timer and asks for no frame.
    await browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.vukScheduled = [];
        for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
            const real = window[name];
            window[name] = function () {
                if ((new Error().stack || '').includes('touchkeys.js')) vukScheduled.push(name);
                return real.apply(this, arguments);
            };
        }"""})
    for page, keys, width, height in cases:
        await phone(browser, width, height)
        await browser.open(base + page)
        await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
        got = [tuple(k) for k in await strip_keys(browser)]
        assert got == keys, "%s: the strip holds %s, not %s" % (page, got, keys)
        smallest = await check_layout(browser, width, height)
        if page == TROMBLIX:
            # The 4 : 3 picture, black around it, the canvas at the device's
            # pixels.
            size = await browser.evaluate("[canvas.width, canvas.height]")
            css = await browser.evaluate("(r => [r.width, r.height])("
                                         "canvas.getBoundingClientRect())")
            assert size == [round(css[0] * 3), round(css[1] * 3)], \
                "the canvas is %s for %s CSS pixels" % (size, css)
            await shows(browser, tool, want, "the title at %d x %d" % (width, height))
        await no_zoom_no_menu(browser)
        scheduled = await browser.evaluate("vukScheduled")
        assert scheduled == [], "%s: the strip scheduled %s" % (page, scheduled)
        print("%s at %d x %d: %d keys, the smallest %.0f x %.0f, clear of the picture; "
              "nothing scrolls or zooms; the strip scheduled nothing"
              % ((page, width, height, len(keys)) + smallest))


async def two_keys(browser, base, *_):
    await phone(browser, 390, 844)
    await browser.open(base + WEBPROBE)
    await lines_after(browser, 0, "^ready$", "the start")
    await record_keys(browser)
    space = await centre(browser, "Space")
    enter = await centre(browser, "Enter")
    start = len(browser.console)
    await touches(browser, "touchStart", [(1,) + tuple(space)])
    await lines_after(browser, start, r"^down 32 shift 0$", "Space held")
    await touches(browser, "touchStart", [(1,) + tuple(space), (2,) + tuple(enter)])
    await lines_after(browser, start, r"^down 13 shift 0$", "Enter held with Space")
    down = await browser.evaluate("""Array.from(
        document.querySelectorAll('#vuk-touch .vuk-down'), b => b.dataset.key)""")
    seen = await browser.evaluate("vukSeen")
    assert sorted(down) == ["Enter", "Space"], "pressed: %s" % down
    assert seen == [["keydown", "Space", " "], ["keydown", "Enter", "Enter"]], \
        "with two fingers down the page saw %s" % seen
    # The second finger lifts: Enter alone goes up.
    await touches(browser, "touchEnd", [(2,) + tuple(enter)])
    await browser.wait_for("vukSeen.length === 3", what="Enter's release")
    down = await browser.evaluate("""Array.from(
        document.querySelectorAll('#vuk-touch .vuk-down'), b => b.dataset.key)""")
    assert down == ["Space"] and (await browser.evaluate("vukSeen[2]")) == \
        ["keyup", "Enter", "Enter"], "after Enter's finger lifted: %s pressed, the page saw %s" % (
            down, await browser.evaluate("vukSeen"))
    await touches(browser, "touchEnd", [])
    await browser.wait_for("vukSeen.length === 4", what="Space's release")
    last = await browser.evaluate("vukSeen[3]")
    assert last == ["keyup", "Space", " "], "the last event: %s" % last
    assert await browser.evaluate("document.querySelectorAll('#vuk-touch .vuk-down').length") \
        == 0, "a key still shows pressed"
    print("two fingers hold Space and Enter at once (both shown pressed, VUK_GetKeyDown "
          "follows), and each goes up with its own finger")


async def tap_picture(browser):
    await touches(browser, "touchStart", [(1, 100, 100)])
    await touches(browser, "touchEnd", [])
    await browser.wait_for("document.activeElement.classList.contains('vuk-typing')",
                           what="the text field's focus after a tap on the picture")


async def typing(browser, base, tool, _, __, keyshow):
    await phone(browser, 390, 844)
    await browser.open(base + WEBPROBE)
    await lines_after(browser, 0, "^ready$", "the start")
    await tap_picture(browser)
    for text, wanted in [("a", 97), ("Q", 113), ("7", 55), ("?", 47)]:
        start = len(browser.console)
        await browser.send("Input.insertText", {"text": text})
        taken = await lines_after(browser, start, r"^key \d+$", "typed %r" % text)
        assert taken[0] == "key %d" % wanted, "typed %r: %s, not key %d" % (text, taken[0], wanted)
    value = await browser.evaluate("document.activeElement.value")
    assert value == "", "the field keeps %r" % value
    # A DOS program takes the characters themselves, of any layout.
    await browser.open(base + "tests/web/pages/keyshow/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="keyshow's first frame")
    await tap_picture(browser)
    await browser.send("Input.insertText", {"text": "aQ!\u00e9"})
    # A word composed, then taken: its characters once, when it is taken.
    await browser.send("Input.imeSetComposition",
                       {"text": "zx", "selectionStart": 2, "selectionEnd": 2})
    await browser.send("Input.insertText", {"text": "zx"})
    await shows(browser, tool, com_cells(tool, keyshow, 97, 81, 33, 130, 122, 120, 27),
                "aQ!\u00e9 and a composed zx typed in the page and into KEYSHOW.COM")
    # The default strip's arrows are the PC's: 0 and the scan code.
    await tap(browser, "ArrowLeft")
    await tap(browser, "ArrowUp")
    await shows(browser, tool,
                com_cells(tool, keyshow, 97, 81, 33, 130, 122, 120, 0, 75, 0, 72, 27),
                "then the strip's Left and Up arrows")
    print("a tap on the picture brings the phone's keyboard: a, Q, 7 and ? reach the web "
          "build's program as their keys, a, Q, ! and \u00e9 and a composed word a DOS program as its bytes, and the strip's "
          "arrows as the PC's")


async def mouse(browser, base, *_):
    cases = [("", False, False), ("?keys=1", False, True), ("?keys=0", True, False),
             ("", True, True)]
    for query, touch, strip in cases:
        await browser.send("Emulation.setTouchEmulationEnabled", {"enabled": touch})
        await browser.send("Emulation.setDeviceMetricsOverride", {
            "width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": touch})
        await browser.open(base + TROMBLIX + query)
        await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
        got = await browser.evaluate("""[!document.getElementById('vuk-touch').hidden,
            document.querySelectorAll('#vuk-touch button').length,
            (r => [r.width, r.height])(canvas.getBoundingClientRect())]""")
        what = "%s %s" % ("touch" if touch else "a mouse", query or "")
        if strip:
            assert got[0] and got[1] == len(TROMBLIX_KEYS), "%s: no strip: %s" % (what, got)
        else:
            assert not got[0] and got[1] == 0 and got[2] == [1024, 768], \
                "%s: a strip, or a canvas that does not fill the page: %s" % (what, got)
        print("%s: %s" % (what, "the strip" if strip else "no strip, the canvas fills the page"))
    # A strip forced on takes the mouse too.
    await browser.send("Emulation.setTouchEmulationEnabled", {"enabled": False})
    await browser.send("Emulation.setDeviceMetricsOverride", {
        "width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False})
    await browser.open(base + TROMBLIX + "?keys=1")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    await record_keys(browser)
    x, y = await centre(browser, "Escape")
    for kind in ["mousePressed", "mouseReleased"]:
        await browser.send("Input.dispatchMouseEvent",
                           {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
    await ended(browser, "tromblix", 0)
    print("a click on Esc of the forced strip ends tromblix")


async def demo(browser, base, _, grid_text, *__):
    await phone(browser, 390, 844)
    await browser.open(base + VUKDEMO)
    await browser.wait_for("Module.vukFirstFrame > 0", what="vukdemo's first frame")
    await tap(browser, "Space")

    async def report():
        w, h, rgba = await browser.canvas()
        with tempfile.NamedTemporaryFile(suffix=".rgba") as f:
            f.write(rgba)
            f.flush()
            return subprocess.run([grid_text, str(w), str(h), f.name, "0"], check=True,
                                  stdout=subprocess.PIPE, text=True).stdout.strip()

    # A report every ten seconds.
    loop = asyncio.get_running_loop()
    until = loop.time() + DEADLINE
    while not (await report()).endswith("SYNC:0"):
        assert loop.time() < until, "vukdemo's report: %r" % await report()
        await asyncio.sleep(0.2)
    line = await report()
    await tap(browser, "Escape")
    await browser.wait_for("Module.vukExitStatus === 0", what="status 0 after Esc")
    text = await browser.evaluate("document.getElementById('vuk-status').textContent")
    assert "vukdemo ended with status 0." in text, "the page says: %s" % text
    print("vukdemo at 390 x 844: Space on the strip switches the pacing (\"%s\"), Esc ends it"
          % line)


CASES = {"tromblix": tromblix, "layout": layout, "two-keys": two_keys, "typing": typing,
         "mouse": mouse, "demo": demo}


if __name__ == "__main__":
    run_case(CASES[sys.argv[1]], sys.argv[2], 390, 844, *sys.argv[3:7])
