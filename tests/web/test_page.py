"""The programs' pages as whoever opens them meets them, in headless Chromium
over its DevTools protocol: served under a strict Content-Security-Policy
with no request that fails; the page in one file opened from disk; files
that cannot be loaded said in the page; the keys given back to the browser
once the program ends; a canvas larger than the picture's ceiling; a hidden
page that draws nothing.

  test_page.py <case> <web tree> [<web_reference> <pc_cells> <TROMBLIX.COM>]
  case: strict | single-file | faults | ceiling | hidden

Every page is served with the policy below. Exit status 0 when the case
holds; 77 (skipped) without a browser.
"""

import asyncio
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, chromium_path, serve  # noqa: E402
from test_dos_web import shows, title  # noqa: E402
from test_web import differences, press  # noqa: E402

POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self' data:")
DEADLINE = int(os.environ.get("VUK_WAIT_SECONDS", "30"))

# The three pages: folder, program, and whether it is a DOS program's.
PAGES = [("demo", "vukdemo", False), ("game", "tromblix", True),
         ("examples", "vuk_example_dos_web", True)]

# What the page sees of itself: policy violations, and the puts on the
# canvas, with their rectangles.
WATCH = """
window.vukViolations = [];
document.addEventListener('securitypolicyviolation',
    e => vukViolations.push(e.violatedDirective + ' ' + e.blockedURI));
window.vukPuts = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, ...rect) {
    vukPuts.push(rect.length ? rect : [0, 0, image.width, image.height]);
    return put.call(this, image, x, y, ...rect);
};
"""


class Requests:
    """The page's requests that failed, or were answered 400 and above."""

    def __init__(self, browser):
        self.failed = []
        browser.listeners.append(self.on_event)

    def on_event(self, data):
        method, params = data.get("method"), data.get("params", {})
        if method == "Network.responseReceived" and params["response"]["status"] >= 400:
            self.failed.append("%s: %d" % (params["response"]["url"],
                                           params["response"]["status"]))
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            self.failed.append("%s: %s" % (params.get("requestId"), params.get("errorText")))


async def start(browser, watch=""):
    await browser.send("Network.enable")
    await browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH + watch})


async def status_text(browser):
    return await browser.evaluate("document.getElementById('vuk-status').textContent")


async def prevented(browser, *keys):
    """Which of the keys ((KeyboardEvent.code, .key) pairs) the page keeps
    from the browser: synthetic keydowns, which the browser itself does not
    act on; their codes."""
    return await browser.evaluate("""%s.filter(([code, key]) => !window.dispatchEvent(
        new KeyboardEvent('keydown', {code: code, key: key, cancelable: true})))
        .map(([code]) => code)""" % [list(k) for k in keys])


async def strict(browser, base, *_):
    requests = Requests(browser)
    await start(browser)
    for folder, name, dos in PAGES:
        await browser.open("%s%s/%s/index.html" % (base, folder, name))
        await browser.wait_for("Module.vukFirstFrame > 0", what="%s's first frame" % name)
        size = await browser.evaluate("[canvas.width, canvas.height, innerWidth, innerHeight]")
        assert size[:2] == size[2:], "%s: the canvas is %s x %s in a page of %s x %s" % (
            (name,) + tuple(size))
        assert await browser.evaluate("document.getElementById('vuk-status').hidden"), \
            "%s: the status line shows \"%s\" while it runs" % (name, await status_text(browser))
        # While the program runs, the page takes its keys but never F11 and F12.
        taken = await prevented(browser, ("Tab", "Tab"), ("KeyQ", "q"), ("F11", "F11"),
                                ("F12", "F12"), ("F5", "F5"))
        assert taken == ["Tab", "KeyQ"], "%s: while it runs, the page takes %s" % (name, taken)
        await press(browser, "Escape", "Escape", 27, 0)
        await browser.wait_for("Module.vukExitStatus === 0", what="%s's end" % name)
        text = await status_text(browser)
        assert "%s ended with status 0." % name in text, "%s: the page says %s" % (name, text)
        # Once it has ended, every key is the browser's again.
        taken = await prevented(browser, ("Tab", "Tab"), ("Space", " "), ("KeyQ", "q"),
                                ("Backspace", "Backspace"), ("F11", "F11"), ("Escape", "Escape"))
        assert taken == [], "%s: after its end, the page still takes %s" % (name, taken)
        violations = await browser.evaluate("vukViolations")
        assert not violations, "%s under the policy: %s" % (name, violations)
        print("%s: runs under \"%s\", takes Tab but not F11 or F12, and gives every key back "
              "after \"%s\"" % (name, POLICY, text))
    assert not requests.failed, "requests that failed: %s" % requests.failed
    print("no request failed")


async def single_file(browser, _, tree, *__):
    requests = Requests(browser)
    await start(browser)
    for folder, name, _ in PAGES:
        path = os.path.join(tree, folder, name + ".html")
        alone = tempfile.mkdtemp(prefix="vuk-single-")
        try:
            # The page alone in a folder, as an attachment or a USB stick has it.
            shutil.copy(path, alone)
            await browser.open("file://" + os.path.join(alone, name + ".html"))
            await browser.wait_for("Module.vukFirstFrame > 0", what="%s's first frame" % name)
            await press(browser, "Escape", "Escape", 27, 0)
            await browser.wait_for("Module.vukExitStatus === 0", what="%s's end" % name)
        finally:
            shutil.rmtree(alone)
        print("%s.html (%d bytes): runs from file:// alone, and Esc ends it with status 0" % (
            name, os.path.getsize(path)))
    assert not requests.failed, "requests that failed: %s" % requests.failed


# A served page with one of its files made wrong, and what the page must
# say.
FAULTS = [
    ("the script missing", "vukdemo.js", None, ["vukdemo.js", "HTTP 404"]),
    ("the WebAssembly missing", "vukdemo.wasm", None, ["vukdemo.wasm", "HTTP 404"]),
    ("the WebAssembly corrupt", "vukdemo.wasm", b"\0asm\1\0\0\0junk",
     ["vukdemo.wasm", "no WebAssembly module"]),
    ("the page's code missing", "vuk-loader.js", None,
     ["If this line stays", "python3 -m http.server", "vukdemo.html"]),
]


async def faults(browser, _, tree, *__):
    work = tempfile.mkdtemp(prefix="vuk-faults-")
    try:
        for what, name, content, wants in FAULTS:
            folder = os.path.join(work, what.replace(" ", "-"))
            shutil.copytree(os.path.join(tree, "demo", "vukdemo"), folder)
            os.remove(os.path.join(folder, name))
            if content is not None:
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(content)
        server, base = serve(work, headers={"Content-Security-Policy": POLICY})
        try:
            for what, _, _, wants in FAULTS:
                await browser.open(base + what.replace(" ", "-") + "/index.html")
                await browser.wait_for(
                    " && ".join("document.getElementById('vuk-status').textContent"
                                ".includes(%r)" % w for w in wants) +
                    " && !document.getElementById('vuk-status').hidden",
                    what="the page to say %s" % wants)
                text = " ".join((await status_text(browser)).split())
                print("%s: the page says \"%s\"" % (what, text))
        finally:
            server.shutdown()
        # A served page opened from disk.
        page = os.path.abspath(os.path.join(tree, "demo", "vukdemo", "index.html"))
        await browser.open("file://" + page)
        wants = ["python3 -m http.server", "scripts/run-web.sh", "vukdemo.html"]
        await browser.wait_for(" && ".join(
            "document.getElementById('vuk-status').textContent.includes(%r)" % w for w in wants),
            what="the page to say how to serve it")
        print("index.html from file://: the page says \"%s\"" % await status_text(browser))
    finally:
        shutil.rmtree(work)


async def canvas_is(browser, reference, w, h, what):
    """Waits until the canvas equals the desktop's picture at w x h."""
    want = subprocess.run([reference, str(w), str(h)], check=True,
                          stdout=subprocess.PIPE).stdout
    loop = asyncio.get_running_loop()
    until = loop.time() + DEADLINE
    while True:
        cw, ch, got = await browser.canvas()
        wrong = "canvas %d x %d, not %d x %d" % (cw, ch, w, h) if (cw, ch) != (w, h) \
            else differences(got, want, w)
        if wrong is None:
            return
        assert loop.time() < until, "%s: %s" % (what, wrong)
        await asyncio.sleep(0.1)


HUGE = (8000, 6000, 3)  # a canvas of 24000 x 18000 device pixels
CEILING = (4000, 3000)  # the picture a whole factor (6) smaller


async def ceiling(browser, base, _, reference, pc_cells, tromblix_com):
    await start(browser)
    # The picture at the ceiling is the desktop's at that size, and so is
    # the picture once the page is small again.
    await browser.open(base + "tests/web/pages/webprobe/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    await browser.resize(*HUGE)
    await canvas_is(browser, reference, *CEILING, what="8000 x 6000 at ratio 3")
    style = await browser.evaluate("getComputedStyle(canvas).imageRendering")
    assert style == "pixelated", "the canvas is scaled with %s" % style
    await browser.resize(1280, 800)
    await canvas_is(browser, reference, 1280, 800, what="1280 x 800 after it")
    print("webprobe: at 8000 x 6000 at ratio 3 the canvas holds the desktop's %d x %d "
          "picture, scaled up without smoothing; back at 1280 x 800, the desktop's picture"
          % CEILING)
    # vukdemo lives on through it.
    await browser.open(base + "demo/vukdemo/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="vukdemo's first frame")
    for width, height, ratio in [HUGE, (1280, 800, 1)]:
        await browser.resize(width, height, ratio)
        w, h = min(width * ratio, CEILING[0]), min(height * ratio, CEILING[1])
        await browser.wait_for("canvas.width === %d && canvas.height === %d" % (w, h),
                               what="vukdemo's canvas at %d x %d" % (w, h))
        await browser.evaluate("window.vukSeen = vukPuts.length")
        await browser.wait_for(
            "vukPuts.length > vukSeen + 5 && Module.vukExitStatus === undefined",
            what="vukdemo drawing at %d x %d at ratio %d" % (width, height, ratio))
    memory = await browser.evaluate("Module.HEAPU8.length") >> 20
    assert memory <= 160, "vukdemo's memory: %d MB" % memory
    print("vukdemo draws on at 8000 x 6000 at ratio 3 and back at 1280 x 800; its memory: "
          "%d MB" % memory)
    # tromblix shows its title through it.
    await browser.open(base + "game/tromblix/index.html")
    want = title(pc_cells, tromblix_com)
    for width, height, ratio in [HUGE, (1280, 800, 1)]:
        await browser.resize(width, height, ratio)
        size = (min(width * ratio, CEILING[0]), min(height * ratio, CEILING[1]))
        await shows(browser, pc_cells, want, "tromblix at %d x %d at ratio %d" % (
            width, height, ratio), size)
    print("tromblix shows its title at 8000 x 6000 at ratio 3 and back at 1280 x 800")


# The page's visibility as the test sets it, and the program's turns
# counted: the browser's turns for the web build, the waits for a DOS
# program.
HIDDEN = """
window.vukHidden = false;
Object.defineProperty(Document.prototype, 'hidden', {get: () => window.vukHidden});
window.vukTurns = 0;
const post = MessagePort.prototype.postMessage;
MessagePort.prototype.postMessage = function (...a) { vukTurns++; return post.apply(this, a); };
const later = window.setTimeout;
window.setTimeout = function (...a) { vukTurns++; return later.apply(this, a); };
window.vukShow = shown => {
    vukHidden = !shown;
    document.dispatchEvent(new Event('visibilitychange'));
};
"""


async def hidden_while(browser, what, turns=60):
    """Hides the page for `turns` of the program's turns; fails on any put."""
    await browser.evaluate("vukShow(false); window.vukPutsThen = vukPuts.length; "
                           "window.vukTurnsThen = vukTurns")
    await browser.wait_for("vukTurns > vukTurnsThen + %d" % turns, what="%s hidden" % what)
    puts = await browser.evaluate("vukPuts.length - vukPutsThen")
    assert puts == 0, "%s: %d puts while hidden" % (what, puts)


async def hidden(browser, base, _, reference, pc_cells, tromblix_com):
    await start(browser, HIDDEN)
    await browser.open(base + "tests/web/pages/webprobe/index.html")
    await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
    await canvas_is(browser, reference, 1280, 720, "the start")
    await hidden_while(browser, "webprobe")
    # A change while hidden is drawn once shown, as a whole picture.
    await press(browser, "KeyC", "c", 67, 0)
    await hidden_while(browser, "webprobe after a change")
    await browser.evaluate("vukShow(true)")
    want = subprocess.run([reference, "1280", "720", "changed"], check=True,
                          stdout=subprocess.PIPE).stdout
    await browser.wait_for("vukPuts.length > vukPutsThen", what="a put once shown")
    first = await browser.evaluate("vukPuts[vukPutsThen]")
    assert first == [0, 0, 1280, 720], "the first put once shown: %s" % first
    _, _, got = await browser.canvas()
    assert got == want, "once shown: %s" % differences(got, want, 1280)
    print("webprobe: nothing put while hidden, a change included; once shown, the whole "
          "picture, the desktop's")

    await browser.open(base + "game/tromblix/index.html")
    want = title(pc_cells, tromblix_com)
    await shows(browser, pc_cells, want, "tromblix's title")
    # The cursor blinks every 267 ms where the page is seen.
    await hidden_while(browser, "tromblix", 20)
    await browser.evaluate("vukShow(true)")
    await browser.wait_for("vukPuts.length > vukPutsThen", what="a put once shown")
    first = await browser.evaluate("vukPuts[vukPutsThen]")
    assert first == [0, 0, 1280, 720], "the first put once shown: %s" % first
    await shows(browser, pc_cells, want, "tromblix's title once shown")
    print("tromblix: nothing put while hidden, the cursor's blink included; once shown, the "
          "whole title")


CASES = {"strict": strict, "single-file": single_file, "faults": faults, "ceiling": ceiling,
         "hidden": hidden}


async def main(case, tree, args):
    server, base = serve(tree, headers={"Content-Security-Policy": POLICY})
    try:
        async with Browser(1280, 720) as browser:
            await CASES[case](browser, base, tree, *args)
    finally:
        server.shutdown()


if __name__ == "__main__":
    try:
        chromium_path()
    except RuntimeError as error:
        print("%s: skipped" % error)
        sys.exit(77)
    asyncio.run(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
