"""Firefox, headless, driven over WebDriver BiDi: the browser's own
--remote-debugging-port speaks it on a WebSocket, which Debian's
python3-websockets reaches; no driver program between. Debian's
firefox-esr, found on PATH or named by VUK_FIREFOX.
"""

import asyncio
import json
import os
import shutil
import subprocess
import tempfile

from browser import Page
from webdriver import Keyboard


def firefox_path():
    return os.environ.get("VUK_FIREFOX") or shutil.which("firefox-esr") or \
        shutil.which("firefox")


def plain(value):
    """A BiDi remote value as a Python value."""
    kind, inner = value.get("type"), value.get("value")
    if kind in ("string", "boolean"):
        return inner
    if kind == "number":
        return inner if not isinstance(inner, str) else float(inner.replace("-0", "0"))
    if kind in ("array", "set"):
        return [plain(v) for v in inner or []]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else plain(k)): plain(v) for k, v in inner or []}
    return None


class Firefox(Page):
    """Firefox with one page. Use as `async with Firefox() as b:`."""

    @staticmethod
    def missing():
        return None if firefox_path() else \
            "no firefox on PATH (install Debian's firefox-esr, or set VUK_FIREFOX)"

    def __init__(self, width=1280, height=720):
        self.width, self.height = width, height
        self.process = self.profile = self.socket = self.reader = self.context = None
        self.next_id = 0
        self.pending = {}
        self.console = []
        self.keyboard = Keyboard()
        self.version = "firefox"

    async def __aenter__(self):
        self.profile = tempfile.mkdtemp(prefix="vuk-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            # No first-run pages, updates or reports: nothing but the page.
            prefs.write('user_pref("browser.shell.checkDefaultBrowser", false);\n'
                        'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n'
                        'user_pref("app.update.disabledForTesting", true);\n'
                        'user_pref("browser.aboutwelcome.enabled", false);\n')
        self.process = subprocess.Popen(
            [firefox_path(), "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            env=dict(os.environ, XDG_CACHE_HOME=os.path.join(self.profile, "cache")))
        address = await asyncio.get_running_loop().run_in_executor(None, self._bidi_address)
        import websockets  # Debian's python3-websockets
        self.socket = await websockets.connect(address + "/session", max_size=None)
        self.reader = asyncio.ensure_future(self._read())
        session = await self.send("session.new", {"capabilities": {}})
        caps = session["capabilities"]
        self.version = "%s %s" % (caps.get("browserName"), caps.get("browserVersion"))
        tree = await self.send("browsingContext.getTree", {})
        self.context = tree["contexts"][0]["context"]
        await self.send("session.subscribe", {"events": ["log.entryAdded"]})
        await self.resize(self.width, self.height)
        return self

    async def __aexit__(self, *exc):
        if self.socket:
            try:
                await asyncio.wait_for(self.send("session.end", {}), 5)
            except (RuntimeError, asyncio.TimeoutError):
                pass
        await self._close()

    def _bidi_address(self):
        return self._listening_address(r"WebDriver BiDi listening on (ws://\S+)", "firefox")

    async def _read(self):
        async for message in self.socket:
            data = json.loads(message)
            if data.get("id") in self.pending:
                self.pending.pop(data["id"]).set_result(data)
            elif data.get("method") == "log.entryAdded":
                entry = data["params"]
                if entry.get("type") == "console":
                    self.console.extend((entry.get("text") or "").split("\n"))

    async def send(self, method, params):
        self.next_id += 1
        future = asyncio.get_running_loop().create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                           "params": params}))
        reply = await asyncio.wait_for(future, 60)
        if reply.get("type") == "error":
            raise RuntimeError("%s: %s: %s" % (method, reply.get("error"), reply.get("message")))
        return reply["result"]

    async def evaluate(self, expression, await_promise=False):
        """The value of a JavaScript expression (or statements) in the page."""
        result = await self.send("script.evaluate", {
            "expression": expression, "target": {"context": self.context},
            "awaitPromise": await_promise, "resultOwnership": "none"})
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError("%s: %s" % (expression, details.get("text")))
        return plain(result["result"])

    async def open(self, url):
        """Loads a page and waits for its load event."""
        await self.send("browsingContext.navigate",
                        {"context": self.context, "url": url, "wait": "complete"})

    async def resize(self, width, height, ratio=1):
        """The page's size in CSS pixels, at a device pixel ratio."""
        self.width, self.height = width, height
        await self.send("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height},
            "devicePixelRatio": ratio})

    async def key(self, code, key, down, modifiers=0, key_code=0, text=None):
        """One real key event, as a keyboard sends it (webdriver.py)."""
        await self.send("input.performActions", {"context": self.context, "actions": [{
            "type": "key", "id": "keyboard",
            "actions": self.keyboard.actions(code, key, down, modifiers)}]})
