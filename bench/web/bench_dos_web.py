"""The DOS programs' pages in headless Chromium, at 1280 x 960: the
browser's CPU on tromblix's title screen (the cursor blinking, the game
waiting for Space), each page's weight, and the time from load to the
first frame.

  bench_dos_web.py <web tree>

The CPU is the browser's and all its processes' user and system time over
20 s, from 2 s after the first frame; each of the 3 runs and each of the 5
loads is a browser of its own with a new profile, so every load is a first
visit. Each figure is given as its median and its range (lowest to
highest).
"""

import asyncio
import os
import statistics
import sys

sys.dont_write_bytecode = True
from bench_web import HZ, browser_version, tree_ticks, weight  # noqa: E402
from browser import Browser, serve  # noqa: E402

WIDTH, HEIGHT = 1280, 960
SETTLE, SECONDS, RUNS, LOADS = 2, 20, 3, 5
PAGES = [("game/tromblix", "tromblix"),
         ("examples/vuk_example_dos_web", "vuk_example_dos_web")]


def spread(values, unit, digits):
    return "median %.*f%s (%.*f to %.*f)" % (digits, statistics.median(values), unit, digits,
                                             min(values), digits, max(values))


async def open_first_frame(browser, base, folder, name):
    """Loads the page and waits for its first frame; returns the frame's
    time after navigation began and after the load event, in ms."""
    await browser.open(base + folder + "/index.html")
    await browser.wait_for("window.Module && Module.vukFirstFrame > 0",
                           what="%s's first frame" % name)
    return await browser.evaluate("""(() => {
        const n = performance.getEntriesByType('navigation')[0];
        return [Module.vukFirstFrame, Module.vukFirstFrame - n.loadEventEnd];
    })()""")


async def still_running(browser, name):
    """Fails unless the program still runs and shows more than one colour."""
    ended = await browser.evaluate("Module.vukExitStatus !== undefined || " +
                                   "!document.getElementById('vuk-status').hidden")
    _, _, rgba = await browser.canvas()
    if ended or len(set(rgba[0::4])) < 2:
        raise AssertionError("%s is no longer on its screen; the page printed: %s" % (
            name, browser.console[-10:]))


async def idle_cpu(browser, name):
    """Per cent of a core over SECONDS from SETTLE on, the program still on
    its screen at the end."""
    await asyncio.sleep(SETTLE)
    before = tree_ticks(browser.process.pid)
    await asyncio.sleep(SECONDS)
    after = tree_ticks(browser.process.pid)
    await still_running(browser, name)
    return 100.0 * (after - before) / HZ / SECONDS


async def title_cpu(base):
    """Per cent of a core over SECONDS on tromblix's title screen."""
    async with Browser(WIDTH, HEIGHT) as browser:
        await open_first_frame(browser, base, *PAGES[0])
        return await idle_cpu(browser, "tromblix")


async def first_frame(base, folder, name):
    async with Browser(WIDTH, HEIGHT) as browser:
        return await open_first_frame(browser, base, folder, name)


async def main(tree):
    server, base = serve(tree)
    try:
        print("headless %s; the DOS programs' pages at %d x %d" % (
            browser_version(), WIDTH, HEIGHT))
        cpu = []
        for run in range(RUNS):
            cpu.append(await title_cpu(base))
            print("  run %d of %d: %.2f %% of a core" % (run + 1, RUNS, cpu[-1]))
        print("tromblix's title screen, the cursor blinking: browser CPU %s of a core over "
              "%d runs (all its processes, %d s from %d s after the first frame)" % (
                  spread(cpu, " %", 2), RUNS, SECONDS, SETTLE))
        for folder, name in PAGES:
            raw, packed = weight(os.path.join(tree, folder), name)
            loads = [await first_frame(base, folder, name) for _ in range(LOADS)]
            print("%s's page: %d bytes (all its files), %d gzipped; first frame %s after "
                  "the load event, %s after navigation began, over %d loads" % (
                      name, raw, packed, spread([load[1] for load in loads], " ms", 0),
                      spread([load[0] for load in loads], " ms", 0), LOADS))
    finally:
        server.shutdown()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1]))
