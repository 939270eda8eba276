# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build as schools serve it: what a first visit costs from a server that sends files as
they are and from one set up as README.md says, counted by DevTools and by the server; the
loading bar; the note over plain http; and a console with no error at start, in each engine.
    python3 served_test.py WEB_DIR LAYOUT_TOOL
WEB_DIR holds index.html and what it loads; LAYOUT_TOOL is the desktop build's
tavelo_web_layout."""

import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import browser_test
import chromium
import engine
from browser_test import NATIVE_VIEWPORT, Page, layout

SERVER = pathlib.Path(__file__).resolve().with_name("copies_server.py")
# At most this much for a first visit, from any server.
FIRST_VISIT_BOUND = 3_300_000
CONTROLLER = ("navigator.serviceWorker && navigator.serviceWorker.controller"
              " && navigator.serviceWorker.controller.scriptURL")

# Each value the progress bar takes, with the loading line's text then, from the page's start.
RECORD_PROGRESS = """
window.taveloProgress = [];
new MutationObserver(() => {
    const bar = document.getElementById("progress");
    if (bar && bar.hasAttribute("value"))
        taveloProgress.push([bar.value, bar.max,
                             document.getElementById("loading").textContent.trim()]);
}).observe(document, { subtree: true, attributes: true, attributeFilter: ["value", "max"] });
"""


class CopiesServer:
    """copies_server.py on a folder, its lines of JSON read back as the answers it gave."""

    def __init__(self, folder, mode):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.log = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(
            [sys.executable, str(SERVER), folder, str(self.port), mode],
            stdout=subprocess.DEVNULL, stderr=self.log, preexec_fn=chromium.ends_with_this_process)
        self.url = "http://127.0.0.1:%d/index.html" % self.port
        deadline = time.monotonic() + 10
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)

    def answers(self):
        self.log.flush()
        self.log.seek(0)
        return [json.loads(line) for line in self.log if line.startswith("{")]

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()


def size(name):
    return os.path.getsize(os.path.join(browser_test.WEB_DIR, name))


def network_bytes(events):
    """The bytes the page had over the network, headers included, by DevTools: what no service
    worker answered."""
    received = {}
    answered_by_worker = set()
    for event in events:
        params = event["params"]
        if event["method"] == "Network.responseReceived" and params["response"].get(
                "fromServiceWorker"):
            answered_by_worker.add(params["requestId"])
        elif event["method"] == "Network.loadingFinished":
            received[params["requestId"]] = params["encodedDataLength"]
    return sum(length for request, length in received.items()
               if request not in answered_by_worker)


@engine.chromium_only("DevTools count the bytes and record the page before its scripts")
class FirstVisitTest(unittest.TestCase):
    """A first visit in a fresh browser, from a copy of the page's folder."""

    @classmethod
    def setUpClass(cls):
        cls.menu = layout(",")["menu"]

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavelo-served-")
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copytree(browser_test.WEB_DIR, self.folder, dirs_exist_ok=True)
        self.browser = chromium.Browser(lang="fr-FR")
        self.addCleanup(self.browser.close)
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_PROGRESS)
        self.browser.call("Emulation.setDeviceMetricsOverride", width=NATIVE_VIEWPORT[0],
                          height=NATIVE_VIEWPORT[1], deviceScaleFactor=1, mobile=False)

    def first_visit(self, mode):
        """The first visit, until the service worker has kept the build: the server's answers,
        and the bytes DevTools counted for the page."""
        server = CopiesServer(self.folder, mode)
        self.addCleanup(server.close)
        self.browser.call("Network.enable")
        self.browser.events.clear()
        page = Page(self.browser, server.url, self.menu)
        self.assertTrue(browser_test._eventually(lambda: self.browser.evaluate(CONTROLLER),
                                                 timeout=30), "no service worker took the page")
        # The worker's own requests, once it has kept the build, are in the server's log.
        time.sleep(0.5)
        counted = network_bytes(self.browser.events)
        answers = server.answers()
        sent = sum(answer["bytes"] for answer in answers)
        print("\n%s server: DevTools counted %d bytes for the page; the server sent %d bytes "
              "in all, the worker's included, in %.2f s to the first frame: %s"
              % (mode, counted, sent, page.first_frame,
                 ", ".join("%s %s %d%s %d" % (a["method"], a["path"], a["status"],
                                              " " + a["encoding"] if a["encoding"] else "",
                                              a["bytes"]) for a in answers)), file=sys.stderr)
        return page, answers, counted, sent

    def test_a_server_that_sends_files_as_they_are_sends_the_gzip_copies(self):
        page, answers, counted, sent = self.first_visit("plain")
        self.assertLessEqual(counted, FIRST_VISIT_BOUND)
        self.assertLessEqual(sent, FIRST_VISIT_BOUND)
        fetched = {a["path"] for a in answers if a["method"] == "GET" and a["status"] == 200}
        self.assertLessEqual({"/tavelo-server.wasm.gz", "/tavelo-server.js.gz"}, fetched)
        self.assertFalse(fetched & {"/tavelo-server.wasm", "/tavelo-server.js"}, fetched)
        self.assertEqual(self.browser.evaluate("document.body.dataset.loaded"),
                         "tavelo-server.js")

    def test_a_server_with_the_readme_configuration_sends_no_more_than_its_copies(self):
        page, answers, counted, sent = self.first_visit("copies")
        encodings = {a["path"]: a["encoding"] for a in answers
                     if a["method"] == "GET" and a["status"] == 200}
        # The copies the server chose are what it sent, with their Content-Encoding, which the
        # browser decompresses alone: the page asks for no copy itself.
        self.assertIn(encodings.get("/tavelo-server.wasm"), ("br", "gzip"), encodings)
        self.assertFalse([path for path in encodings if path.endswith((".gz", ".br"))])
        suffix = {"br": ".br", "gzip": ".gz"}
        # What the page took before it looked for copies itself: the page as it is, and the
        # program's two files as the server's copies, their headers not even counted.
        before = size("index.html") + sum(
            size(name + suffix[encodings["/" + name]])
            for name in ("tavelo-server.wasm", "tavelo-server.js"))
        self.assertLessEqual(counted, min(before, FIRST_VISIT_BOUND))
        # The server's count has also the icons that only the worker keeps.
        self.assertLessEqual(sent, FIRST_VISIT_BOUND)

    def test_the_bar_counts_the_program_from_its_first_byte_to_its_last(self):
        for mode in ("plain", "copies"):
            with self.subTest(server=mode):
                self.browser.navigate("about:blank")
                server = CopiesServer(self.folder, mode)
                self.addCleanup(server.close)
                # Slow enough for the bar to show several steps.
                self.browser.call("Network.enable")
                self.browser.call("Network.emulateNetworkConditions", offline=False,
                                  latency=20, downloadThroughput=4_000_000,
                                  uploadThroughput=-1)
                Page(self.browser, server.url, self.menu)
                self.browser.call("Network.emulateNetworkConditions", offline=False,
                                  latency=0, downloadThroughput=-1, uploadThroughput=-1)
                steps = self.browser.evaluate("taveloProgress")
                values = [value for value, _, _ in steps]
                print("\n%s server: %d steps of the bar, %s ... %s" % (
                    mode, len(steps), steps[:2], steps[-1:]), file=sys.stderr)
                self.assertEqual({maximum for _, maximum, _ in steps},
                                 {size("tavelo-server.wasm")})
                self.assertEqual(values[0], 0)
                self.assertEqual(values, sorted(values))
                self.assertGreater(len(set(values)), 10)
                self.assertEqual(values[-1], size("tavelo-server.wasm"))
                self.assertEqual(steps[0][2], "Chargement de Tavelo… 0\u00a0%")
                self.assertEqual(steps[-1][2], "Chargement de Tavelo… 100\u00a0%")
                server.close()


@engine.chromium_only("Chromium alone maps a name to this machine (--host-resolver-rules)")
class PlainHttpTest(unittest.TestCase):
    """The page over plain http from a name on the network, as a school's server is reached."""

    NOTE = ("(() => { const n = document.getElementById('insecure');"
            " return n.hidden ? null : n.textContent.replace(/\\s+/g, ' ').trim(); })()")

    @classmethod
    def setUpClass(cls):
        cls.menu = layout(",")["menu"]
        cls.server = browser_test.Server()
        cls.browser = chromium.Browser(lang="fr-FR", extra=[
            "--host-resolver-rules=MAP ecole.lan 127.0.0.1"])

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def visit(self, url):
        self.browser.navigate("about:blank")
        return Page(self.browser, url, self.menu)

    def test_a_lan_name_shows_the_note_once_and_the_window_as_always(self):
        url = self.server.url.replace("127.0.0.1", "ecole.lan")
        page = self.visit(url)
        self.assertFalse(self.browser.evaluate("window.isSecureContext"))
        self.assertEqual(self.browser.evaluate(self.NOTE),
                         "Tavelo ne peut fonctionner sans réseau ni s'installer comme une "
                         "application qu'à une adresse en https://. ×")
        self.assertEqual(self.browser.evaluate(
            "document.querySelector('#insecure button').getAttribute('aria-label')"),
            "Fermer cette note")
        # The window works as from any other address.
        self.assertEqual(self.browser.evaluate("document.body.dataset.loaded"),
                         "tavelo-server.js")
        # Below the window, not over it; and once closed, the window has the page's whole height
        # to fit in again.
        rects = ("[...['screen', 'insecure'].map(id => { const r = document.getElementById(id)"
                 ".getBoundingClientRect(); return [r.top, r.bottom]; }), innerHeight]")
        (screen_top, screen_bottom), (note_top, _), page_height = self.browser.evaluate(rects)
        self.assertLessEqual(screen_bottom, note_top, "the note covers the window's foot")
        box = self.browser.evaluate(
            "(() => { const r = document.querySelector('#insecure button')"
            ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.browser.click(*map(round, box))
        self.assertIsNone(self.browser.evaluate(self.NOTE))
        deadline = time.monotonic() + 10
        while self.browser.evaluate(rects)[0][1] - self.browser.evaluate(rects)[0][0] <= \
                screen_bottom - screen_top:
            if time.monotonic() > deadline:
                self.fail("the window did not grow into the note's room once it closed")
            time.sleep(0.05)
        # Closed, it stays closed at the next visits.
        self.visit(url)
        self.assertIsNone(self.browser.evaluate(self.NOTE))
        del page

    def test_this_machine_shows_no_note(self):
        self.visit(self.server.url)
        self.assertTrue(self.browser.evaluate("window.isSecureContext"))
        self.assertIsNone(self.browser.evaluate(self.NOTE))


class ConsoleTest(unittest.TestCase):
    """What each engine's console says as the page starts, served and from a folder."""

    @classmethod
    def setUpClass(cls):
        cls.menu = layout(",")["menu"]

    def test_no_error_at_start(self):
        for served in (True, False):
            with self.subTest(served=served):
                if engine.NAME == "webkit":
                    errors = self.webkit_errors(served)
                else:
                    errors = self.errors(served)
                self.assertEqual(errors, [])

    def errors(self, served):
        """The errors in the console of Chromium's or Firefox's, through their drivers, until
        the window shows and a moment after."""
        server = browser_test.Server()
        browser = engine.Browser(lang="fr-FR")
        try:
            if engine.NAME == "chromium":
                browser.call("Log.enable")
            url = server.url if served else pathlib.Path(
                browser_test.WEB_DIR, "index.html").resolve().as_uri()
            browser.events.clear()
            Page(browser, url, self.menu)
            time.sleep(2)  # what the program does once its window shows
            print("\n%s, %s: the console: %s" % (engine.NAME, url, browser.console),
                  file=sys.stderr)
            if engine.NAME == "firefox":
                return [event["params"].get("text") for event in browser.events
                        if event.get("method") == "log.entryAdded"
                        and event["params"].get("level") == "error"]
            found = []
            for event in browser.events:
                params = event["params"]
                if event["method"] == "Runtime.exceptionThrown":
                    found.append(params["exceptionDetails"].get("text", ""))
                elif event["method"] == "Runtime.consoleAPICalled" and params["type"] in (
                        "error", "assert"):
                    found.append(" ".join(str(a.get("value", a.get("description", "")))
                                          for a in params["args"]))
                elif event["method"] == "Log.entryAdded" and params["entry"]["level"] == "error":
                    found.append(params["entry"]["text"])
            return found
        finally:
            browser.close()
            server.close()

    def webkit_errors(self, served):
        """WebKit's errors, which its WebDriver neither tells nor lets the page write out:
        MiniBrowser alone, writing its console to its output. The server's log says when the
        window shows: the page asks for sw.js then; from a folder, a wait as long."""
        import webkit
        import xvfb
        display = xvfb.Display()
        home = tempfile.mkdtemp(prefix="tavelo-webkit-console-")
        server = CopiesServer(browser_test.WEB_DIR, "plain")
        output = tempfile.TemporaryFile("w+")
        browser = None
        try:
            url = server.url if served else pathlib.Path(
                browser_test.WEB_DIR, "index.html").resolve().as_uri()
            browser = subprocess.Popen(
                [webkit.minibrowser(), "--enable-write-console-messages-to-stdout=true", url],
                env=dict(os.environ, DISPLAY=display.name, HOME=home, LC_ALL="fr_FR.UTF-8"),
                stdout=output, stderr=subprocess.STDOUT, start_new_session=True,
                preexec_fn=chromium.ends_with_this_process)
            shown = browser_test._eventually(lambda: any(
                answer["path"] == "/sw.js" for answer in server.answers()),
                timeout=60 if served else 10)
            if served:
                self.assertTrue(shown, "the window did not show: %s" % server.answers())
            time.sleep(2)
            output.seek(0)
            console = [line.strip() for line in output if "CONSOLE" in line]
            print("\nwebkit, %s: the console: %s" % (url, console), file=sys.stderr)
            return [line for line in console if "ERROR" in line]
        finally:
            if browser is not None:
                chromium.end_group(browser)
            server.close()
            output.close()
            display.close()
            shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
