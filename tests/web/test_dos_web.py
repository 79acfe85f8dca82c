"""DOS programs' pages in a real browser (headless Chromium over its DevTools
protocol): the canvas read back and decoded cell by cell through the glyph
table and the palette (pc_cells), against the real .COM's screen on the CPU
emulator after the same keys; an arrow key end to end; the 4 : 3 picture
through resizes; the page's tick; the speaker's frequency at the page's
oscillator.

  test_dos_web.py <case> <pages folder> <pc_cells> <KEYSHOW.COM> <TROMBLIX.COM>
  case: keys | tromblix | resize | time | speaker

The pages folder is the web tree (tests/web/pages, game below it). Exit
status 0 when the case holds; 77 (skipped) without a browser.
"""

import asyncio
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import run_case  # noqa: E402
from test_web import press  # noqa: E402

DEADLINE = int(os.environ.get("VUK_WAIT_SECONDS", "30"))

# Key presses as a US keyboard sends them (code, key, modifiers: 1 Alt,
# 2 Ctrl, 8 Shift; the virtual key code) and the bytes that DOS hands out
# for each.
KEYS = [
    ("KeyA", "a", 0, 65, [97]), ("KeyZ", "Z", 8, 90, [90]), ("Digit9", "9", 0, 57, [57]),
    ("Digit1", "!", 8, 49, [33]), ("Space", " ", 0, 32, [32]), ("Enter", "Enter", 0, 13, [13]),
    ("Tab", "Tab", 0, 9, [9]), ("Backspace", "Backspace", 0, 8, [8]),
    ("KeyB", "b", 2, 66, [2]), ("KeyX", "x", 1, 88, [0, 45]),
    ("ArrowLeft", "ArrowLeft", 0, 37, [0, 75]), ("ArrowUp", "ArrowUp", 0, 38, [0, 72]),
    ("Home", "Home", 0, 36, [0, 71]), ("PageDown", "PageDown", 0, 34, [0, 81]),
    ("Delete", "Delete", 0, 46, [0, 83]), ("F1", "F1", 0, 112, [0, 59]),
    ("Tab", "Tab", 8, 9, [0, 15]), ("F12", "F12", 0, 123, []),  # the browser's, never taken
    ("Digit1", "1", 1, 49, [0, 120]), ("Insert", "Insert", 0, 45, [0, 82]),
    ("End", "End", 0, 35, [0, 79]), ("KeyE", "\u00e9", 0, 69, [130]),  # a layout's e acute
    ("F10", "F10", 0, 121, [0, 68]), ("Numpad8", "ArrowUp", 0, 38, [0, 72]),  # NumLock off
]


def com_cells(tool, com, *args):
    return subprocess.run([tool, "com", com] + [str(a) for a in args], check=True,
                          stdout=subprocess.PIPE, text=True).stdout


async def canvas_cells(browser, tool):
    """The canvas decoded: (its size, the cells, pixels outside the picture
    that are not black)."""
    w, h, rgba = await browser.canvas()
    with tempfile.NamedTemporaryFile(suffix=".rgba") as f:
        f.write(rgba)
        f.flush()
        out = subprocess.run([tool, "canvas", str(w), str(h), f.name], check=True,
                             stdout=subprocess.PIPE, text=True).stdout
    cells, outside = out.rsplit("outside ", 1)
    return (w, h), cells, int(outside)


async def shows(browser, tool, want, what, size=None):
    """Waits until the canvas shows the cells `want` (the cursor blinks, so
    a read may catch it on), at `size` when given, black around the
    picture."""
    loop = asyncio.get_running_loop()
    until = loop.time() + DEADLINE
    while True:
        got_size, got, outside = await canvas_cells(browser, tool)
        wrong = None
        if size and got_size != size:
            wrong = "the canvas is %d x %d, not %d x %d" % (got_size + size)
        elif got != want:
            rows = [i for i, (a, b) in enumerate(zip(got.split("\n"), want.split("\n"))) if a != b]
            wrong = "rows %s differ; row %d is\n  %s\nnot\n  %s" % (
                rows, rows[0], got.split("\n")[rows[0]], want.split("\n")[rows[0]])
        elif outside:
            wrong = "%d pixels outside the 4 : 3 picture are not black" % outside
        if wrong is None:
            return
        if loop.time() > until:
            raise AssertionError("%s: %s" % (what, wrong))
        await asyncio.sleep(0.1)


async def ended(browser, name, status):
    await browser.wait_for("Module.vukExitStatus !== undefined", what="the program's end")
    got = await browser.evaluate("Module.vukExitStatus")
    text = await browser.evaluate("document.getElementById('vuk-status').textContent")
    assert got == status, "status %s, not %s; the page says: %s" % (got, status, text)
    assert "%s ended with status %d." % (name, status) in text, "the page says: %s" % text
    return text


async def keys(browser, base, tool, keyshow, _):
    await browser.open(base + "tests/web/pages/keyshow/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    typed = []
    for code, key, modifiers, virtual, dos in KEYS:
        await press(browser, code, key, virtual, modifiers)
        typed += dos
        await asyncio.sleep(0.01)
    # The .COM's screen as Esc, which draws nothing, ends it.
    await shows(browser, tool, com_cells(tool, keyshow, *(typed + [27])),
                "%d keys typed in the page and into KEYSHOW.COM" % len(KEYS))
    # The page takes the keys from the browser, but for its reload and close
    # keys (synthetic events: nothing reloads).
    kept = await browser.evaluate("""['F5', 'KeyR', 'KeyW'].map(code =>
        window.dispatchEvent(new KeyboardEvent('keydown',
            {code: code, key: code, ctrlKey: code !== 'F5', cancelable: true})))""")
    assert kept == [True, True, True], "F5, Ctrl+R, Ctrl+W kept their meaning: %s" % kept
    taken = await browser.evaluate("""window.dispatchEvent(new KeyboardEvent('keydown',
        {code: 'KeyQ', key: 'q', cancelable: true}))""")
    assert not taken, "a key the program takes keeps the browser's default"
    await press(browser, "Escape", "Escape", 27, 0)
    await ended(browser, "keyshow", 0)
    print("%d keys (%d bytes) give KEYSHOW.COM's screen in the page, cell by cell; the "
          "browser keeps F5, Ctrl+R and Ctrl+W; Esc gives status 0" % (len(KEYS), len(typed)))


def title(tool, tromblix):
    return com_cells(tool, tromblix, "--row", 15, "HIT SPACE")


async def tromblix(browser, base, tool, _, tromblix_com):
    await browser.resize(1280, 960)
    await browser.open(base + "game/tromblix/index.html")
    want = title(tool, tromblix_com)
    await shows(browser, tool, want, "the title screen against TROMBLIX.COM's")
    for what, quit_key in [("K", ("KeyK", "k", 0, 75)),
                           ("the Left arrow (DOS's 0, 75)", ("ArrowLeft", "ArrowLeft", 0, 37))]:
        _, before, _ = await canvas_cells(browser, tool)
        await press(browser, "Space", " ", 32, 0)
        loop = asyncio.get_running_loop()
        until = loop.time() + DEADLINE
        while (await canvas_cells(browser, tool))[1] == before:
            assert loop.time() < until, "space started no game"
            await asyncio.sleep(0.1)
        code, key, modifiers, virtual = quit_key
        await press(browser, code, key, virtual, modifiers)
        await shows(browser, tool, want, "the title screen after a game ended with %s" % what)
    await press(browser, "Escape", "Escape", 27, 0)
    text = await ended(browser, "tromblix", 0)
    print("tromblix's title equals TROMBLIX.COM's, and again after games ended with K and "
          "with the Left arrow; Esc: \"%s\"" % text)


async def resize(browser, base, tool, _, tromblix_com):
    await browser.open(base + "game/tromblix/index.html")
    want = title(tool, tromblix_com)
    # Sizes where each dot of the picture covers a pixel at least, so that
    # the cells can be read back: wide, tall, between two whole factors
    # (where the picture fills the page, but for 700 x 500: a whole factor
    # fills 90 % of it).
    sizes = [(1280, 960, 1), (800, 600, 1), (640, 480, 1), (1000, 500, 1), (700, 1000, 1),
             (1919, 1079, 1), (1280, 800, 1), (700, 500, 1), (700, 500, 2)]
    for width, height, ratio in sizes:
        await browser.resize(width, height, ratio)
        size = (width * ratio, height * ratio)
        await shows(browser, tool, want, "%d x %d at ratio %d" % (width, height, ratio), size)
        print("%d x %d at ratio %d: the 4 : 3 title, centred on black" % (width, height, ratio))


async def sleep_time(browser, base, *_):
    await browser.open(base + "tests/web/pages/dosclock/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    for _ in range(5):  # the four tones and the speaker off
        await press(browser, "KeyA", "a", 65, 0)
    await browser.evaluate("""window.vukTicks = 0; setInterval(() => vukTicks++, 10);
        window.addEventListener('keydown', () => { window.vukSpaceAt = performance.now(); });
        const onExit = Module.onExit;
        Module.onExit = s => { window.vukExitAt = performance.now(); onExit(s); };""")
    await press(browser, "Space", " ", 32, 0)
    await ended(browser, "dosclock", 0)
    took, ticks = await browser.evaluate("[vukExitAt - vukSpaceAt, vukTicks]")
    # 18 ticks are 989 ms; the wait begins within the tick of the press.
    assert 850 <= took <= 1250, "a wait of 18 ticks took %.0f ms" % took
    assert ticks >= 40, "the page's 10 ms timer ran %d times meanwhile" % ticks
    print("a wait of 18 ticks took %.0f ms; the page's 10 ms timer ran %d times meanwhile"
          % (took, ticks))


async def speaker(browser, base, *_):
    await browser.open(base + "tests/web/pages/dosclock/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    state = await browser.evaluate("Module.vukSpeaker().state")
    assert state == "none", "audio before the first key press: %s" % state
    for tone in [220, 440, 1000, 3000, None]:
        await press(browser, "KeyA", "a", 65, 0)
        divisor = 1331000 // tone if tone else None  # what the DOS build sets for the tone
        loop = asyncio.get_running_loop()
        until = loop.time() + DEADLINE
        while True:
            s = await browser.evaluate("Module.vukSpeaker()")
            if (s["sounding"] == 1) == bool(tone) and (not tone or s["divisor"] == divisor):
                break
            assert loop.time() < until, "the speaker after tone %s: %s" % (tone, s)
            await asyncio.sleep(0.02)
        if tone:
            hz = 1193182 / divisor
            assert abs(s["frequency"] - hz) < hz * 1e-4 and s["gain"] > 0, \
                "divisor %d: the oscillator %s, not %.3f Hz and sounding" % (divisor, s, hz)
            print("divisor %d: the oscillator plays %.3f Hz" % (divisor, s["frequency"]))
        else:
            assert s["gain"] == 0, "the speaker off: the oscillator %s" % s
            print("the speaker off: the oscillator is silent")


# An audio that starts late, as some browsers start it: it says it is
# suspended, whatever it does, until the test lets it run.
LATE_AUDIO = """
const Real = window.AudioContext;
window.AudioContext = class extends Real {
    constructor(...a) { super(...a); this.vukHeld = true; }
    get state() { return this.vukHeld ? 'suspended' : super.state; }
    resume() {
        return new Promise(done => {
            window.vukAudioGo = () => {
                this.vukHeld = false;
                super.resume().then(() => {
                    if (this.onstatechange) this.onstatechange();
                    done();
                });
            };
        });
    }
};
"""


async def speaker_late(browser, base, *_):
    await browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": LATE_AUDIO})
    await browser.open(base + "tests/web/pages/dosclock/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    tones = [220, 440, 1000, 3000]
    for _ in tones + [None]:
        await press(browser, "KeyA", "a", 65, 0)
    await browser.wait_for("Module.vukSpeaker().sounding === 0 && "
                           "Module.vukSpeaker().divisor === %d" % (1331000 // tones[-1]),
                           what="the four tones and the speaker off")
    await browser.wait_for("typeof window.vukAudioGo === 'function'",
                           what="the page asking the audio to run")
    await browser.evaluate("vukAudioGo()")
    await browser.wait_for("Module.vukSpeaker().state === 'running' && "
                           "Module.vukSpeaker().replayed.length > 0", what="the audio running")
    replayed = (await browser.evaluate("Module.vukSpeaker()"))["replayed"]
    played = []  # each tone once: the program sets the divisor and the gate apart
    for _, hz, gain in replayed:
        if gain > 0 and (not played or played[-1] != round(hz)):
            played.append(round(hz))
    want = [round(1193182 / (1331000 // tone)) for tone in tones]
    assert played == want, "played late: %s, not %s (all: %s)" % (played, want, replayed)
    assert replayed[-1][2] == 0, "the speaker ends on: %s" % replayed
    times = [when for when, _, _ in replayed]
    assert times == sorted(times), "out of order: %s" % replayed
    print("an audio that runs late plays the %d tones sounded before, in order over %.2f s, "
          "and then the speaker off" % (len(tones), times[-1]))


CASES = {"keys": keys, "tromblix": tromblix, "resize": resize, "time": sleep_time,
         "speaker": speaker, "speaker-late": speaker_late}


if __name__ == "__main__":
    run_case(CASES[sys.argv[1]], sys.argv[2], 1280, 960, *sys.argv[3:6])
