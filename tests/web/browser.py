"""A browser with one page, for the web tests and benchmarks: the pages
served from a folder on 127.0.0.1, real key events, the canvas read back,
and what the page printed.

Three engines, chosen by VUK_BROWSER: chromium (the default), headless and
driven over its DevTools protocol; firefox (firefox.py) and webkit
(webkit.py), driven over WebDriver. Each has the same methods: open,
evaluate, wait_for, resize, key, canvas, and console (the lines that the
page printed). Debian's chromium and python3-websockets, run with the
system's python3; Chromium is found on PATH, or named by VUK_CHROMIUM.
"""

import asyncio
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading


def serve(folder, console_script=None, headers=None):
    """Serves a folder on 127.0.0.1 at a free port, in a thread of its own,
    with `headers` ({name: value}) on every reply; returns (server, base
    address). With `console_script`, every page served loads that script
    first (from /vuk-console.js), for an engine whose driver cannot hear the
    page's console."""
    handler = functools.partial(QuietHandler, directory=folder, headers=headers or {})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.console_script = console_script
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def engine():
    """The engine class that VUK_BROWSER names."""
    name = os.environ.get("VUK_BROWSER", "chromium")
    if name == "firefox":
        from firefox import Firefox
        return Firefox
    if name == "webkit":
        from webkit import WebKit
        return WebKit
    if name != "chromium":
        raise SystemExit("VUK_BROWSER=%s: not chromium, firefox or webkit" % name)
    return Browser


def run_case(case, folder, width, height, *args):
    """Runs one test case, `await case(browser, base address, *args)`, in a
    browser of width x height with the folder served; exits with status 77
    (skipped) where the engine is missing."""
    kind = engine()
    missing = kind.missing()
    if missing:
        print("%s: skipped" % missing)
        sys.exit(77)

    async def run():
        server, base = serve(folder, kind.CONSOLE_SCRIPT)
        try:
            async with kind(width, height) as browser:
                print("in %s" % browser.version)
                await case(browser, base, *args)
        finally:
            server.shutdown()

    asyncio.run(run())


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def __init__(self, *args, headers=None, **kwargs):
        self.extra_headers = headers or {}
        super().__init__(*args, **kwargs)

    def end_headers(self):
        for name, value in self.extra_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass

    def do_GET(self):
        script = self.server.console_script
        if script is None:
            return super().do_GET()
        path = self.path.split("?", 1)[0]
        if path == "/vuk-console.js":
            return self._send(script.encode(), "text/javascript")
        local = self.translate_path(path)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        if not local.endswith(".html") or not os.path.isfile(local):
            return super().do_GET()
        with open(local, "rb") as f:
            page = f.read()
        # Before any script of the page's own.
        tag = b'<script src="/vuk-console.js"></script>'
        at = page.find(b"<head>")
        at = at + len(b"<head>") if at >= 0 else 0
        self._send(page[:at] + tag + page[at:], "text/html; charset=utf-8")

    def _send(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def chromium_path():
    path = os.environ.get("VUK_CHROMIUM") or shutil.which("chromium") or \
        shutil.which("chromium-browser") or shutil.which("google-chrome")
    if not path:
        raise RuntimeError("no chromium on PATH (install Debian's chromium, or set VUK_CHROMIUM)")
    return path


class Unreachable(RuntimeError):
    """A page size that the engine's window cannot take."""


# The canvas's pixels as [width, height, base64 of the RGBA bytes].
CANVAS_SCRIPT = """(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000)
        s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return [c.width, c.height, btoa(s)];
})()"""


class Page:
    """What every engine's browser does alike, through its evaluate."""

    # The script that every page served loads first, where the engine's
    # driver cannot hear the console (serve).
    CONSOLE_SCRIPT = None

    def _listening_address(self, pattern, name):
        """The address that the browser process prints on standard error as
        group 1 of `pattern`; the rest of its messages are not read, but
        must not fill the pipe."""
        for line in self.process.stderr:
            found = re.search(pattern, line)
            if found:
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return found.group(1)
        raise RuntimeError("%s ended before it gave its address" % name)

    async def _close(self):
        """Stops reading, closes the socket, ends the browser process and
        removes its profile."""
        if self.reader:
            self.reader.cancel()
        if self.socket:
            await self.socket.close()
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    async def canvas(self):
        """The canvas's pixels: (width, height, RGBA bytes)."""
        value = await self.evaluate(CANVAS_SCRIPT)
        return value[0], value[1], base64.b64decode(value[2])

    async def wait_for(self, expression, seconds=None, what=None):
        """Waits until a JavaScript expression is true in the page, up to the
        tests' deadline (VUK_WAIT_SECONDS, 30 s)."""
        seconds = seconds or int(os.environ.get("VUK_WAIT_SECONDS", "30"))
        loop = asyncio.get_running_loop()
        start = loop.time()
        last = None
        while loop.time() - start < seconds:
            try:
                if await self.evaluate(expression):
                    return
            except RuntimeError as error:
                last = error
            await asyncio.sleep(0.05)
        raise AssertionError("waited %.1f s for %s; last error: %s; the page printed: %s" % (
            loop.time() - start, what or expression, last, self.console[-10:]))


class Browser(Page):
    """Chromium with one page. Use as `async with Browser() as b:`."""

    @staticmethod
    def missing():
        try:
            chromium_path()
        except RuntimeError as error:
            return str(error)
        return None

    def __init__(self, width=1280, height=720):
        self.width, self.height = width, height
        self.process = None
        self.profile = None
        self.socket = None
        self.session = None
        self.next_id = 0
        self.pending = {}
        self.console = []      # what the page printed, line by line
        self.listeners = []
        self.reader = None
        self.version = "chromium"

    async def __aenter__(self):
        self.profile = tempfile.mkdtemp(prefix="vuk-chromium-")
        args = [chromium_path(), "--headless", "--disable-gpu", "--disable-quic",
                "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (self.width, self.height), "about:blank"]
        # The browser's own sandbox does not start as root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        address = await asyncio.get_running_loop().run_in_executor(None, self._devtools_address)
        import websockets  # Debian's python3-websockets
        self.socket = await websockets.connect(address, max_size=None)
        self.reader = asyncio.ensure_future(self._read())
        targets = await self.send("Target.getTargets", session=False)
        page = next(t for t in targets["targetInfos"] if t["type"] == "page")
        attached = await self.send("Target.attachToTarget",
                                   {"targetId": page["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.version = (await self.send("Browser.getVersion", session=False))["product"]
        await self.send("Runtime.enable")
        await self.send("Page.enable")
        await self.resize(self.width, self.height)
        return self

    async def __aexit__(self, *exc):
        await self._close()

    def _devtools_address(self):
        return self._listening_address(r"DevTools listening on (ws://\S+)", "chromium")

    async def _read(self):
        async for message in self.socket:
            data = json.loads(message)
            if "id" in data and data["id"] in self.pending:
                self.pending.pop(data["id"]).set_result(data)
            elif data.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", "")))
                                for a in data["params"]["args"])
                self.console.extend(text.split("\n"))
            for listener in self.listeners:
                listener(data)

    async def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        future = asyncio.get_running_loop().create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps(message))
        reply = await asyncio.wait_for(future, 60)
        if "error" in reply:
            raise RuntimeError("%s: %s" % (method, reply["error"]))
        return reply["result"]

    async def evaluate(self, expression, await_promise=False):
        """The value of a JavaScript expression in the page."""
        result = await self.send("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    async def open(self, url):
        """Loads a page and waits for its load event."""
        loaded = asyncio.get_running_loop().create_future()

        def on_load(data):
            if data.get("method") == "Page.loadEventFired" and not loaded.done():
                loaded.set_result(True)

        self.listeners.append(on_load)
        await self.send("Page.navigate", {"url": url})
        await asyncio.wait_for(loaded, 60)
        self.listeners.remove(on_load)

    async def resize(self, width, height, ratio=1):
        """The page's size in CSS pixels, at a device pixel ratio."""
        self.width, self.height = width, height
        await self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    async def key(self, code, key, down, modifiers=0, key_code=0, text=None):
        """One real key event: KeyboardEvent.code and .key, as a keyboard
        sends them (modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift)."""
        params = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                  "modifiers": modifiers, "windowsVirtualKeyCode": key_code}
        if down and text:
            params["type"] = "keyDown"
            params["text"] = text
        await self.send("Input.dispatchKeyEvent", params)
