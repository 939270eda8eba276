# SPDX-License-Identifier: GPL-3.0-or-later
"""The meal's PDF as a browser takes it (engine.py): Ctrl+S downloads repas.pdf, Ctrl+P opens the
sheet in a new tab, whose PDF viewer prints it; the meal's own file is downloaded as repas.tavelo
and opened back from the device.
    python3 documents_test.py WEB_DIR LAYOUT_TOOL
WEB_DIR holds index.html and what it loads; LAYOUT_TOOL is the desktop build's
tavelo_web_layout."""

import base64
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import unittest

import browser_test
import engine
from browser_test import MEAL, Page, crop, layout

CATALOGUE = pathlib.Path(__file__).resolve().parents[2] / "src" / "core" / "aliments.cpp"


def food_names():
    """The catalogue's names, in the buttons' order, as its source lists them."""
    names = re.findall(r'^\s*\{"([^"]+)", \d+, (?:true|false),', CATALOGUE.read_text(), re.M)
    assert len(names) > max(MEAL), "the catalogue's rows were not found in %s" % CATALOGUE
    return names


def bare_point(menu):
    """A point of the menu window that no control covers: a click there gives the window the
    keys and presses nothing."""
    width, height = menu["size"]
    rects = [c["rect"] for c in menu["controls"].values() if c["visible"]]
    for y in range(height - 3, 0, -4):
        for x in range(3, width, 4):
            if not any(rx - 2 <= x < rx + rw + 2 and ry - 2 <= y < ry + rh + 2
                       for rx, ry, rw, rh in rects):
                return x, y
    raise AssertionError("no bare point in the menu window")


class DocumentsTest(browser_test.PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.meal = layout(",", MEAL)["menu"]["controls"]
        cls.foods = [food_names()[food] for food in MEAL]
        if engine.NAME == "chromium":
            cls.browser.call("Target.setDiscoverTargets", discover=True)
            cls.me = cls.browser.call("Target.getTargetInfo")["targetInfo"]["targetId"]

    def setUp(self):
        downloads = tempfile.TemporaryDirectory()
        self.addCleanup(downloads.cleanup)
        self.downloads = downloads.name
        self.browser.download_to(self.downloads)
        self.addCleanup(self.browser.close_opened_tabs)

    # Both ways a user opens the page: from a web server and straight from a folder.
    def addresses(self):
        return [("http", self.server.url),
                ("file", pathlib.Path(browser_test.WEB_DIR, "index.html").resolve().as_uri())]

    def open_meal(self, url):
        """The program with the meal composed, the menu window holding the keys."""
        self.browser.blank()
        page = Page(self.browser, url, self.start["menu"])
        for food in MEAL:
            page.click_control("Command1(%d)" % food)
        self.browser.click(*page.at(bare_point(self.start["menu"])))
        self.browser.events.clear()
        return page

    def press(self, key, *modifiers):
        """A key as the keyboard sends it, with Ctrl unless told otherwise."""
        self.browser.key(key, *(modifiers or ["Control"]))

    def wait_for(self, method, match=lambda params: True, timeout=30):
        """The params of the first event of that method the browser sent since the page was
        composed that match, once it has come."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for event in self.browser.events:
                if event["method"] == method and match(event["params"]):
                    return event["params"]
            self.browser.call("Target.getTargets")  # reads the events sent meanwhile
            time.sleep(0.05)
        raise AssertionError("no %s within %d s" % (method, timeout))

    def sent(self, method):
        return [e["params"] for e in self.browser.events if e["method"] == method]

    def assertMealSheet(self, pdf):
        self.assertTrue(pdf.startswith(b"%PDF-"), pdf[:16])
        text = subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, check=True,
                              capture_output=True).stdout.decode()
        self.assertIn("Mon repas", text)
        for food in self.foods:
            self.assertRegex(text, r"(?m)^\s*%s\s+\d" % re.escape(food))
        # The totals the menu window shows for this meal.
        for name in ("LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"):
            self.assertIn(self.meal[name]["text"].strip(), text, name)

    def test_ctrl_s_downloads_repas_pdf_with_no_dialog_in_the_page(self):
        for how, url in self.addresses():
            with self.subTest(page=how):
                for name in os.listdir(self.downloads):
                    os.remove(os.path.join(self.downloads, name))
                page = self.open_meal(url)
                before = page.settled()
                self.press("s")
                self.assertEqual(self.browser.downloaded(), ("repas.pdf", "completed"))
                self.assertEqual(os.listdir(self.downloads), ["repas.pdf"])
                self.assertMealSheet(pathlib.Path(self.downloads, "repas.pdf").read_bytes())
                # Nothing opened over the window: the browser alone took the file.
                self.assertTrue(browser_test._same(page.settled(), before),
                                "something opened in the page")

    @engine.chromium_only("the new tab and its viewer are seen through DevTools' targets")
    def test_ctrl_p_opens_the_sheet_in_a_new_tab_of_its_viewer(self):
        for how, url in self.addresses():
            with self.subTest(page=how):
                page = self.open_meal(url)
                before = page.settled()
                self.press("p")
                tab = self.wait_for("Target.targetInfoChanged", lambda p: (
                    p["targetInfo"]["type"] == "page"
                    and p["targetInfo"].get("openerId") == self.me
                    and p["targetInfo"]["url"].startswith("blob:")))["targetInfo"]
                # The tab shows the PDF, in a frame of Chromium's viewer, rather than saving it.
                self.wait_for("Target.targetInfoChanged", lambda p: (
                    p["targetInfo"]["type"] == "iframe" and p["targetInfo"]["url"] == tab["url"]))
                self.assertEqual(self.sent("Browser.downloadWillBegin"), [])
                self.browser.close_opened_tabs()
                # The address outlives the tab, which can be reloaded: the page reads it back.
                kind, data = self.browser.evaluate(
                    "fetch(%r).then(r => r.blob()).then(b => new Promise(done => {"
                    " const reader = new FileReader();"
                    " reader.onload = () => done([b.type, reader.result.split(',')[1]]);"
                    " reader.readAsDataURL(b); }))" % tab["url"])
                self.assertEqual(kind, "application/pdf")
                self.assertMealSheet(base64.b64decode(data))
                self.assertTrue(browser_test._same(page.settled(), before),
                                "something opened in the page")

    def choose_from_menu(self, page, downs):
        """The meal menu opened by a right-click, an entry chosen with the arrow keys."""
        self.browser.right_click(*page.at(bare_point(self.start["menu"])))
        page.settled()
        for _ in range(downs):
            self.browser.key("Down")
        self.browser.key("Enter")

    def test_the_menu_prints_and_saves_as_the_keys_do(self):
        page = self.open_meal(self.server.url)
        if engine.NAME == "chromium":  # the printed sheet's tab is seen through DevTools' targets
            self.choose_from_menu(page, 1)  # Imprimer le repas…
            self.wait_for("Target.targetInfoChanged", lambda p: (
                p["targetInfo"]["type"] == "page" and p["targetInfo"].get("openerId") == self.me
                and p["targetInfo"]["url"].startswith("blob:")))
            self.browser.close_opened_tabs()
            self.assertEqual(self.sent("Browser.downloadWillBegin"), [])
            self.browser.events.clear()
            page.settled()
        self.choose_from_menu(page, 2)  # Enregistrer le repas en PDF…
        self.assertEqual(self.browser.downloaded(), ("repas.pdf", "completed"))
        self.assertMealSheet(pathlib.Path(self.downloads, "repas.pdf").read_bytes())

    def test_the_meal_downloaded_as_repas_tavelo_opens_back_from_the_device(self):
        page = self.open_meal(self.server.url)
        self.choose_from_menu(page, 4)  # Enregistrer le repas…
        self.assertEqual(self.browser.downloaded(), ("repas.tavelo", "completed"))
        saved = pathlib.Path(self.downloads, "repas.tavelo")
        self.assertEqual(saved.read_text(encoding="utf-8"),
                         "Tavelo repas 1\n" + "".join(food + "\n" for food in self.foods))
        if engine.NAME != "chromium":
            return  # the page's file picker is answered through DevTools
        # What the meal shows: its list, its totals and its bars.
        parts = ["Label4", "LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu", "cadre(0)",
                 "cadre(1)"]
        composed = page.client()
        shown = {name: crop(composed, page.box(self.meal[name]["rect"])) for name in parts}
        # Another start of the page, with another meal, which the file's replaces.
        page = Page(self.browser, self.server.url, self.start["menu"])
        page.click_control("Command1(5)")
        self.browser.call("Page.setInterceptFileChooserDialog", enabled=True)
        self.addCleanup(self.browser.call, "Page.setInterceptFileChooserDialog", enabled=False)
        self.browser.events.clear()
        self.choose_from_menu(page, 3)  # Ouvrir un repas…
        chooser = self.wait_for("Page.fileChooserOpened")
        self.assertEqual(chooser["mode"], "selectSingle")
        self.browser.call("DOM.setFileInputFiles", files=[str(saved)],
                          backendNodeId=chooser["backendNodeId"])
        deadline = time.monotonic() + 20
        while True:
            opened = page.client()
            differing = [name for name in parts if not browser_test._same(
                crop(opened, page.box(self.meal[name]["rect"])), shown[name])]
            if not differing or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertEqual(differing, [], "the opened meal differs from the saved one there")

    @engine.chromium_only("that no tab opened is seen through DevTools' targets")
    def test_a_tab_the_browser_refuses_is_told_in_a_message(self):
        page = self.open_meal(self.server.url)
        before = page.settled()
        # What a browser's pop-up blocker gives the page.
        self.browser.evaluate("window.open = () => null")
        self.press("p")
        refused = page.settled()
        changed = browser_test.ImageChops.difference(refused, before).getbbox()
        self.assertIsNotNone(changed, "no message appeared")
        # A message box, over the window's middle.
        x, y = page.at([size // 2 for size in self.start["menu"]["size"]])
        self.assertTrue(changed[0] < x < changed[2] and changed[1] < y < changed[3], changed)
        self.assertEqual(self.sent("Target.targetCreated"), [])
        # Enter presses its OK button.
        self.browser.key("Enter")
        self.assertTrue(browser_test._same(page.settled(), before),
                        "the message did not close back to the window")


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
