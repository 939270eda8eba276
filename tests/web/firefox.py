# SPDX-License-Identifier: GPL-3.0-or-later
"""Firefox ESR in a window on an X server of its own, driven through WebDriver BiDi: headless,
it has no WebGL, which Qt draws with."""

import base64
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image

import chromium
import webdriver_input
import xvfb

# WebDriver's code points for the keys that have no character of their own.

PREFERENCES = {
    # The page's and the dialogs' language, as a French user's browser has it.
    "intl.accept_languages": None,
    # One CSS pixel a screen pixel, whatever the X server says of its size.
    "layout.css.devPixelsPerPx": "1.0",
    # A press of a finger sends touch events, as on a tablet, though the X server has no touch
    # screen.
    "dom.w3c_touch_events.enabled": 1,
    # Nothing of a first start or of updates gets in the test's way.
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.disabledForTesting": True,
    # A downloaded PDF is saved, not shown in a tab of its own.
    "browser.download.open_pdf_attachments_inline": False,
    "browser.download.alwaysOpenPanel": False,
}


def _plain(remote):
    """A BiDi remote value as Python's own."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "array":
        return [_plain(item) for item in value]
    if kind == "object":
        return {key if isinstance(key, str) else _plain(key): _plain(item)
                for key, item in value}
    if kind == "number" and isinstance(value, str):
        return float(value.replace("Infinity", "inf"))  # NaN, -0, Infinity, -Infinity
    return value


class Browser(webdriver_input.Input):
    """One Firefox ESR with one tab, in a fresh profile, on its own X server."""

    name = "firefox"

    def __init__(self, lang="fr-FR"):
        firefox = shutil.which("firefox-esr")
        if firefox is None:
            sys.exit("MISSING: firefox-esr: apt-get install firefox-esr")
        self.display = xvfb.Display()
        self.profile = tempfile.mkdtemp(prefix="tavelo-firefox-")
        self.process = None
        try:
            self._start(firefox, lang)
        except BaseException:
            # A browser that fails to start fails its suite, and leaves nothing running.
            self._stop()
            raise

    def _start(self, firefox, lang):
        preferences = dict(PREFERENCES, **{"intl.accept_languages": lang})
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in preferences.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [firefox, "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
             "--new-instance", "about:blank"],
            env=dict(os.environ, DISPLAY=self.display.name), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=chromium.ends_with_this_process)
        self.socket = websocket.create_connection(
            "ws://127.0.0.1:%d/session" % self._port(), timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.events = []
        self.version = self.call("session.new", capabilities={})["capabilities"]["browserVersion"]
        self.call("session.subscribe", events=[
            "log.entryAdded", "browsingContext.downloadWillBegin", "browsingContext.downloadEnd"])
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.viewport(*chromium.VIEWPORT)
        self.blank()

    def _port(self):
        """The port Firefox chose, which it writes in the profile once it listens."""
        written = os.path.join(self.profile, "WebDriverBiDiServer.json")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                sys.exit("Firefox ended as it started, with status %d" % self.process.returncode)
            try:
                with open(written) as server:
                    return json.load(server)["ws_port"]
            except (OSError, ValueError):
                time.sleep(0.05)
        sys.exit("Firefox did not open its WebDriver BiDi port within 60 s")

    def close(self):
        self.socket.close()
        self._stop()

    def _stop(self):
        if self.process is not None:
            chromium.end_group(self.process)
        self.display.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        awaited = self.next_id
        self.socket.send(json.dumps({"id": awaited, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self._note(message)
            elif message.get("id") == awaited:
                if message["type"] == "error":
                    raise RuntimeError("%s: %s: %s" % (method, message["error"],
                                                       message.get("message")))
                return message["result"]

    def _note(self, message):
        self.events.append(message)
        if message["method"] == "log.entryAdded":
            self.console.append(message["params"].get("text") or "")

    def evaluate(self, expression):
        result = self.call("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=True,
                           userActivation=False)
        if result["type"] == "exception":
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]["text"]))
        return _plain(result["result"])

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def blank(self):
        """A blank page, with the keys in the tab, as chromium.Browser.blank explains."""
        self.navigate("about:blank")
        self.click(1, 1)

    def viewport(self, width, height):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=1)

    def close_opened_tabs(self):
        """Closes every tab but the test's own, which comes to the front again."""
        for tab in self.call("browsingContext.getTree", maxDepth=0)["contexts"]:
            if tab["context"] != self.context:
                self.call("browsingContext.close", context=tab["context"], promptUnload=False)
        self.call("browsingContext.activate", context=self.context)

    def screenshot(self, clip=None):
        data = self.call("browsingContext.captureScreenshot", context=self.context,
                         origin="viewport", **({"clip": clip} if clip else {}))["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def pixel(self, x, y):
        return self.screenshot({"type": "box", "x": x, "y": y, "width": 1, "height": 1}
                               ).getpixel((0, 0))

    def _perform(self, *sources):
        self.call("input.performActions", context=self.context, actions=list(sources))

    def long_press(self, x, y):
        # Held past the half second the page waits for; no assertion rests on the length.
        self._pointer("touch", {"type": "pointerMove", "x": x, "y": y},
                      {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 800},
                      {"type": "pointerUp", "button": 0})


    def download_to(self, directory):
        """Downloads from now on go to directory, or are refused with None."""
        behaviour = ({"type": "denied"} if directory is None
                     else {"type": "allowed", "destinationFolder": directory})
        self.call("browser.setDownloadBehavior", downloadBehavior=behaviour)

    def downloaded(self, timeout=30):
        """The name the browser gave the next download that began, and how it ended
        ("completed" or "canceled"), once it has."""
        deadline = time.monotonic() + timeout
        begun = None
        while time.monotonic() < deadline:
            for event in self.events:
                params = event["params"]
                if begun is None and event["method"] == "browsingContext.downloadWillBegin":
                    begun = params
                elif (begun is not None and event["method"] == "browsingContext.downloadEnd"
                      and params["navigation"] == begun["navigation"]):
                    return begun["suggestedFilename"], {"complete": "completed"}.get(
                        params["status"], params["status"])
            self.call("browsingContext.getTree", maxDepth=0)  # reads the events sent meanwhile
            time.sleep(0.05)
        raise AssertionError("no download %s within %d s"
                             % ("ended" if begun else "began", timeout))
