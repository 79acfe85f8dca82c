"""WebKitGTK, driven over plain W3C WebDriver: Debian's WebKitWebDriver
(webkit2gtk-driver) runs WebKit's MiniBrowser in automation mode on an X
display of its own (Xvfb), and is spoken to over HTTP with urllib.

The driver has no console of the page: every page served loads a small
script first that keeps what the page prints, and `console` reads it off.
WebDriver sets the window's size but not the device pixel ratio: a size at
a ratio r is taken as r times the size at ratio 1, the same canvas.
The MiniBrowser is found in the WebKitGTK library's folder, or named by
VUK_MINIBROWSER.
"""

import asyncio
import glob
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from browser import Page, Unreachable
from webdriver import Keyboard

CONSOLE_SCRIPT = """(() => {
    const lines = window.vukConsoleLines = [];
    for (const name of ['log', 'info', 'warn', 'error', 'debug']) {
        const write = console[name];
        console[name] = function (...args) {
            lines.push(...args.map(String).join(' ').split('\\n'));
            return write.apply(console, args);
        };
    }
})();
"""


def minibrowser_path():
    named = os.environ.get("VUK_MINIBROWSER")
    if named:
        return named
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    return found[-1] if found else None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_xvfb():
    """An X server on a display number of its own choosing (-displayfd):
    (process, display)."""
    read, write = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "3000x2000x24", "-nolisten", "tcp",
         "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        part = os.read(read, 16)
        if not part:
            process.kill()
            process.wait()
            raise RuntimeError("Xvfb ended before it gave its display number")
        number += part
    os.close(read)
    return process, ":" + number.decode().strip()


def is_statements(text):
    """Whether a page's expression is statements rather than one expression:
    a declaration first, or a semicolon outside brackets and strings with
    more after it."""
    stripped = text.strip().rstrip(";").strip()
    if stripped.split(None, 1)[0] in ("const", "let", "var", "if", "for", "while"):
        return True
    depth, quote, i = 0, None, 0
    while i < len(stripped):
        c = stripped[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"`":
            quote = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == ";" and depth == 0:
            return True
        i += 1
    return False


class WebKit(Page):
    """WebKitGTK's MiniBrowser with one page. Use as `async with WebKit() as b:`."""

    CONSOLE_SCRIPT = CONSOLE_SCRIPT

    @staticmethod
    def missing():
        for tool, package in [("WebKitWebDriver", "webkit2gtk-driver"), ("Xvfb", "xvfb")]:
            if not shutil.which(tool):
                return "no %s on PATH (install Debian's %s)" % (tool, package)
        if not minibrowser_path():
            return "no WebKitGTK MiniBrowser (install Debian's webkit2gtk-driver, " \
                "or set VUK_MINIBROWSER)"
        return None

    def __init__(self, width=1280, height=720):
        self.width, self.height = width, height
        self.xvfb = self.driver = self.address = self.session = self.home = None
        self.lines = []
        self.keyboard = Keyboard()
        self.version = "webkit"

    async def __aenter__(self):
        self.xvfb, display = start_xvfb()
        port = free_port()
        # The browser's caches and data in a folder of its own.
        self.home = tempfile.mkdtemp(prefix="vuk-webkit-")
        env = dict(os.environ, DISPLAY=display)
        for name in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
            env[name] = os.path.join(self.home, name[4:-5].lower())
        self.driver = subprocess.Popen(["WebKitWebDriver", "--port=%d" % port], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.address = "http://127.0.0.1:%d" % port
        deadline = time.monotonic() + 30
        while True:
            try:
                self.call("GET", "/status")
                break
            except (OSError, RuntimeError):
                if time.monotonic() > deadline or self.driver.poll() is not None:
                    raise RuntimeError("WebKitWebDriver did not answer on port %d" % port)
                time.sleep(0.05)
        session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "MiniBrowser",
            "webkitgtk:browserOptions": {"binary": minibrowser_path(),
                                         "args": ["--automation"]}}}})
        self.session = "/session/" + session["sessionId"]
        caps = session["capabilities"]
        self.version = "WebKitGTK %s (%s)" % (caps.get("browserVersion"), caps.get("browserName"))
        await self.resize(self.width, self.height)
        return self

    async def __aexit__(self, *exc):
        if self.session:
            try:
                self.call("DELETE", self.session)
            except (OSError, RuntimeError):
                pass
        for process in (self.driver, self.xvfb):
            if process:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)

    def call(self, method, path, body=None):
        """One WebDriver command: its value, or RuntimeError with its error."""
        request = urllib.request.Request(
            self.address + path, method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(request, timeout=60) as reply:
                return json.load(reply)["value"]
        except urllib.error.HTTPError as error:
            value = json.load(error).get("value", {})
            raise RuntimeError("%s %s: %s: %s" % (method, path.rsplit("/", 1)[-1],
                                                  value.get("error"), value.get("message")))

    @property
    def console(self):
        """The lines that the page printed, through the page's own record."""
        try:
            self.lines.extend(self.call("POST", self.session + "/execute/sync", {
                "script": "return (window.vukConsoleLines || []).splice(0);", "args": []}))
        except RuntimeError:
            pass  # between two pages
        return self.lines

    async def evaluate(self, expression, await_promise=False):
        """The value of a JavaScript expression (or statements) in the page;
        a promise is awaited."""
        body = expression if is_statements(expression) else "return (%s\n);" % expression
        try:
            return self.call("POST", self.session + "/execute/sync",
                             {"script": body, "args": []})
        except RuntimeError as error:
            raise RuntimeError("%s: %s" % (expression, error))

    async def open(self, url):
        """Loads a page and waits for its load event."""
        self.call("POST", self.session + "/url", {"url": url})

    async def resize(self, width, height, ratio=1):
        """The page's size in CSS pixels (at ratio 1: times `ratio`). The
        window is sized to the page's size and its frame (toolbar), as the
        page measures it, until the page has the size."""
        self.width, self.height = width * ratio, height * ratio
        if ratio != 1:
            print("(WebKit: %d x %d at ratio %d taken as %d x %d at ratio 1)"
                  % (width, height, ratio, self.width, self.height))
        want = [self.width, self.height]
        deadline = time.monotonic() + int(os.environ.get("VUK_WAIT_SECONDS", "30"))
        asked = None
        while True:
            sizes = self.call("POST", self.session + "/execute/sync", {
                "script": "return [outerWidth, outerHeight, innerWidth, innerHeight];",
                "args": []})
            if sizes[2:] == want:
                return
            window = [want[0] + sizes[0] - sizes[2], want[1] + sizes[1] - sizes[3]]
            if window != asked:
                asked = window
                got = self.call("POST", self.session + "/window/rect",
                                {"width": window[0], "height": window[1]})
                if [got["width"], got["height"]] != window:
                    raise Unreachable("MiniBrowser's window takes %d x %d, not %d x %d"
                                      % (got["width"], got["height"], window[0], window[1]))
            if time.monotonic() > deadline:
                raise RuntimeError("the page is %d x %d, not %d x %d"
                                   % (sizes[2], sizes[3], want[0], want[1]))
            await asyncio.sleep(0.02)

    async def key(self, code, key, down, modifiers=0, key_code=0, text=None):
        """One real key event, as a keyboard sends it (webdriver.py)."""
        self.call("POST", self.session + "/actions", {"actions": [{
            "type": "key", "id": "keyboard",
            "actions": self.keyboard.actions(code, key, down, modifiers)}]})
