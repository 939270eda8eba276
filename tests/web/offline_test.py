# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build as an app, in headless Chromium: its manifest and icons, the service worker
that keeps it for the next visits, network or none, and a new build taken when the server has
one; a page opened from a folder keeps nothing.
    python3 offline_test.py WEB_DIR LAYOUT_TOOL
WEB_DIR holds index.html and what it loads; LAYOUT_TOOL is the desktop build's
tavelo_web_layout."""

import gzip
import hashlib
import io
import json
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import urllib.request

from PIL import Image, ImageChops

import browser_test
import chromium
from browser_test import NATIVE_VIEWPORT, Page, Server, crop, layout, rgb

SOURCES = pathlib.Path(__file__).resolve().parents[2]
XPM = SOURCES / "src" / "icon" / "tavelo.xpm"
WEB_SOURCES = SOURCES / "src" / "platform" / "web"

# The SHA-256 of what a cache keeps for a file, in hexadecimal.
KEPT_DIGEST = ("caches.open(%r).then(cache => cache.match(%r)).then(kept => kept && kept.arrayBuffer()"
               ".then(body => crypto.subtle.digest('SHA-256', body)).then(digest => Array.from("
               "new Uint8Array(digest), b => b.toString(16).padStart(2, '0')).join('')))")

# Records the service workers the page asks for, whatever the browser then makes of them, and in
# taveloInstalls what became of each worker the browser installed while the page was there:
# "redundant" when its install failed, "activated" when it took over.
RECORD_REGISTERING = """
window.taveloRegistered = [];
window.taveloInstalls = [];
if (navigator.serviceWorker) {
    const watched = new Set();
    const watch = worker => {
        if (!worker || watched.has(worker))
            return;
        watched.add(worker);
        const check = () => {
            if (worker.state === "redundant" || worker.state === "activated")
                taveloInstalls.push(worker.state);
            else
                worker.addEventListener("statechange", check, { once: true });
        };
        check();
    };
    const follow = r => {
        if (!r)
            return;
        watch(r.installing);
        r.addEventListener("updatefound", () => watch(r.installing));
    };
    navigator.serviceWorker.getRegistration().then(follow);
    const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
    navigator.serviceWorker.register = (url, options) => {
        taveloRegistered.push(String(url));
        const registering = register(url, options);
        registering.then(follow, () => {});
        return registering;
    };
}"""

CONTROLLER = ("navigator.serviceWorker && navigator.serviceWorker.controller"
              " && navigator.serviceWorker.controller.scriptURL")
CACHES = "caches.keys()"
CACHED = ("caches.keys().then(names => Promise.all(names.map(name => caches.open(name)"
          ".then(cache => cache.keys()).then(requests => [name, requests.map(r => r.url)]))))")


def fetch(url):
    with urllib.request.urlopen(url) as answer:
        return answer.read()


def build_of(directory):
    """The build's name that sw.js carries, as the build wrote it."""
    found = re.search(r'^const build = "([0-9a-f]+)";$',
                      pathlib.Path(directory, "sw.js").read_text(), re.M)
    assert found, "sw.js names no build"
    return found.group(1)


def files_of(directory):
    """The build's files that sw.js lists, with their SHA-256."""
    found = re.search(r"^const files = (\{.*\});$", pathlib.Path(directory, "sw.js").read_text(),
                      re.M)
    assert found, "sw.js lists no files"
    return json.loads(found.group(1))


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def with_custom_section(wasm, name):
    """The WebAssembly module's bytes with a custom section added at the end, which a browser
    ignores: another build of the same program."""
    def leb128(value):
        out = bytearray()
        while True:
            byte, value = value & 0x7F, value >> 7
            out.append(byte | (0x80 if value else 0))
            if not value:
                return bytes(out)
    payload = leb128(len(name)) + name.encode() + b"another build"
    return wasm + b"\0" + leb128(len(payload)) + payload


def rebuild_worker(directory):
    """sw.js written again over directory's files by the build's own step, as a new build
    writes it."""
    subprocess.run(["cmake", "-DTEMPLATE=%s" % (WEB_SOURCES / "sw.js"),
                    "-DDIRECTORY=%s" % directory, "-DFILES=%s" % ",".join(files_of(directory)),
                    "-DOUTPUT=%s" % os.path.join(directory, "sw.js"),
                    "-P", str(WEB_SOURCES / "service_worker.cmake")],
                   check=True, capture_output=True)


def served(log):
    """What the server answered since the log was last read: (path, status) pairs."""
    log.flush()
    log.seek(0)
    answers = re.findall(r'"GET (\S+) HTTP/[\d.]+" (\d+)', log.read())
    log.seek(0)
    log.truncate()
    return [(path, int(status)) for path, status in answers]


def page_requests(events):
    """The page's requests among DevTools' events, by file: whether the service worker answered
    it, and the bytes it had over the network (headers included), none when the worker or the
    browser's own cache did."""
    requests = {}
    for event in events:
        params = event["params"]
        if event["method"] == "Network.responseReceived" and params["response"]["url"].startswith(
                "http"):
            name = pathlib.PurePosixPath(urllib.parse.urlsplit(
                params["response"]["url"]).path).name
            requests[params["requestId"]] = [name, params["response"]["fromServiceWorker"], 0]
    for event in events:
        params = event["params"]
        if event["method"] == "Network.loadingFinished" and params["requestId"] in requests:
            answer = requests[params["requestId"]]
            answer[2] = 0 if answer[1] else params["encodedDataLength"]
    return {name: (worker, received) for name, worker, received in requests.values()}


def padded_art(icon, background):
    """The box around what a padded icon draws on its background, after checking that every
    pixel is opaque and that all it draws lies inside the safe circle, 40 % of the size around
    the centre, that every shape a home screen cuts keeps."""
    size = icon.width
    outside = []
    for y in range(size):
        for x in range(size):
            pixel = icon.getpixel((x, y))
            assert pixel[3] == 255, "a translucent pixel at %d,%d" % (x, y)
            if pixel[:3] != background and math.hypot(x + 0.5 - size / 2,
                                                      y + 0.5 - size / 2) > 0.4 * size:
                outside.append((x, y))
    assert not outside, "%d pixels outside the safe circle, first %s" % (len(outside), outside[0])
    background_only = Image.new("RGB", icon.size, background)
    return ImageChops.difference(icon.convert("RGB"), background_only).getbbox()


def installed(browser):
    """What became of the first service worker the browser installed for the page."""
    assert browser_test._eventually(lambda: browser.evaluate("taveloInstalls.length > 0"),
                                    timeout=30), "the browser installed no service worker"
    return browser.evaluate("taveloInstalls[0]")


class InstallTest(browser_test.PageCase):
    """What a browser reads to install the page: the manifest and its icons."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.navigate(cls.server.url)
        Page(cls.browser, None, cls.start["menu"])
        cls.manifest_url = cls.browser.evaluate(
            "document.querySelector('link[rel=manifest]').href")
        cls.manifest = json.loads(fetch(cls.manifest_url))
        cls.xpm = Image.open(XPM).convert("RGBA")
        cls.colour = rgb(cls.start["menu"]["fill"])

    def icon(self, href):
        return Image.open(io.BytesIO(fetch(urllib.parse.urljoin(self.manifest_url, href))))

    def assertPadded(self, icon):
        """The XPM in whole blocks, centred on the window's colour, inside the safe circle."""
        left, top, right, bottom = padded_art(icon, self.colour)
        side = right - left
        self.assertEqual(side % self.xpm.width, 0, "not whole blocks: %d pixels" % side)
        # The XPM's drawing reaches its left, top and right edges; its bottom row is empty.
        self.assertEqual((left + right, 2 * top + side), (icon.width, icon.height))
        art = Image.new("RGBA", (side, side), self.colour + (255,))
        art.alpha_composite(self.xpm.resize((side, side), Image.NEAREST))
        self.assertEqual(list(icon.crop((left, top, right, top + side)).getdata()),
                         list(art.getdata()))

    def test_manifest_names_the_app_in_french_in_the_windows_colour(self):
        manifest = self.manifest
        self.assertEqual((manifest["name"], manifest["short_name"], manifest["lang"]),
                         ("Tavelo", "Tavelo", "fr"))
        self.assertEqual(manifest["display"], "standalone")
        self.assertEqual(urllib.parse.urljoin(self.manifest_url, manifest["start_url"]),
                         self.server.url)
        self.assertEqual(rgb(manifest["theme_color"]), self.colour)
        self.assertEqual(rgb(manifest["background_color"]), self.colour)
        # Chromium's own reading: no error, and nothing that keeps it from installing the page.
        self.assertEqual(self.browser.call("Page.getAppManifest")["errors"], [])
        self.assertTrue(browser_test._eventually(lambda: self.browser.evaluate(CONTROLLER)))
        self.assertEqual(
            self.browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])

    def test_icons_are_the_xpm_at_192_and_512_and_padded_for_a_mask(self):
        sizes = {}
        for entry in self.manifest["icons"]:
            with self.subTest(entry["src"]):
                icon = self.icon(entry["src"])
                self.assertEqual(icon.format, "PNG")
                self.assertEqual(entry["type"], "image/png")
                self.assertEqual("%dx%d" % icon.size, entry["sizes"])
                sizes.setdefault(entry["purpose"], set()).add(icon.width)
                if entry["purpose"] == "maskable":
                    self.assertPadded(icon.convert("RGBA"))
                else:
                    # The XPM's pixels as blocks, transparent where it is.
                    self.assertEqual(list(icon.convert("RGBA").getdata()),
                                     list(self.xpm.resize(icon.size, Image.NEAREST).getdata()))
        self.assertEqual(sizes, {"any": {192, 512}, "maskable": {192, 512}})

    def test_apple_touch_icon_is_opaque_at_180(self):
        href = self.browser.evaluate("document.querySelector('link[rel=apple-touch-icon]').href")
        icon = self.icon(href)
        self.assertEqual((icon.format, icon.size), ("PNG", (180, 180)))
        self.assertPadded(icon.convert("RGBA"))


class OfflineTest(unittest.TestCase):
    """Each test a browser of its own, with a profile of its own, and a server that logs what it
    answers, on a copy of the page's folder that it may change or stop."""

    @classmethod
    def setUpClass(cls):
        cls.menu = layout(",")["menu"]

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tavelo-offline-")
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copytree(browser_test.WEB_DIR, self.folder, dirs_exist_ok=True)
        self.log = tempfile.TemporaryFile("w+")
        self.addCleanup(self.log.close)
        self.browser = chromium.Browser(lang="fr-FR")
        self.addCleanup(lambda: self.browser.close())  # whichever browser the test ends with
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_REGISTERING)

    def serve(self):
        self.server = Server(self.folder, self.log)
        self.addCleanup(self.server.close)
        return self.server.url

    def visit(self, url):
        self.browser.navigate("about:blank")  # a new load, also of the same address
        self.browser.call("Emulation.setDeviceMetricsOverride", width=NATIVE_VIEWPORT[0],
                          height=NATIVE_VIEWPORT[1], deviceScaleFactor=1, mobile=False)
        return Page(self.browser, url, self.menu)

    def first_visit(self, url):
        """The first visit, once the service worker has kept the build and answers the page."""
        self.visit(url)
        self.assertEqual(self.browser.evaluate("taveloRegistered"), ["sw.js"])
        self.assertTrue(browser_test._eventually(lambda: self.browser.evaluate(CONTROLLER),
                                                 timeout=30), "no service worker took the page")
        self.assertEqual(self.browser.evaluate(CONTROLLER),
                         urllib.parse.urljoin(self.server.url, "sw.js"))
        return self.browser.evaluate(CACHED)

    def assertClickAddsAFood(self, page):
        """A click on the first food writes its energy where, and as, the desktop build does."""
        controls = self.menu["controls"]
        rect = controls["LblKCal"]["rect"]
        before = crop(page.client(), rect)
        page.click_control("Command1(0)")
        with tempfile.TemporaryDirectory() as pictures:
            path = os.path.join(pictures, "menu.png")
            layout(",", [0], path)
            native = crop(Image.open(path).convert("RGB"), rect)
        after = crop(page.client(), rect)
        self.assertFalse(browser_test._same(before, after), "the click added nothing")
        self.assertGreaterEqual(browser_test.ink_agreement(native, after), 0.9)

    def repeat_visit(self, url, what, kept):
        """A visit after the first: the page and the files kept, each answered by the service
        worker, not one byte of them over the network, and the only answer the browser had of
        the server that sw.js is the same, with no body (304), to its own check for a new build
        at a visit. Prints what it counted."""
        served(self.log)
        self.browser.call("Network.enable")
        self.browser.events.clear()
        page = self.visit(url)
        answers = served(self.log)
        requests = page_requests(self.browser.events)
        received = sum(length for _, length in requests.values())
        sent = [(path, status) for path, status in answers if status != 304]
        sent_bytes = sum(os.path.getsize(os.path.join(self.folder, path.lstrip("/")))
                         for path, status in sent if status == 200)
        print("\n%s: %d requests of the page, %d answered by the service worker, %d bytes over "
              "the network; the server answered %s, %d bytes of files"
              % (what, len(requests), sum(worker for worker, _ in requests.values()), received,
                 answers, sent_bytes), file=sys.stderr)
        self.assertEqual({name: requests.get(name) for name in kept},
                         {name: (True, 0) for name in kept})
        self.assertEqual(received, 0, requests)
        self.assertEqual((sent, sent_bytes), ([], 0))
        self.assertLessEqual({path for path, status in answers}, {"/sw.js"})
        return page

    def second_visit_comes_from_the_cache_and_starts_with_no_network(self, loaded, program,
                                                                      unused):
        url = self.serve()
        cached = dict(self.first_visit(url))
        self.assertEqual(list(cached), ["tavelo %s %s" % (url.rsplit("/", 1)[0] + "/",
                                                          build_of(self.folder))])
        kept = {pathlib.PurePosixPath(u).name for u in next(iter(cached.values()))}
        self.assertLessEqual({"index.html", "tavelo.webmanifest", "tavelo-192.png",
                              "tavelo-512.png", "tavelo-maskable-192.png",
                              "tavelo-maskable-512.png", "apple-touch-icon.png"} | program, kept)
        if unused:
            self.assertNotIn(unused, kept)

        self.repeat_visit(url, "repeat visit", {"index.html"} | program)
        self.assertEqual(self.browser.evaluate("document.body.dataset.loaded"), loaded)

        # The network gone: the browser offline, and the server stopped.
        self.server.close()
        self.browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                          downloadThroughput=-1, uploadThroughput=-1)
        page = self.repeat_visit(url, "offline reload", {"index.html"} | program)
        self.assertEqual(self.browser.evaluate("navigator.onLine"), False)
        self.assertEqual(self.browser.evaluate("document.body.dataset.loaded"), loaded)
        self.assertClickAddsAFood(page)
        print("offline reload: the menu window shown from %s, a click added a food" % loaded,
              file=sys.stderr)

    def test_second_visit_comes_from_the_cache_and_starts_with_no_network(self):
        self.second_visit_comes_from_the_cache_and_starts_with_no_network(
            "tavelo-server.js", {"tavelo-server.js", "tavelo-server.wasm"}, "tavelo.js")

    def test_from_a_server_without_the_wasm_the_single_script_is_kept(self):
        os.remove(os.path.join(self.folder, "tavelo-server.wasm"))
        self.second_visit_comes_from_the_cache_and_starts_with_no_network(
            "tavelo.js", {"tavelo.js"}, None)

    def test_a_new_build_is_taken_and_the_old_cache_deleted(self):
        url = self.serve()
        old = [name for name, _ in self.first_visit(url)]
        # A new build: another page, and sw.js written again by the build's own step.
        marker = "<!-- the next build -->"
        index = pathlib.Path(self.folder, "index.html")
        index.write_text(index.read_text().replace("</body>", marker + "\n</body>"))
        rebuild_worker(self.folder)
        new = "tavelo %s %s" % (url.rsplit("/", 1)[0] + "/", build_of(self.folder))
        self.assertNotIn(new, old)

        # The visit finds the new sw.js, which keeps the new build and deletes the old one's.
        self.visit(url)
        self.assertTrue(browser_test._eventually(
            lambda: self.browser.evaluate(CACHES) == [new], timeout=30),
            "the caches after the new build: %s" % self.browser.evaluate(CACHES))
        # The next visit is the new build, from its cache.
        page = self.repeat_visit(url, "visit after the new build",
                                 {"index.html", "tavelo-server.js", "tavelo-server.wasm"})
        self.assertIn(marker, self.browser.evaluate("document.documentElement.outerHTML"))
        self.assertClickAddsAFood(page)

    def test_from_a_server_with_the_single_script_alone_it_works_offline(self):
        for name in os.listdir(self.folder):
            if name.startswith("tavelo-server.") or name.startswith("tavelo.js."):
                os.remove(os.path.join(self.folder, name))
        self.second_visit_comes_from_the_cache_and_starts_with_no_network(
            "tavelo.js", {"tavelo.js"}, None)

    def upload(self, names, cut=None):
        """The new build's files, from self.next, written over the folder's; with cut, the
        .wasm stops at that many bytes, an upload still under way."""
        for name in names:
            data = self.next[name]
            if name == "tavelo-server.wasm" and cut is not None:
                data = data[:cut]
            pathlib.Path(self.folder, name).write_bytes(data)

    def test_a_half_finished_upload_is_taken_only_once_complete(self):
        # The trial's upload, in the order of the names: a new sw.js, the .wasm cut short; the
        # gzip copy after it still the old build's, or none in the folder at all.
        for copies in (True, False):
            with self.subTest(gzip_copies=copies):
                self.half_finished_upload(copies)

    def half_finished_upload(self, copies):
        if hasattr(self, "server"):
            self.server.close()
        self.browser.close()
        self.browser = chromium.Browser(lang="fr-FR")
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_REGISTERING)
        shutil.rmtree(self.folder)
        shutil.copytree(browser_test.WEB_DIR, self.folder)
        if not copies:
            for name in os.listdir(self.folder):
                if name.endswith((".gz", ".br")):
                    os.remove(os.path.join(self.folder, name))
        url = self.serve()
        old = [name for name, _ in self.first_visit(url)]
        old_wasm = sha256(os.path.join(self.folder, "tavelo-server.wasm"))

        # The next build, beside this one: another page and another .wasm, and their sw.js.
        marker = "<!-- the next build -->"
        staging = tempfile.mkdtemp(prefix="tavelo-next-")
        self.addCleanup(shutil.rmtree, staging)
        shutil.copytree(self.folder, staging, dirs_exist_ok=True)
        index = pathlib.Path(staging, "index.html")
        index.write_text(index.read_text().replace("</body>", marker + "\n</body>"))
        wasm = pathlib.Path(staging, "tavelo-server.wasm")
        wasm.write_bytes(with_custom_section(wasm.read_bytes(), "tavelo-next"))
        rebuild_worker(staging)
        if copies:
            for name in ("index.html", "tavelo-server.wasm"):
                pathlib.Path(staging, name + ".gz").write_bytes(
                    gzip.compress(pathlib.Path(staging, name).read_bytes()))
        self.next = {name: pathlib.Path(staging, name).read_bytes()
                     for name in os.listdir(staging)}
        new_cache = "tavelo %s %s" % (url.rsplit("/", 1)[0] + "/", build_of(staging))
        new_wasm = sha256(wasm)
        order = sorted(self.next)
        cut_at = order.index("tavelo-server.wasm")
        self.upload(order[:cut_at + 1], cut=3_000_000)

        # A visit meanwhile: the browser finds the new sw.js, whose install fails on the cut
        # file; the page and the cache stay the old build's.
        page = self.visit(url)
        self.assertEqual(installed(self.browser), "redundant")
        self.assertEqual(self.browser.evaluate(CACHES), old)
        self.assertEqual(self.browser.evaluate(KEPT_DIGEST % (old[0], "tavelo-server.wasm")),
                         old_wasm)
        self.assertNotIn(marker, self.browser.evaluate("document.documentElement.outerHTML"))
        self.assertClickAddsAFood(page)
        # A browser that has never seen Tavelo keeps nothing of it either.
        other = chromium.Browser(lang="fr-FR")
        try:
            other.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_REGISTERING)
            other.navigate(url)
            Page(other, None, self.menu)
            self.assertEqual(installed(other), "redundant")
            self.assertEqual(other.evaluate(CACHES), [])
        finally:
            other.close()

        # The upload complete: the next visit takes the new build, the one after runs it.
        self.upload(order[cut_at:])
        self.visit(url)
        self.assertTrue(browser_test._eventually(
            lambda: self.browser.evaluate(CACHES) == [new_cache], timeout=30),
            "the caches after the upload: %s" % self.browser.evaluate(CACHES))
        self.assertEqual(self.browser.evaluate(KEPT_DIGEST % (new_cache, "tavelo-server.wasm")),
                         new_wasm)
        page = self.repeat_visit(url, "visit after the upload",
                                 {"index.html", "tavelo-server.js", "tavelo-server.wasm"})
        self.assertIn(marker, self.browser.evaluate("document.documentElement.outerHTML"))
        self.assertClickAddsAFood(page)

    def test_page_from_a_folder_asks_for_no_service_worker_and_starts(self):
        url = pathlib.Path(self.folder, "index.html").resolve().as_uri()
        page = self.visit(url)
        self.assertEqual(self.browser.evaluate("document.body.dataset.loaded"), "tavelo.js")
        self.assertEqual(self.browser.evaluate("taveloRegistered"), [])
        self.assertIsNone(self.browser.evaluate(CONTROLLER))
        self.assertClickAddsAFood(page)


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
