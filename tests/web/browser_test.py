# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build in a browser (engine.py: headless Chromium unless told), read by its pixels
against the desktop build's layout.
    python3 browser_test.py WEB_DIR LAYOUT_TOOL SCREENSHOTS_TOOL
WEB_DIR holds index.html and what it loads; LAYOUT_TOOL is tavelo_web_layout and SCREENSHOTS_TOOL
the project's tavelo_screenshots, both built for the desktop."""

import json
import math
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image, ImageChops

import chromium
import engine

# Set from the command line, or by whatever imports this module.
WEB_DIR = LAYOUT_TOOL = SCREENSHOTS_TOOL = None
MEAL = [0, 26, 38, 31]  # the meal of the project's screenshots
# A page just the menu window's height, where the page draws it at scale 1, the desktop's: there
# the desktop's pictures hold pixel for pixel.
NATIVE_VIEWPORT = (1024, 565)


def layout(separator, foods=(), picture=None):
    """Where the desktop build puts every control once foods are clicked; with picture, the path
    it also draws the menu window to."""
    out = subprocess.run([LAYOUT_TOOL, separator, picture or "-", *map(str, foods)],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def close_to(a, b, tolerance=2):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


class Server:
    """WEB_DIR, or directory, over HTTP, on 127.0.0.1 only, in a process of its own so that it
    serves at full speed while the tests poll the browser; with log, a file open for writing,
    the line it writes there for each request it answers ("GET /index.html HTTP/1.1" 200)."""

    def __init__(self, directory=None, log=None):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", directory or WEB_DIR,
             str(port)], stdout=subprocess.DEVNULL, stderr=log or subprocess.DEVNULL,
            preexec_fn=chromium.ends_with_this_process)
        self.url = "http://127.0.0.1:%d/index.html" % port
        deadline = time.monotonic() + 10
        while True:
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=1):
                    break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)

    def close(self):
        self.process.terminate()
        self.process.wait()


class Page:
    """The program in one browser page, with the menu window found on it."""

    def __init__(self, browser, url, menu):
        """Opens url, or with None waits for a page already on its way."""
        self.browser = browser
        self.menu = menu
        started = time.monotonic()
        if url is not None:
            browser.navigate(url)
        self.origin = self._wait_for_menu(started)

    # Only a window shown is photographed: a program that has quit leaves its screen held but
    # hidden, and Chromium once never answered a photograph taken as that page gave way to the
    # next, which the link to start again opens.
    def _wait_for_menu(self, started, timeout=60):
        width, height = self.menu["size"]
        probe = self.menu["controls"]["Command1(0)"]["rect"]
        problem = None
        while time.monotonic() - started < timeout:
            try:
                screen = self.browser.evaluate(
                    "(() => { const e = document.getElementById('screen');"
                    " if (!e || !e.classList.contains('held') || e.hidden) return null;"
                    " const r = e.getBoundingClientRect();"
                    " return [r.left, r.top, r.width, r.height, Number(e.dataset.scale)]; })()")
                if screen is not None:
                    left, top, outer_width, outer_height = map(round, screen[:4])
                    origin = (left, top)
                    self.screen = (left, top, outer_width, outer_height)
                    # The page draws the window at the scale it fits it to.
                    self.scale = screen[4]
                    # The first frame: a food button's face where the layout puts it, far
                    # enough inside it that the page's rounding of its place, up to a pixel and
                    # a half of the page, cannot put the point on the button's bevel.
                    at = self.at((probe[0] + 6, probe[1] + 6), origin)
                    face = rgb(self.menu["controls"]["Command1(0)"]["fill"])
                    if close_to(self.browser.pixel(*at), face):
                        self.first_frame = time.monotonic() - started
                        return origin
            except RuntimeError as error:
                # While a page is on its way the browser has none to read or to photograph
                # for a moment ("Not attached to an active page"): the next round asks again.
                problem = error
            time.sleep(0.005)
        # What the page says instead: still loading, failed (and why), or something else.
        try:
            said = self.browser.evaluate(
                "[location.href, document.visibilityState, ...Array.from("
                "document.querySelectorAll('body > p')).filter(p => !p.hidden)"
                ".map(p => p.id + ': ' + p.textContent.trim())]")
        except RuntimeError as error:
            said = error
        raise AssertionError("the menu window did not appear within %d s; last error: %s; "
                             "the page: %s; console: %s"
                             % (timeout, problem, said, self.browser.console[-5:]))

    def at(self, point, origin=None):
        """Where a point of the window, in its own pixels, lies on the page."""
        x, y = origin or self.origin
        return x + math.floor(point[0] * self.scale), y + math.floor(point[1] * self.scale)

    def box(self, rect):
        """Where a rectangle of the window lies in a picture of the window (client)."""
        x, y, w, h = rect
        left, top = round(x * self.scale), round(y * self.scale)
        return left, top, round((x + w) * self.scale) - left, round((y + h) * self.scale) - top

    def click_control(self, name, origin=None, controls=None):
        controls = controls or self.menu["controls"]
        self.browser.click(*self.at(centre(controls[name]["rect"]), origin))

    def client(self, shot=None):
        shot = shot or self.settled()
        x, y, w, h = self.screen
        return shot.crop((x, y, x + w, y + h))

    def settled(self):
        """A screenshot once two in a row agree: what the last events drew. The page first draws
        what they asked: on a busy machine the program may not have drawn yet, and two pictures
        of the screen as it was would agree."""
        drawn(self.browser)
        previous = self.browser.screenshot()
        for _ in range(50):
            time.sleep(0.05)
            shot = self.browser.screenshot()
            if ImageChops.difference(previous, shot).getbbox() is None:
                return shot
            previous = shot
        return shot


# Three animation frames: the program handles an event at the latest in the task after it,
# asks for a frame then, and draws in it.
FRAMES = ("new Promise(done => requestAnimationFrame(() => requestAnimationFrame("
          "() => requestAnimationFrame(() => done(true)))))")


def drawn(browser):
    """Once the page has drawn what the events it was sent asked of it."""
    browser.evaluate(FRAMES)


def crop(image, rect):
    x, y, w, h = rect
    return image.crop((x, y, x + w, y + h))


def equal_share(a, b, tolerance=0):
    diff = ImageChops.difference(a, b).convert("L")
    histogram = diff.histogram()
    return sum(histogram[:tolerance + 1]) / (a.width * a.height)


def ink_agreement(native, web):
    """The share of the native picture's dark text pixels that are dark in the browser's too."""
    native_grey, web_grey = native.convert("L"), web.convert("L")
    ink = [i for i, v in enumerate(native_grey.getdata()) if v < 96]
    if not ink:
        return 1.0
    dark = web_grey.getdata()
    return sum(dark[i] < 160 for i in ink) / len(ink)


class PageCase(unittest.TestCase):
    """A web server for the unpacked page and a French browser, both kept for the whole class,
    and the desktop's layout of the menu window as it opens."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        try:
            cls.browser = engine.Browser(lang="fr-FR")
        except BaseException:
            cls.server.close()  # tearDownClass does not run
            raise
        cls.start = layout(",")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()


class WebTest(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.meal = layout(",", MEAL)
        # The desktop build's own pictures of the meal, in French.
        with tempfile.TemporaryDirectory() as pictures:
            subprocess.run([SCREENSHOTS_TOOL, pictures], check=True, capture_output=True)
            cls.native = {name: Image.open(os.path.join(pictures, name + ".png")).convert("RGB")
                          for name in ("meal", "equivalences")}

    def open(self, url=None, viewport=chromium.VIEWPORT):
        self.browser.navigate("about:blank")  # a new load, also of the same address
        self.browser.viewport(*viewport)
        page = Page(self.browser, url or self.server.url, self.start["menu"])
        if viewport == NATIVE_VIEWPORT:
            self.assertEqual(page.scale, 1)
        return page

    def tearDown(self):
        self.browser.viewport(*chromium.VIEWPORT)

    def test_page_holds_the_menu_window_centred_on_its_colour(self):
        page = self.open()
        self.assertEqual(self.browser.evaluate("document.title"), "Tavelo")
        self.assertEqual(self.browser.evaluate("document.documentElement.lang"), "fr")
        self.assertTrue(self.browser.evaluate("document.getElementById('loading').hidden"))
        left, top, outer_width, outer_height = page.screen
        self.assertEqual([outer_width, outer_height],
                         [round(side * page.scale) for side in self.start["menu"]["size"]])
        viewport = chromium.VIEWPORT
        self.assertLessEqual(abs(left + outer_width / 2 - viewport[0] / 2), 1)
        self.assertLessEqual(abs(top + outer_height / 2 - viewport[1] / 2), 1)
        # Fitted, the window leaves the page nothing to scroll, nor a scroll bar to show.
        self.assertEqual(self.browser.evaluate("[document.documentElement.scrollWidth,"
                                               " document.documentElement.scrollHeight]"),
                         list(viewport))
        shot = page.settled()
        fill = rgb(self.start["menu"]["fill"])
        for corner in [(2, 2), (viewport[0] - 3, viewport[1] - 3), (left - 3, top + 10)]:
            self.assertEqual(shot.getpixel(corner), fill, corner)
        self.assertEqual(shot.getpixel(page.at((0, 0))), fill)  # the menu window's own corner

    def test_food_clicks_draw_the_bars_the_layout_gives(self):
        page = self.open()
        for food in MEAL:
            page.click_control("Command1(%d)" % food)
        shot = page.settled()
        after = self.meal["menu"]["controls"]
        for k in (0, 1):
            for name in ("pcLip(%d)" % k, "pcProt(%d)" % k, "pcGlu(%d)" % k):
                x, y, w, h = after[name]["rect"]
                self.assertGreater(w, 0, name)
                colour = rgb(after[name]["fill"])
                # One pixel row under the segment's top edge, above its caption.
                row = [shot.getpixel(page.at((x + i + 0.5, y + 1.5))) for i in range(w)]
                inside = sum(close_to(p, colour) for p in row)
                self.assertGreaterEqual(inside, w - 2, "%s: %d of %d pixels" % (name, inside, w))
                self.assertFalse(close_to(shot.getpixel(page.at((x + w + 1.5, y + 1.5))), colour)
                                 and not name.startswith("pcGlu"), name + " runs on")

    def test_equivalents_window_opens_modal_and_closes_back(self):
        page = self.open(viewport=NATIVE_VIEWPORT)
        for food in MEAL:
            page.click_control("Command1(%d)" % food)
        before = page.settled()
        page.click_control("Command4")
        opened = page.settled()
        self.assertIsNotNone(ImageChops.difference(before, opened).getbbox(),
                             "the equivalents window did not open")
        equivalents = self.meal["equivalents"]
        # Qt 6.4 gives a page's modal window the whole screen, its controls in their places.
        origin = page.origin
        quit_rect = equivalents["controls"]["BtnQuit"]["rect"]
        face = opened.getpixel(page.at((quit_rect[0] + 6, quit_rect[1] + 6), origin))
        self.assertTrue(close_to(face, rgb(equivalents["controls"]["BtnQuit"]["fill"])), face)

        # Its figures, read by their pixels: the ink where the desktop build draws it.
        for name in ("Hdormir", "Mdormir", "Hmarche", "Mmarche", "monter"):
            rect = equivalents["controls"][name]["rect"]
            web = crop(opened, (origin[0] + rect[0], origin[1] + rect[1], rect[2], rect[3]))
            native = crop(self.native["equivalences"], rect)
            agreement = ink_agreement(native, web)
            print("%s %r: %.0f %% of the ink in place" % (
                name, equivalents["controls"][name]["text"], 100 * agreement), file=sys.stderr)
            self.assertGreaterEqual(agreement, 0.9, name)

        # Nothing reaches the menu window meanwhile: clicks where its foods, its reset and its
        # subtract buttons lie change nothing.
        for name in ("Command1(20)", "Command1(44)", "Command3", "BtnMoins", "Command2"):
            page.click_control(name)
        ignored = page.settled()
        self.assertIsNone(ImageChops.difference(opened, ignored).getbbox(),
                          "a click went through the equivalents window")

        page.click_control("BtnQuit", origin, equivalents["controls"])
        closed = page.settled()
        menu = self.start["menu"]["controls"]
        for name in ("LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu", "Label4", "LblMoins"):
            rect = menu[name]["rect"]
            self.assertTrue(_same(crop(page.client(closed), rect), crop(page.client(before), rect)),
                            name + " changed while the equivalents window was open")
        # Back in the menu window, which takes input again.
        page.click_control("Command1(6)")
        again = page.client(page.settled())
        rect = menu["LblKCal"]["rect"]
        self.assertFalse(_same(crop(again, rect), crop(page.client(closed), rect)))

    def test_same_meal_drawn_natively_and_in_the_browser(self):
        native = self.native["meal"]
        page = self.open(viewport=NATIVE_VIEWPORT)
        for food in MEAL:
            page.click_control("Command1(%d)" % food)
        web = page.client()
        self.assertEqual(web.size, native.size)
        share = equal_share(native, web)
        print("\nsame meal, native and browser: %.2f %% of pixels equal, %.2f %% within 32"
              % (100 * share, 100 * equal_share(native, web, 32)), file=sys.stderr)
        # What differs is the glyphs' edges, hinted otherwise; the corners below hold layout
        # and colours to the pixel.
        self.assertGreaterEqual(share, 0.90)
        self.assertGreaterEqual(equal_share(native, web, 32), 0.98)
        # Layout and colours: the corners of every visible control, inside its edges, where no
        # caption reaches, are the same pixels both ways.
        for name, control in self.meal["menu"]["controls"].items():
            x, y, w, h = control["rect"]
            if not control["visible"] or w < 6 or h < 6:
                continue
            for point in [(x + 1, y + 1), (x + w - 2, y + 1), (x + 1, y + h - 2),
                          (x + w - 2, y + h - 2)]:
                self.assertTrue(close_to(native.getpixel(point), web.getpixel(point)),
                                "%s at %s: native %s, browser %s" %
                                (name, point, native.getpixel(point), web.getpixel(point)))

    def test_french_browser_writes_totals_with_a_comma(self):
        self.assertEqual(self.browser.evaluate("navigator.language"), "fr-FR")
        page = self.open(viewport=NATIVE_VIEWPORT)
        for food in MEAL:
            page.click_control("Command1(%d)" % food)
        web = page.client()
        # The totals as the desktop build draws them with a comma and with a point.
        with tempfile.TemporaryDirectory() as pictures:
            drawn = {}
            for separator in ",.":
                path = os.path.join(pictures, "menu.png")
                texts = layout(separator, MEAL, path)["menu"]["controls"]
                drawn[separator] = (texts, Image.open(path).convert("RGB"))
        for name in ("LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"):
            x, y, _, _ = drawn[","][0][name]["rect"]
            # Where the two forms differ: the separator and what it pushes aside.
            box = ImageChops.difference(crop(drawn[","][1], drawn[","][0][name]["rect"]),
                                        crop(drawn["."][1], drawn[","][0][name]["rect"])).getbbox()
            rect = (x + box[0], y + box[1], box[2] - box[0], box[3] - box[1])
            comma = equal_share(crop(drawn[","][1], rect), crop(web, rect), 32)
            point = equal_share(crop(drawn["."][1], rect), crop(web, rect), 32)
            print("%s %r: %.1f %% like the comma form, %.1f %% like the point form"
                  % (name, drawn[","][0][name]["text"], 100 * comma, 100 * point),
                  file=sys.stderr)
            self.assertIn(",", drawn[","][0][name]["text"])
            self.assertGreater(comma, point, name)
            self.assertGreaterEqual(comma, 0.8, name)

    def test_quitting_ends_the_program_with_a_line_to_start_again(self):
        page = self.open()
        page.click_control("Command2")
        self.assertTrue(_eventually(lambda: not self.browser.evaluate(
            "document.getElementById('ended').hidden")))
        self.assertTrue(self.browser.evaluate("document.getElementById('screen').hidden"))
        self.assertIn("terminé", self.browser.evaluate(
            "document.getElementById('ended').textContent"))
        link = self.browser.evaluate(
            "(() => { const r = document.querySelector('#ended a').getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.browser.click(*link)
        Page(self.browser, None, self.start["menu"])  # raises unless the window comes back

    def test_page_opened_from_a_folder(self):
        url = pathlib.Path(WEB_DIR, "index.html").resolve().as_uri()
        page = self.open(url)
        self.assertTrue(self.browser.evaluate("location.protocol") == "file:")
        before = page.client()
        page.click_control("Command1(0)")
        rect = page.box(self.start["menu"]["controls"]["LblKCal"]["rect"])
        self.assertFalse(_same(crop(page.client(), rect), crop(before, rect)))


@engine.chromium_only("a browser without WebAssembly or WebGL is Chromium started so, by its "
                      "flags and DevTools")
class UnsupportedBrowserTest(unittest.TestCase):
    def test_browser_without_webassembly_or_webgl_reads_a_french_line(self):
        # Chromium cannot be started without WebAssembly: the page loses it before its script
        # runs. WebGL it can do without.
        cases = [("WebAssembly", [], "delete window.WebAssembly;"),
                 ("WebGL", ["--disable-3d-apis"], "")]
        server = Server()
        try:
            for lacking, flags, before in cases:
                with self.subTest(lacking=lacking):
                    browser = chromium.Browser(lang="fr-FR", extra=flags)
                    try:
                        if before:
                            browser.call("Page.addScriptToEvaluateOnNewDocument", source=before)
                        browser.navigate(server.url)
                        self.assertTrue(_eventually(lambda: not browser.evaluate(
                            "document.getElementById('unsupported').hidden")))
                        self.assertIn("il lui faut WebAssembly et WebGL", " ".join(
                            browser.evaluate(
                                "document.getElementById('unsupported').textContent").split()))
                        self.assertTrue(browser.evaluate(
                            "document.getElementById('loading').hidden"))
                    finally:
                        browser.close()
        finally:
            server.close()


class LoadingTest(PageCase):
    """Which of the two builds of the program the page loads, and its progress bar meanwhile."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if engine.NAME == "chromium":
            cls.browser.call("Network.enable")
            cls.browser.call("Network.setCacheDisabled", cacheDisabled=True)
            # Each load over the network, as a first visit: the service worker that the page
            # registers would answer the later ones from its cache (offline_test.py).
            cls.browser.call("Network.setBypassServiceWorker", bypass=True)
        cls.menu = cls.start["menu"]
        cls.wasm_size = os.path.getsize(os.path.join(WEB_DIR, "tavelo-server.wasm"))

    def _progress(self):
        return self.browser.evaluate(
            "(() => { const p = document.getElementById('progress');"
            " return [p.position, p.value, p.max,"
            " document.getElementById('loading').hidden]; })()")

    def test_each_way_of_opening_the_page_loads_its_own_build(self):
        without_wasm = tempfile.mkdtemp(prefix="tavelo-web-")
        for name in os.listdir(WEB_DIR):
            if name != "tavelo-server.wasm":
                os.symlink(os.path.join(os.path.abspath(WEB_DIR), name),
                           os.path.join(without_wasm, name))
        bare = Server(without_wasm)
        folder = pathlib.Path(WEB_DIR, "index.html").resolve().as_uri()
        # Where from, what the page started, the .wasm's answer, whether tavelo.js was loaded.
        cases = [("a web server", self.server.url, "tavelo-server.js", (200, "application/wasm"),
                  False),
                 ("a server without tavelo-server.wasm", bare.url, "tavelo.js", (404, None),
                  True),
                 ("a folder", folder, "tavelo.js", None, None)]
        try:
            for where, url, loaded, wasm, single in cases:
                with self.subTest(where=where):
                    self.browser.navigate("about:blank")
                    if engine.NAME == "chromium":
                        self.browser.responses.clear()
                    page = Page(self.browser, url, self.menu)
                    self.assertEqual(self.browser.evaluate("document.body.dataset.loaded"),
                                     loaded)
                    before = page.client()
                    page.click_control("Command1(0)")
                    rect = page.box(self.menu["controls"]["LblKCal"]["rect"])
                    self.assertFalse(_same(crop(page.client(), rect), crop(before, rect)),
                                     "the program does not answer")
                    if wasm is None:
                        continue
                    if engine.NAME != "chromium":
                        # Only DevTools tell each answer's status and type: the others' page
                        # lists the files it had (WebKit leaves out those it was refused).
                        fetched = {pathlib.PurePosixPath(name).name for name in
                                   self.browser.evaluate("performance.getEntriesByType("
                                                         "'resource').map(e => e.name)")}
                        if wasm[0] == 200:
                            self.assertIn("tavelo-server.wasm", fetched)
                        self.assertEqual("tavelo.js" in fetched, single, sorted(fetched))
                        continue
                    answers = {pathlib.PurePosixPath(r["url"]).name: r
                               for r in self.browser.responses}
                    self.assertIn("tavelo-server.wasm", answers)
                    answer = answers["tavelo-server.wasm"]
                    self.assertEqual(answer["status"], wasm[0])
                    if wasm[1]:
                        self.assertEqual(answer["mimeType"], wasm[1])
                    self.assertEqual("tavelo.js" in answers, single, sorted(answers))
        finally:
            bare.close()
            shutil.rmtree(without_wasm)

    @engine.chromium_only("the slow link is DevTools' emulation")
    def test_progress_bar_counts_the_bytes_on_a_slow_link(self):
        # 1.5 Mbit/s: a minute for the whole .wasm, which the page counts as it arrives.
        slow = 1.5e6 / 8
        self.browser.navigate("about:blank")
        self.browser.call("Network.emulateNetworkConditions", offline=False, latency=50,
                          downloadThroughput=slow, uploadThroughput=slow)
        try:
            self.browser.navigate(self.server.url)
            seen = []
            deadline = time.monotonic() + 60
            while len(seen) < 3 and time.monotonic() < deadline:
                time.sleep(0.5)
                try:
                    position, value, maximum, hidden = self._progress()
                except RuntimeError:
                    continue  # the page is between two documents
                self.assertFalse(hidden, "the window showed within %.0f kB" % (value / 1e3))
                if position >= 0 and value > 0 and (not seen or value > seen[-1][0]):
                    seen.append((value, maximum))
        finally:
            self.browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                              downloadThroughput=-1, uploadThroughput=-1)
        self.assertEqual(len(seen), 3, "the progress bar moved through %s" % seen)
        for value, maximum in seen:
            self.assertEqual(maximum, self.wasm_size)
            self.assertLess(value, maximum)
        Page(self.browser, None, self.menu)  # raises unless the window shows
        position, value, maximum, hidden = self._progress()
        self.assertTrue(hidden)
        self.assertEqual((value, maximum), (self.wasm_size, self.wasm_size))


def _same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


def _eventually(condition, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            if condition():
                return True
        except RuntimeError:
            pass  # the page is between two documents
        time.sleep(0.05)
    return False


if __name__ == "__main__":
    WEB_DIR, LAYOUT_TOOL, SCREENSHOTS_TOOL = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
