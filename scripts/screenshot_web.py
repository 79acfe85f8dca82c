"""Grabs a page of the web build in headless Chromium as a PNG, after the
program has drawn for a while (scripts/screenshot-web.sh).

  screenshot_web.py <folder> <page> <width> <height> <seconds> <output.png> [key...]

The keys (KeyboardEvent.code values) are typed 0.3 s apart before the wait.
"""

import asyncio
import base64
import os
import sys

sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, serve  # noqa: E402


async def main(folder, page, width, height, seconds, output, keys):
    server, base = serve(folder)
    try:
        async with Browser(width, height) as browser:
            await browser.open(base + page)
            await browser.wait_for("Module.vukFirstFrame > 0", what="the first frame")
            for key in keys:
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
    a = sys.argv
    asyncio.run(main(a[1], a[2], int(a[3]), int(a[4]), float(a[5]), a[6], a[7:]))
