"""Grabs a page of the web build in headless Chromium as a PNG, after the
program has drawn for a while (scripts/screenshot-web.sh).

  screenshot_web.py [--touch] <folder> <page> <width> <height> <seconds> <output.png> [key...]

The keys (KeyboardEvent.code values) are typed 0.3 s apart before the wait.
With --touch the page is on a phone (a device pixel ratio of 3, touch
emulation): it shows its on-screen keys, and a key that has one is tapped.
"""

import asyncio
import base64
import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, serve  # noqa: E402


async def tap(browser, key):
    """Taps the key's on-screen button; False when the page has none."""
    box = await browser.evaluate("""(b => b && (r => [r.x + r.width / 2, r.y + r.height / 2])(
        b.getBoundingClientRect()))(document.querySelector('#vuk-touch button[data-key="%s"]'))"""
                                 % key)
    if not box:
        return False
    await browser.send("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": box[0], "y": box[1], "id": 1}]})
    await browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    return True


async def main(folder, page, width, height, seconds, output, keys, touch):
    server, base = serve(folder)
    try:
        async with Browser(width, height) as browser:
            if touch:
                await browser.send("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
                await browser.send("Emulation.setTouchEmulationEnabled",
                                   {"enabled": True, "maxTouchPoints": 5})
            await browser.open(base + page)
            await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
            for key in keys:
                if touch and await tap(browser, key):
                    await asyncio.sleep(0.3)
                    continue
                character = key[3:].lower() if key.startswith("Key") else \
                    " " if key == "Space" else key
                await browser.key(key, character, True, 0, 0,
                                  character if len(character) == 1 else None)
                await browser.key(key, character, False)
                await asyncio.sleep(0.3)
            await asyncio.sleep(seconds)
            shot = await browser.send("Page.captureScreenshot", {"format": "png"})
            with open(output, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
    finally:
        server.shutdown()


if __name__ == "__main__":
    a = sys.argv[1:]
    touch = a[:1] == ["--touch"]
    a = a[1:] if touch else a
    asyncio.run(main(a[0], a[1], int(a[2]), int(a[3]), float(a[4]), a[5], a[6:], touch))
