"""The shipped pages' figures in headless Chromium, at 1280 x 800: the
browser's CPU with the page shown and hidden (another tab in front), the
WebAssembly memory after a resize storm, and the weight of the served page
and of the page in one file.

  bench_page.py <web tree> [cpu|memory|weight ...]   (all three by default)

The CPU is the browser's and all its processes' user and system time over
SECONDS, from SETTLE after the page was shown or hidden, in a browser of its
own for each of RUNS runs; it is given as its median and its range. The
storm is STORM resizes to sizes between 320 x 240 and 2560 x 1600, at
ratio 1 or 2 (each one taken by the program before the next), then one to
8000 x 6000 at ratio 3, then back to 1280 x 800. A page's weight is its
files as served (index.html, the page's code and style, the script and the
WebAssembly) and the page in one file, each raw and gzipped (level 9).
"""

import asyncio
import gzip
import os
import random
import statistics
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
from bench_web import HZ, browser_version, tree_ticks  # noqa: E402
from bench_web import weight as served_weight  # noqa: E402
from browser import Browser, serve  # noqa: E402

WIDTH, HEIGHT = 1280, 800
SETTLE, SECONDS, RUNS, STORM = 2, 10, 3, 100
PAGES = [("demo", "vukdemo"), ("game", "tromblix"), ("examples", "vuk_example_dos_web")]


def spread(values):
    return "median %.2f %% (%.2f to %.2f)" % (statistics.median(values), min(values),
                                              max(values))


async def running(browser, name):
    ended = await browser.evaluate("Module.vukExitStatus !== undefined")
    if ended:
        raise AssertionError("%s ended; the page printed: %s" % (name, browser.console[-10:]))


async def cpu_run(base, folder, name):
    """Per cent of a core shown, then hidden."""
    async with Browser(WIDTH, HEIGHT) as browser:
        await browser.open("%s%s/%s/index.html" % (base, folder, name))
        await browser.wait_for("Module.vukFirstFrame > 0", what="%s's first frame" % name)
        figures = []
        for shown in (True, False):
            if not shown:
                other = await browser.send("Target.createTarget", {"url": "about:blank"},
                                           session=False)
                await browser.send("Target.activateTarget", {"targetId": other["targetId"]},
                                   session=False)
                await browser.wait_for("document.hidden", what="%s hidden" % name)
            await asyncio.sleep(SETTLE)
            before = tree_ticks(browser.process.pid)
            await asyncio.sleep(SECONDS)
            after = tree_ticks(browser.process.pid)
            figures.append(100.0 * (after - before) / HZ / SECONDS)
        await running(browser, name)
    return figures


async def cpu(base):
    for folder, name in PAGES:
        shown, hidden = [], []
        for _ in range(RUNS):
            s, h = await cpu_run(base, folder, name)
            shown.append(s)
            hidden.append(h)
        print("%s: browser CPU shown %s, hidden %s of a core (%d runs of %d s)" % (
            name, spread(shown), spread(hidden), RUNS, SECONDS))


async def memory(base):
    sizes = random.Random(32)
    storm = [(sizes.randrange(320, 2561), sizes.randrange(240, 1601), sizes.choice((1, 2)))
             for _ in range(STORM)]
    for folder, name in PAGES[:2]:
        async with Browser(WIDTH, HEIGHT) as browser:
            await browser.open("%s%s/%s/index.html" % (base, folder, name))
            await browser.wait_for("Module.vukFirstFrame > 0", what="%s's first frame" % name)
            figures = [await browser.evaluate("Module.HEAPU8.length")]
            for steps in (storm, [(8000, 6000, 3)], storm + [(WIDTH, HEIGHT, 1)]):
                for width, height, ratio in steps:
                    await browser.resize(width, height, ratio)
                    factor = -(-max(width, height) * ratio // 4096)
                    await browser.wait_for(
                        "Math.abs(canvas.width - %d) <= 1 && Math.abs(canvas.height - %d) <= 1"
                        % (width * ratio / factor, height * ratio / factor),
                        what="%s at %d x %d at ratio %d" % (name, width, height, ratio))
                figures.append(await browser.evaluate("Module.HEAPU8.length"))
            await running(browser, name)
        print("%s: WebAssembly memory %.1f MB at the start, %.1f MB after %d resizes, %.1f MB "
              "after 8000 x 6000 at ratio 3, %.1f MB after %d resizes more and back to "
              "%d x %d" % (name, figures[0] / 2**20, figures[1] / 2**20, STORM,
                           figures[2] / 2**20, figures[3] / 2**20, STORM, WIDTH, HEIGHT))


def weight(tree):
    for folder, name in PAGES:
        served = served_weight(os.path.join(tree, folder, name), name)
        single_file = os.path.join(tree, folder, name + ".html")
        with open(single_file, "rb") as f:
            single = (os.path.getsize(single_file), len(gzip.compress(f.read(), 9)))
        print("%s: served page %d bytes, %.1f KB gzipped; in one file %d bytes, %.1f KB "
              "gzipped" % (name, served[0], served[1] / 1024, single[0], single[1] / 1024))


async def main(tree, modes):
    server, base = serve(tree)
    try:
        print("headless %s; the pages at %d x %d" % (browser_version(), WIDTH, HEIGHT))
        if "weight" in modes:
            weight(tree)
        if "memory" in modes:
            await memory(base)
        if "cpu" in modes:
            await cpu(base)
    finally:
        server.shutdown()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1], sys.argv[2:] or ["weight", "memory", "cpu"]))
