"""The web build's figures in headless Chromium: refreshes at 1910 x 1020
and 1024 x 512 beside the SDL2 build's exact way on the dummy driver,
paced vukdemo's report and the browser's CPU, the page's weight and the
time from load to the first frame.

  bench_web.py <web tree> <web_native_refresh> <read_row>
"""

import asyncio
import gzip
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, serve  # noqa: E402

HZ = os.sysconf("SC_CLK_TCK")


def tree_ticks(pid):
    """User and system clock ticks of a process and all its descendants."""
    parent, ticks = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parent[int(entry)] = int(fields[1])
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
    total, todo = 0, [pid]
    while todo:
        p = todo.pop()
        total += ticks.get(p, 0)
        todo.extend(c for c, pp in parent.items() if pp == p)
    return total


def browser_version():
    """The browser's version line, as `chromium --version` prints it."""
    return subprocess.run(["chromium", "--version"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout.strip()


def weight(folder, name):
    files = ["index.html", "vuk-loader.js", "vuk-page.css", name + ".js", name + ".wasm", "vuk-touchkeys.js",
             "vuk-touchkeys.css"]
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    packed = sum(len(gzip.compress(open(os.path.join(folder, f), "rb").read(), 9))
                 for f in files)
    return raw, packed


async def refreshes(base, native, width, height):
    out = subprocess.run([native, str(width), str(height)], check=True,
                         stdout=subprocess.PIPE, text=True).stdout
    desktop = {line.split()[1]: [float(v) for v in line.split()[2:4]] for line in out.splitlines()}
    async with Browser(width, height) as browser:
        await browser.open(base + "bench/web/pages/webbench/index.html")
        await browser.wait_for("document.getElementById('vuk-status') && " +
                               "window.Module && Module.vukFirstFrame > 0", what="the page")
        deadline = time.monotonic() + 120
        while "done" not in browser.console and time.monotonic() < deadline:
            await asyncio.sleep(0.1)
        page = {line.split()[1]: [float(v) for v in line.split()[2:4]] for line in browser.console
                if line.startswith("page ")}
    for kind in ("full", "1%", "none"):
        print("  %4d x %4d  %-4s  page %7.1f us (median %7.1f)   desktop, dummy driver %7.1f us "
              "(median %7.1f)   ratio of the means %.2f, of the medians %.2f" % (
                  width, height, kind, page[kind][0], page[kind][1], desktop[kind][0],
                  desktop[kind][1], page[kind][0] / desktop[kind][0],
                  page[kind][1] / desktop[kind][1]))


async def paced_demo(base, read_row, folder):
    async with Browser(1910, 1020) as browser:
        start = time.monotonic()
        await browser.open(base + "demo/vukdemo/index.html")
        await browser.wait_for("Module.vukFirstFrame > 0", what="vukdemo's first frame")
        first = await browser.evaluate("""(() => {
            const n = performance.getEntriesByType('navigation')[0];
            return [Module.vukFirstFrame, n.loadEventEnd, n.domContentLoadedEventEnd];
        })()""")
        await asyncio.sleep(max(0, start + 11 - time.monotonic()))
        before = tree_ticks(browser.process.pid)
        await asyncio.sleep(max(0, start + 21 - time.monotonic()))
        after = tree_ticks(browser.process.pid)
        await asyncio.sleep(max(0, start + 21.5 - time.monotonic()))
        w, h, rgba = await browser.canvas()
        with tempfile.NamedTemporaryFile(suffix=".rgb") as shot:
            shot.write(bytes(b for i, b in enumerate(rgba) if i % 4 != 3))
            shot.flush()
            report = subprocess.run([read_row, shot.name, str(w), str(h), "0"], check=True,
                                    stdout=subprocess.PIPE, text=True).stdout.strip()
    cpu = 100.0 * (after - before) / HZ / 10
    raw, packed = weight(os.path.join(folder, "demo", "vukdemo"), "vukdemo")
    print("vukdemo's page, paced, 1910 x 1020: report \"%s\", browser CPU %.1f %% of a core "
          "(all its processes, seconds 11 to 21)" % (report, cpu))
    print("vukdemo's page: %d bytes (all its files), %d gzipped; first frame %.0f ms after "
          "navigation began, %.0f ms after the load event" % (
              raw, packed, first[0], first[0] - first[1]))


async def main(folder, native, read_row):
    server, base = serve(folder)
    try:
        print("headless %s; refreshes: the mean of 300 (the page's turns for the browser "
              "included) and their median (a refresh without one)" % browser_version())
        for width, height in [(1910, 1020), (1024, 512)]:
            await refreshes(base, native, width, height)
        await paced_demo(base, read_row, folder)
    finally:
        server.shutdown()


if __name__ == "__main__":
    asyncio.run(main(*sys.argv[1:4]))
