# SPDX-License-Identifier: GPL-3.0-or-later
"""WebKitGTK's MiniBrowser on an X server of its own, driven by WebKitWebDriver through classic
W3C WebDriver over HTTP: it has no headless mode."""

import base64
import glob
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

from PIL import Image

import chromium
import webdriver_input
import xvfb

# How many mouse buttons the page has seen released, counted from the first time it is asked.
COUNT_RELEASES = """(() => {
    if (window.taveloReleases === undefined) {
        window.taveloReleases = 0;
        addEventListener("mouseup", () => ++window.taveloReleases, true);
    }
    return window.taveloReleases;
})()"""


def minibrowser():
    """Debian's MiniBrowser, which libwebkit2gtk ships beside WebKit's own processes."""
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    if shutil.which("WebKitWebDriver") is None or not found:
        sys.exit("MISSING: WebKitWebDriver and MiniBrowser: apt-get install webkit2gtk-driver")
    if shutil.which("xdotool") is None:
        sys.exit("MISSING: xdotool: apt-get install xdotool")
    return found[-1]


class Browser(webdriver_input.Input):
    """One MiniBrowser with one window, its home a fresh folder, on its own X server."""

    name = "webkit"

    def __init__(self, lang="fr-FR"):
        binary = minibrowser()
        self.display = xvfb.Display()
        self.home = tempfile.mkdtemp(prefix="tavelo-webkit-")
        self.driver = self.session = None
        try:
            self._start(binary, lang)
        except BaseException:
            # A browser that fails to start fails its suite, and leaves nothing running.
            self._stop()
            raise

    def _start(self, binary, lang):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        # WebKitGTK takes the page's language from the session's locale.
        environment = dict(os.environ, DISPLAY=self.display.name, HOME=self.home,
                           LC_ALL=lang.replace("-", "_") + ".UTF-8")
        # MiniBrowser saves a download in the session's downloads folder, unasked: a link here,
        # which download_to points wherever the test wants them.
        self.downloads = os.path.join(self.home, "Downloads")
        os.makedirs(os.path.join(self.home, ".config"))
        with open(os.path.join(self.home, ".config", "user-dirs.dirs"), "w") as folders:
            folders.write('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
        self.download_to(None)
        self.driver = subprocess.Popen(
            ["WebKitWebDriver", "--port=%d" % self.port], env=environment,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=chromium.ends_with_this_process)
        self.console = []  # WebDriver tells neither the console nor any event
        self.events = []
        self._wait_for_driver()
        session = self._request("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": binary, "args": ["--automation"]}}}})
        self.session = "/session/" + session["sessionId"]
        self.version = session["capabilities"]["browserVersion"]
        self.window = self.call("GET", "/window")
        self.viewport(*chromium.VIEWPORT)
        self.blank()

    def _wait_for_driver(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.driver.poll() is not None:
                sys.exit("WebKitWebDriver ended as it started, with status %d"
                         % self.driver.returncode)
            try:
                self._request("GET", "/status")
                return
            except OSError:
                time.sleep(0.05)
        sys.exit("WebKitWebDriver did not answer within 30 s")

    def _request(self, method, path, body=None):
        request = urllib.request.Request(
            "http://127.0.0.1:%d%s" % (self.port, path), method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            value = json.load(error)["value"]
            raise RuntimeError("%s %s: %s: %s" % (method, path, value.get("error"),
                                                  value.get("message")))

    def call(self, method, path, body=None):
        """A command of the session: path is under /session/ID."""
        return self._request(method, self.session + path, body)

    def close(self):
        try:
            self._request("DELETE", self.session)
        finally:
            self._stop()

    def _stop(self):
        if self.driver is not None:
            chromium.end_group(self.driver)
        self.display.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def evaluate(self, expression):
        # The expression in the page's global scope, its promise awaited: WebDriver returns
        # what the callback is given, and a rejection as an error of its own.
        answer = self.call("POST", "/execute/async", {"script": (
            "const done = arguments[1];"
            " Promise.resolve((0, eval)(arguments[0])).then("
            "value => done({value: value === undefined ? null : value}),"
            " error => done({error: String(error)}));"), "args": [expression]})
        if "error" in answer:
            raise RuntimeError("%s: %s" % (expression, answer["error"]))
        return answer["value"]

    def navigate(self, url):
        self.call("POST", "/url", {"url": url})

    def blank(self):
        """A blank page, with the keys in the tab, as chromium.Browser.blank explains; the page
        its size again, should a refused download's bar have taken some."""
        self.navigate("about:blank")
        if self.evaluate("[innerWidth, innerHeight]") != list(self.size):
            self.viewport(*self.size)
        self.click(1, 1)

    def viewport(self, width, height):
        """The page's size, the window's bars around it."""
        self.size = (width, height)
        outer = self.evaluate("[outerWidth - innerWidth, outerHeight - innerHeight]")
        self.call("POST", "/window/rect", {"width": width + outer[0],
                                           "height": height + outer[1]})

    def close_opened_tabs(self):
        """Closes every window but the test's own, which comes to the front again."""
        for window in self.call("GET", "/window/handles"):
            if window != self.window:
                self.call("POST", "/window", {"handle": window})
                self.call("DELETE", "/window")
        self.call("POST", "/window", {"handle": self.window})

    def screenshot(self):
        data = self.call("GET", "/screenshot")
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def pixel(self, x, y):
        return self.screenshot().getpixel((x, y))

    def _perform(self, *sources):
        self.call("POST", "/actions", {"actions": list(sources)})

    def right_click(self, x, y):
        """A right-click by the X server's own pointer: WebKitGTK's WebDriver releases any button
        as the left one, the right one held from then on for every event of the session, and Qt
        takes no click while it is."""
        seen = self.evaluate(COUNT_RELEASES)
        self._xdotool("mousemove", *map(str, self._on_screen(x, y)), "click", "3")
        # The X server's click reaches the page in its own time, unlike WebDriver's actions,
        # which return once the page has had them: on a busy machine a picture taken at once
        # would show the window before it.
        deadline = time.monotonic() + 30
        while self.evaluate(COUNT_RELEASES) <= seen:
            if time.monotonic() > deadline:
                raise RuntimeError("the right-click did not reach the page within 30 s")
            time.sleep(0.02)

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.display.name),
                       check=True)

    def _on_screen(self, x, y):
        """Where a point of the page lies on the X server's screen: MiniBrowser's bars, its
        tool bar and the one a download adds, are all above the page."""
        window = self.call("GET", "/window/rect")
        above = self.evaluate("outerHeight - innerHeight")
        return window["x"] + x, window["y"] + above + y


    def download_to(self, directory):
        """Downloads from now on go to directory; with None, to a folder that is not there,
        where they fail."""
        if os.path.lexists(self.downloads):
            os.remove(self.downloads)
        os.symlink(directory or os.path.join(self.home, "refused"), self.downloads)

    def downloaded(self, timeout=30):
        """The name of the file that the next download saved, and "completed", once it is
        whole: WebKit writes it under a name of its own first. WebDriver tells nothing of a
        download that fails."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            names = os.listdir(self.downloads) if os.path.isdir(self.downloads) else []
            whole = [n for n in names if not n.endswith(".wkdownload")]
            if whole and len(whole) == len(names):
                # MiniBrowser then lists its downloads in a bar above the page, which it
                # shrinks: the window grows to give the page its size back.
                self.viewport(*self.size)
                return whole[0], "completed"
            time.sleep(0.05)
        raise AssertionError("no download saved within %d s" % timeout)
