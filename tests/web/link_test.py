# SPDX-License-Identifier: GPL-3.0-or-later
"""A meal's link in a browser (engine.py): the meal composed by clicks, its QR code read from a
screenshot of the page by Debian's zbarimg, an independent decoder, and the link opened again,
from a web server and from a folder, and pasted into a tab already open; a fragment that is no
meal, ignored with a note.
    python3 link_test.py WEB_DIR LAYOUT_TOOL"""

import json
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

import browser_test
import engine
from browser_test import Page, crop

# Three foods and a subtraction, as a pupil composes a meal.
PRESSES = [0, 26, 38, "-26", 31]
# The meal menu's entries, reached with Down from the menu's top: the link's two come after the
# five for the meal's documents.
COPY_LINK, SHOW_CODE = 6, 7
# What shows the meal in the menu window.
MEAL_CONTROLS = ("Label4", "LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu", "cadre(0)",
                 "cadre(1)", "LblMoins")


def decoded(shot):
    """The text of the QR code in a screenshot, as zbarimg reads it."""
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder, "page.png")
        shot.save(path)
        result = subprocess.run(["zbarimg", "--raw", "-q", str(path)], capture_output=True,
                                text=True, check=False)
    if result.returncode == 4:  # its status for a picture with no code
        return None
    if result.returncode != 0:
        raise AssertionError("zbarimg failed (%d): %s" % (result.returncode, result.stderr))
    return result.stdout.rstrip("\n")


class LinkTest(browser_test.PageCase):
    def addresses(self):
        return [("http", self.server.url),
                ("file", pathlib.Path(browser_test.WEB_DIR, "index.html").resolve().as_uri())]

    def open(self, url):
        self.browser.blank()
        return Page(self.browser, url, self.start["menu"])

    def meal_shown(self, page):
        """The pictures of the controls that show the meal."""
        shot = page.client()
        controls = self.start["menu"]["controls"]
        return {name: crop(shot, page.box(controls[name]["rect"])) for name in MEAL_CONTROLS}

    def assertSameMeal(self, shown, expected, what):
        for name in MEAL_CONTROLS:
            self.assertTrue(browser_test._same(shown[name], expected[name]),
                            "%s: %s differs" % (what, name))

    def choose(self, page, downs):
        """The meal menu, opened on the window's bare corner, and its entry downs from the top."""
        corner = page.at((6, self.start["menu"]["size"][1] - 6))
        self.browser.move(*corner)
        self.browser.right_click(*corner)
        page.settled()
        for _ in range(downs):
            self.browser.key("Down")
        self.browser.key("Enter")

    def compose(self, page):
        for press in PRESSES:
            if isinstance(press, str):
                page.click_control("BtnMoins")
                press = -int(press)
            page.click_control("Command1(%d)" % press)

    def test_the_link_and_its_code_open_the_same_meal(self):
        for how, url in self.addresses():
            with self.subTest(how):
                page = self.open(url)
                self.compose(page)
                composed = self.meal_shown(page)

                self.choose(page, SHOW_CODE)
                link = decoded(page.settled())
                self.assertIsNotNone(link, "no code shown")
                self.assertTrue(link.startswith(url + "#repas=1."), link)
                self.browser.key("Escape")
                self.assertIsNone(decoded(page.settled()), "Escape left the code's window open")
                self.assertSameMeal(self.meal_shown(page), composed, how + " code closed")

                # The clipboard takes the same link, where Qt's copy reaches it.
                if engine.NAME == "chromium":
                    self.browser.allow_clipboard()
                    self.browser.clear_clipboard()
                    self.choose(page, COPY_LINK)
                    page.settled()
                    self.assertEqual(self.browser.copied(), link)

                again = self.open(link)
                again.settled()
                self.assertSameMeal(self.meal_shown(again), composed, how + " link")
                # The meal goes on from there as if clicked.
                again.click_control("Command1(5)")
                continued = self.meal_shown(again)
                page = self.open(url)
                self.compose(page)
                page.click_control("Command1(5)")
                self.assertSameMeal(continued, self.meal_shown(page), how + " link, a food more")

    def test_a_link_pasted_into_the_tab_already_open_shows_its_meal(self):
        page = self.open(self.server.url)
        self.compose(page)
        composed = self.meal_shown(page)
        self.choose(page, SHOW_CODE)
        link = decoded(page.settled())
        self.assertIsNotNone(link, "no code shown")
        # The same page, empty, then only its fragment changed, as a pasted link changes it.
        self.open(self.server.url)
        self.browser.evaluate("window.taveloBeforeTheLink = true; location.hash = %s"
                              % json.dumps(link[link.index("#"):]))
        deadline = time.monotonic() + 30
        while True:
            try:
                if self.browser.evaluate("window.taveloBeforeTheLink === undefined"):
                    break
            except RuntimeError:
                pass  # the page on its way
            if time.monotonic() > deadline:
                self.fail("the page did not start again at the link within 30 s")
            time.sleep(0.05)
        again = Page(self.browser, None, self.start["menu"])
        again.settled()
        self.assertSameMeal(self.meal_shown(again), composed, "pasted link")

    def test_a_fragment_that_is_no_meal_is_ignored_with_a_note(self):
        page = self.open(self.server.url)
        clean = page.settled()
        empty = self.meal_shown(page)
        for fragment in ("#repas=2.AA", "#repas=1.LQ", "#plan-du-site"):
            with self.subTest(fragment):
                page = self.open(self.server.url + fragment)
                noted = page.settled()
                # The note covers part of the window until it is closed.
                self.assertLess(browser_test.equal_share(noted, clean), 0.995, "no note shown")
                self.browser.key("Enter")
                self.assertGreaterEqual(browser_test.equal_share(page.settled(), clean), 0.998,
                                        "the note did not close")
                self.assertSameMeal(self.meal_shown(page), empty, fragment + ", note closed")


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
