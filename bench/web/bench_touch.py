"""What the touch screen's keys cost while nothing is touched: the browser's
CPU on tromblix's title screen (the cursor blinking, the game waiting for
Space) on a phone of 390 x 844 CSS pixels at a device pixel ratio of 3 with
touch emulation, with the strip of keys and without it (?keys=0). Both ways
the picture is the same 640 x 480 pixels; only its black surround differs.

  bench_touch.py <web tree>

The CPU is the browser's and all its processes' user and system time over
20 s, from 2 s after the first frame; each of the 3 runs of each way is a
browser of its own, the two ways taking turns. Given as the median and the
range (lowest to highest).
"""

import asyncio
import sys

sys.dont_write_bytecode = True
from bench_dos_web import RUNS, SECONDS, idle_cpu, spread  # noqa: E402
from bench_web import browser_version  # noqa: E402
from browser import Browser, serve  # noqa: E402

WIDTH, HEIGHT = 390, 844


async def title_cpu(base, query):
    async with Browser(WIDTH, HEIGHT) as browser:
        await browser.send("Emulation.setDeviceMetricsOverride", {
            "width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 3, "mobile": True})
        await browser.send("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
        await browser.open(base + "game/tromblix/index.html" + query)
        await browser.wait_for("Module.vukFirstFrame > 0", what="tromblix's first frame")
        keys = await browser.evaluate("document.querySelectorAll('#vuk-touch button').length")
        assert (keys > 0) == (query == ""), "%d keys on the page%s" % (keys, query)
        return await idle_cpu(browser, "tromblix")


async def main(tree):
    server, base = serve(tree)
    try:
        print("headless %s; tromblix's title at %d x %d, ratio 3, touch emulation" % (
            browser_version(), WIDTH, HEIGHT))
        cpu = {"": [], "?keys=0": []}
        for run in range(RUNS):
            for query in cpu:
                cpu[query].append(await title_cpu(base, query))
                print("  run %d of %d, %s: %.2f %% of a core" % (
                    run + 1, RUNS, query or "the strip", cpu[query][-1]))
        for query, what in [("", "with the strip"), ("?keys=0", "without it (?keys=0)")]:
            print("browser CPU %s: %s of a core over %d runs" % (
                what, spread(cpu[query], " %", 2), RUNS))
    finally:
        server.shutdown()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1]))
