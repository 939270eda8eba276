# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium driven through the DevTools protocol: pages opened, real input events sent,
true pixels read back."""

import base64
import ctypes
import io
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

try:
    import websocket
except ImportError:
    sys.exit("MISSING: python3-websocket: apt-get install python3-websocket")
try:
    from PIL import Image
except ImportError:
    sys.exit("MISSING: python3-pil: apt-get install python3-pil")

VIEWPORT = (1024, 768)
# The keys as DevTools sends them: key, code, Windows key code.
KEYS = {
    "F1": ("F1", "F1", 112), "F5": ("F5", "F5", 116), "F10": ("F10", "F10", 121),
    "Escape": ("Escape", "Escape", 27), "Enter": ("Enter", "Enter", 13),
    "Down": ("ArrowDown", "ArrowDown", 40), "Menu": ("ContextMenu", "ContextMenu", 93),
    "c": ("c", "KeyC", 67), "l": ("l", "KeyL", 76), "p": ("p", "KeyP", 80),
    "s": ("s", "KeyS", 83),
}
MODIFIERS = {"Shift": 8, "Control": 2}  # DevTools' modifier bits


def ends_with_this_process():
    """For Popen's preexec_fn: the child is sent SIGTERM when the process that started it ends,
    however it ends, so that a test that crashes or is killed leaves no browser or server."""
    ctypes.CDLL(None).prctl(1, signal.SIGTERM, 0, 0, 0)  # PR_SET_PDEATHSIG


def end_group(process):
    """Ends a process started in a session of its own, and all it started, if it still runs."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass  # ended already, with all of its group
    process.wait()


class Browser:
    """One headless Chromium with one page, in a profile of its own."""

    name = "chromium"
    keys = frozenset(KEYS)

    def __init__(self, lang="fr-FR", extra=()):
        chromium = shutil.which("chromium")
        if chromium is None:
            sys.exit("MISSING: chromium: apt-get install chromium")
        self.profile = tempfile.mkdtemp(prefix="tavelo-chromium-")
        self.process = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--no-first-run",
             "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
             "--user-data-dir=" + self.profile, "--lang=" + lang, "--accept-lang=" + lang,
             "--window-size=%d,%d" % VIEWPORT, "--force-device-scale-factor=1",
             "--hide-scrollbars", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             *extra, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
            preexec_fn=ends_with_this_process)
        port = self._port()
        pages = [t for t in self._targets(port) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"],
                                                  timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.responses = []  # each response's url, status and mimeType, once Network is enabled
        self.events = []  # every event the browser sent, for the tests that wait for one
        self.dialogs = []  # the types of the dialogs the page opened, in order
        self.committed = set()  # the loaders of the documents the page went to
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1],
                  deviceScaleFactor=1, mobile=False)
        self.blank()

    def _port(self):
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                sys.exit("Chromium ended as it started: apt-get install chromium")
            if os.path.exists(active):
                with open(active) as lines:
                    first = lines.readline().strip()
                if first:
                    return int(first)
            time.sleep(0.05)
        sys.exit("Chromium did not open its DevTools port within 30 s")

    @staticmethod
    def _targets(port):
        deadline = time.monotonic() + 10
        while True:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as answer:
                targets = json.load(answer)
            if any(t["type"] == "page" for t in targets) or time.monotonic() > deadline:
                return targets
            time.sleep(0.05)

    def close(self):
        self.socket.close()
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        awaited = self.next_id
        self.socket.send(json.dumps({"id": awaited, "method": method, "params": params}))
        while True:
            message = self._receive()
            if message.get("id") == awaited:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]

    def _receive(self):
        """The next message, once what it tells of the page is noted."""
        message = json.loads(self.socket.recv())
        event = message.get("method")
        if event is not None:
            self.events.append(message)
        if event == "Network.responseReceived":
            self.responses.append(message["params"]["response"])
        elif event == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in message["params"]["args"]))
        elif event == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("uncaught: " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        elif event == "Page.javascriptDialogOpening":
            # A page that asks before it is left is left: the tests go on to the next.
            self.dialogs.append(message["params"]["type"])
            self.next_id += 1
            self.socket.send(json.dumps({"id": self.next_id,
                                         "method": "Page.handleJavaScriptDialog",
                                         "params": {"accept": True}}))
        elif event == "Page.frameNavigated" and "parentId" not in message["params"]["frame"]:
            self.committed.add(message["params"]["frame"]["loaderId"])
        return message

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def navigate(self, url):
        """Goes to url: returns once the page has it, after the old page, if it asked, was
        told to go; another navigation started sooner would race the question."""
        before = self.evaluate("location.href")
        for _ in range(3):
            loader = self.call("Page.navigate", url=url).get("loaderId")
            while loader is not None and loader not in self.committed:
                self._receive()
            # A navigation the old page's question held up may be dropped once it is answered,
            # the page staying where it was: it is asked for again.
            if url == before or self.evaluate("location.href") != before:
                return
            time.sleep(0.2)

    def blank(self):
        """A blank page, with the keys in the tab: a browser on a blank tab, or back to its tab
        from another, keeps them in its address bar, which copies the address on Ctrl+C; a
        user's address, once entered, gives them to the tab. A click on the blank page does the
        same here, before any page of the program is open."""
        self.navigate("about:blank")
        self.click(1, 1)

    def close_opened_tabs(self):
        """Closes every tab but the test's own, which comes to the front again: a tab the
        page opened would keep it in the background, where it is never drawn."""
        me = self.call("Target.getTargetInfo")["targetInfo"]["targetId"]

        def others():
            return [target["targetId"] for target in self.call("Target.getTargets")["targetInfos"]
                    if target["type"] == "page" and target["targetId"] != me]

        deadline = time.monotonic() + 10
        while others() and time.monotonic() < deadline:
            for target in others():
                try:
                    self.call("Target.closeTarget", targetId=target)
                except RuntimeError:
                    pass  # closed already
            time.sleep(0.05)
        self.call("Target.activateTarget", targetId=me)
        self.call("Page.bringToFront")

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def pixel(self, x, y):
        """One pixel of the page as shown: a screenshot of it alone, far quicker than a whole."""
        data = self.call("Page.captureScreenshot", format="png",
                         clip={"x": x, "y": y, "width": 1, "height": 1, "scale": 1})["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB").getpixel((0, 0))

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def click(self, x, y):
        self.move(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def right_click(self, x, y):
        self.move(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="right",
                      buttons=2 if kind == "mousePressed" else 0, clickCount=1)

    def long_press(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        # A press held past the half second the page waits for; no assertion rests on it.
        time.sleep(0.8)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name, *modifiers):
        """A key pressed and released, with the modifiers named (Control, Shift) held."""
        key, code, number = KEYS[name]
        bits = sum(MODIFIERS[m] for m in modifiers)
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode=number, nativeVirtualKeyCode=number, modifiers=bits)

    def viewport(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def allow_clipboard(self):
        self.call("Browser.grantPermissions",
                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def clear_clipboard(self):
        self.evaluate("navigator.clipboard.writeText('')")

    def copied(self):
        """The clipboard's text, once allow_clipboard has let the page read it."""
        return self.evaluate("navigator.clipboard.readText()")

    def copied_types(self):
        return self.evaluate("navigator.clipboard.read().then(items => items[0].types)")

    def download_to(self, directory):
        """Downloads from now on go to directory, or are refused with None."""
        if directory is None:
            self.call("Browser.setDownloadBehavior", behavior="deny")
        else:
            self.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=directory,
                      eventsEnabled=True)

    def downloaded(self, timeout=30):
        """The name the browser gave the next download that began, and how it ended
        ("completed" or "canceled"), once it has."""
        deadline = time.monotonic() + timeout
        begun = None
        while time.monotonic() < deadline:
            for event in self.events:
                params = event["params"]
                if begun is None and event["method"] == "Browser.downloadWillBegin":
                    begun = params
                elif (begun is not None and event["method"] == "Browser.downloadProgress"
                      and params["guid"] == begun["guid"]
                      and params["state"] in ("completed", "canceled")):
                    return begun["suggestedFilename"], params["state"]
            self.call("Target.getTargets")  # reads the events sent meanwhile
            time.sleep(0.05)
        raise AssertionError("no download %s within %d s"
                             % ("ended" if begun else "began", timeout))
