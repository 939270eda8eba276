# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build's menus, keys, leaving and icon in a browser (engine.py): real input events,
the page's own events and the pixels on screen.
    python3 input_test.py WEB_DIR LAYOUT_TOOL SCREENSHOTS_TOOL
with the same arguments as browser_test.py."""

import pathlib
import sys
import time
import unittest

from PIL import ImageChops

import browser_test
import chromium
import engine
from browser_test import Page, Server, centre

# Records, after every handler of the page, whether each key's default was prevented; the test
# itself prevents F5's reload so that the page stays.
RECORD_KEYS = """(() => {
    window.taveloKeysSeen = [];
    window.addEventListener("keydown", (event) => {
        taveloKeysSeen.push([event.key, event.ctrlKey, event.defaultPrevented]);
        if (event.key === "F5")
            event.preventDefault();
    });
    return true;
})()"""


def back_as_before(shot, before):
    """The screen as it was, but for the focus frames at most: a press of either button, as on
    the desktop, moves the focus to the control pressed."""
    return browser_test.equal_share(shot, before) >= 0.998


def changed_share(before, after, box):
    """The share of the pixels of box (left, top, right, bottom) that differ between two
    pictures."""
    diff = ImageChops.difference(before.crop(box), after.crop(box)).convert("L")
    changed = sum(1 for v in diff.getdata() if v > 0)
    return changed / ((box[2] - box[0]) * (box[3] - box[1]))


# Qt 6.4's copy reaches the clipboard in Chromium alone: in Firefox ESR and WebKitGTK the
# clipboard is left as it was (Qt writes one item a type, which both refuse). The copied text is
# read in Chromium only until the program copies there too.
COPIES = engine.NAME == "chromium"


class InputTest(browser_test.PageCase):
    @staticmethod
    def folder():
        """The page as opened straight from the unpacked folder."""
        return pathlib.Path(browser_test.WEB_DIR, "index.html").resolve().as_uri()

    def open(self, url=None):
        self.browser.blank()
        return Page(self.browser, url or self.server.url, self.start["menu"])

    def key(self, name, *modifiers):
        self.browser.key(name, *modifiers)

    def right_click(self, x, y):
        self.browser.right_click(x, y)

    def long_press(self, x, y):
        if not hasattr(self.browser, "long_press"):
            self.skipTest("%s's driver has no touch screen" % self.browser.name)
        self.browser.long_press(x, y)

    def control_point(self, page, name, controls=None):
        return page.at(centre((controls or self.start["menu"]["controls"])[name]["rect"]))

    def assert_menu_at(self, before, shot, point):
        """The meal menu drew itself at point: below and right of it, or above or left where it
        has no room, its first or last entries cover most of what was there."""
        x, y = point
        shares = [changed_share(before, shot, (left, top, left + 148, top + 38))
                  for left in (x + 2, x - 150) for top in (y + 2, y - 40)]
        self.assertGreaterEqual(max(shares), 0.6, "no menu at %s: %s changed around it"
                                % (point, ", ".join("%.0f %%" % (100 * s) for s in shares)))

    def test_menu_opens_by_right_click_long_press_and_menu_key(self):
        menu = self.start["menu"]["controls"]
        width, height = self.start["menu"]["size"]
        cases = [
            ("right-click on the bare window", "right", (6, height - 6)),
            ("right-click on a food", "right", centre(menu["Command1(5)"]["rect"])),
            ("right-click on a label", "right", centre(menu["LblKCal"]["rect"])),
            ("long press on a label", "touch", centre(menu["LblKJ"]["rect"])),
            ("long press on the bare window", "touch", (width - 6, height - 6)),
            ("Menu key", "key", centre(menu["Command2"]["rect"])),  # Quitter has the focus
            ("Shift+F10", "shift", centre(menu["Command2"]["rect"])),
            ("right-click, from a folder", "right", (6, height - 6)),
            ("long press, from a folder", "touch", (width - 6, height - 6)),
            ("Menu key, from a folder", "key", centre(menu["Command2"]["rect"])),
        ]
        for name, how, point in cases:
            with self.subTest(name):
                page = self.open(self.folder() if "folder" in name else None)
                where = page.at(point)
                if how == "right":
                    self.browser.move(*where)
                before = page.settled()
                if how == "right":
                    self.right_click(*where)
                elif how == "touch":
                    self.long_press(*where)
                elif how == "shift":
                    self.key("F10", "Shift")
                else:
                    if "Menu" not in type(self.browser).keys:
                        self.skipTest("WebDriver has no Menu key")
                    self.key("Menu")
                self.assert_menu_at(before, page.settled(), where)
                # A popup: Escape closes it and leaves the window as it was, no food added.
                self.key("Escape")
                self.assertTrue(back_as_before(page.settled(), before),
                                "the menu did not close, or left something changed")

    def test_menu_opens_in_the_equivalents_window(self):
        page = self.open()
        page.click_control("Command1(0)")
        page.click_control("Command4")
        equivalents = self.start["equivalents"]["controls"]
        where = self.control_point(page, "Hdormir", equivalents)
        self.browser.move(*where)
        before = page.settled()
        self.right_click(*where)
        self.assert_menu_at(before, page.settled(), where)

    def test_no_menu_for_the_window_a_modal_window_keeps_from_input(self):
        """While the about box is open over the menu window, a right-click or a long press on a
        food beside the box opens no menu: the menu window takes no input, as on the desktop."""
        page = self.open()
        corner = page.at((6, self.start["menu"]["size"][1] - 6))
        self.browser.move(*corner)
        base = page.settled()
        self.right_click(*corner)
        left, _ = ImageChops.difference(base, page.settled()).getbbox()[:2]
        self.browser.click(left + 40, corner[1] - 12)  # "À propos de Tavelo", the last entry
        about = page.settled()
        box = ImageChops.difference(base, about).getbbox()
        self.assertIsNotNone(box, "the about box did not open")
        food = self.control_point(page, "Command1(0)")
        self.assertFalse(box[0] <= food[0] < box[2] and box[1] <= food[1] < box[3],
                         "the about box covers the food tried")
        for how in ("right-click", "long press"):
            with self.subTest(how):
                self.browser.move(*food)
                if how == "right-click":
                    self.right_click(*food)
                else:
                    self.long_press(*food)
                self.assertIsNone(ImageChops.difference(about, page.settled()).getbbox(),
                                  "a menu opened behind the about box")
        self.key("Enter")  # the box's OK
        self.assertTrue(back_as_before(page.settled(), base))
        # And once it has gone, the menu window has its menu again.
        self.browser.move(*food)
        self.right_click(*food)
        self.assert_menu_at(base, page.settled(), food)

    def choose(self, page, where, downs):
        """Opens the meal menu at where and chooses an entry with the arrow keys: Down selects
        the first entry, then the next, the separator skipped."""
        self.right_click(*where)
        page.settled()
        for _ in range(downs):
            self.key("Down")
        self.key("Enter")

    def test_menu_entries_do_what_their_keys_do(self):
        # Printing and saving hand the sheet to the browser, which the documents' tests follow
        # from the menu too; here, what shows in the page or on the clipboard.
        page = self.open()
        if COPIES:
            self.browser.allow_clipboard()
        page.click_control("Command1(0)")
        where = page.at((6, self.start["menu"]["size"][1] - 6))
        self.browser.move(*where)
        base = page.settled()
        with self.subTest("Aide"):
            self.key("F1")
            by_key = page.settled()
            self.assertFalse(back_as_before(by_key, base), "F1 opened nothing")
            self.key("Escape")
            self.assertTrue(back_as_before(page.settled(), base))
            self.choose(page, where, 8)  # past the meal file's two, the link and its QR code
            self.assertGreaterEqual(browser_test.equal_share(by_key, page.settled()), 0.995,
                                    "Aide did not do what F1 does")
            self.key("Escape")
            self.assertTrue(back_as_before(page.settled(), base))
        with self.subTest("Copier le repas"):
            if not COPIES:
                self.skipTest("Qt's copy does not reach %s's clipboard" % self.browser.name)
            self.browser.clear_clipboard()
            self.choose(page, where, 5)
            page.settled()
            copied = self.browser.copied()
            self.assertIn("hamburger\t102 g", copied)
            self.assertTrue(back_as_before(page.settled(), base))

    def test_about_entry_opens_its_window(self):
        page = self.open()
        where = page.at((6, self.start["menu"]["size"][1] - 6))
        self.browser.move(*where)
        base = page.settled()
        # The one other entry that opens a window in the page: help.
        self.key("F1")
        help_window = page.settled()
        self.key("Escape")
        self.assertTrue(back_as_before(page.settled(), base))
        self.right_click(*where)
        left, top = ImageChops.difference(base, page.settled()).getbbox()[:2]
        # The last entry, "À propos de Tavelo", at the foot of the menu, which opens above the
        # point here: the window has no room below it.
        self.assertLess(top, where[1])
        self.browser.click(left + 40, where[1] - 12)
        about = page.settled()
        self.assertFalse(back_as_before(about, base), "no window opened")
        self.assertLess(browser_test.equal_share(help_window, about), 0.99,
                        "the help opened instead")
        self.key("Enter")  # its only button, OK
        self.assertTrue(back_as_before(page.settled(), base))

    def test_keys_work_at_once_and_stay_with_the_program(self):
        for source, url in [("served", self.server.url), ("from a folder", self.folder())]:
            with self.subTest(source):
                self.keys_work_at_once_and_stay_with_the_program(url)

    def keys_work_at_once_and_stay_with_the_program(self, url):
        page = self.open(url)
        if COPIES:
            self.browser.allow_clipboard()
        self.assertTrue(self.browser.evaluate(RECORD_KEYS))
        self.browser.move(*page.at((6, self.start["menu"]["size"][1] - 6)))
        base = page.settled()
        # No click yet: F1 brings help, Escape closes it.
        self.key("F1")
        self.assertFalse(back_as_before(page.settled(), base), "F1 did not open help")
        self.key("Escape")
        self.assertTrue(back_as_before(page.settled(), base))
        # Ctrl+C copies the meal, still empty, as the table's heading and its total; where the
        # copy does not reach the clipboard, the key is still the program's, as seen below.
        self.key("c", "Control")
        if COPIES:
            copied = self.browser.copied()
            self.assertTrue(copied.startswith("Aliment\tPortion\tkcal"), copied)
            self.assertNotIn("hamburger", copied)

        # After food clicks, the keys still reach the program.
        page.click_control("Command1(0)")
        self.key("c", "Control")
        if COPIES:
            copied = self.browser.copied()
            self.assertIn("hamburger\t102 g", copied)
            self.assertIn("text/html", self.browser.copied_types())

        # An equivalents window opened by the mouse has the keys: Enter presses its one
        # button, which brings the menu window back; closed by the mouse, the menu window
        # has them again.
        before = page.settled()
        page.click_control("Command4")
        self.assertFalse(back_as_before(page.settled(), before))
        self.key("Enter")
        self.assertTrue(back_as_before(page.settled(), before),
                        "Enter did not close the equivalents window")
        page.click_control("Command4")
        page.settled()  # a user clicks on a button once it is drawn
        page.click_control("BtnQuit", controls=self.start["equivalents"]["controls"])
        closed = page.settled()
        self.key("F1")
        self.assertFalse(back_as_before(page.settled(), closed),
                         "F1 did nothing once the equivalents window had closed")
        self.key("Escape")

        # Saving and printing hand the sheet to the browser: a download, refused here, and a
        # tab, closed again, which the documents' tests follow.
        self.browser.download_to(None)
        self.addCleanup(self.browser.close_opened_tabs)
        for key, modifiers in [("s", ["Control"]), ("l", ["Control"]), ("F5", []),
                               ("p", ["Control"])]:
            self.key(key, *modifiers)
            time.sleep(0.3)
        seen = {}
        for key, ctrl, prevented in self.browser.evaluate("taveloKeysSeen"):
            seen.setdefault((key.lower(), ctrl), set()).add(prevented)
        # The program's keys never reach the browser; the browser keeps its own.
        expected = {("f1", False): {True}, ("c", True): {True}, ("s", True): {True},
                    ("p", True): {True}, ("l", True): {False}, ("f5", False): {False}}
        self.assertEqual({k: v for k, v in seen.items() if k in expected}, expected)

    def reload_asks(self):
        """Reloads the page: whether the browser asked first (and was told to leave)."""
        self.browser.dialogs.clear()
        self.assertTrue(self.browser.evaluate("window.taveloLeft = true"))
        self.browser.call("Page.reload")
        # The question, if any, comes before the new document.
        self.assertTrue(browser_test._eventually(
            lambda: self.browser.evaluate("window.taveloLeft") is None, timeout=30))
        return self.browser.dialogs == ["beforeunload"]

    @engine.chromium_only("the question before leaving is read from DevTools' dialog events")
    def test_leaving_with_a_meal_asks_first(self):
        cases = [("no meal", [], False),
                 ("a meal", ["Command1(0)", "Command1(3)"], True),
                 ("a meal reset", ["Command1(0)", "Command3"], False),
                 ("a meal subtracted away", ["Command1(0)", "BtnMoins", "Command1(0)"], False),
                 ("a meal, then Quitter Tavelo", ["Command1(0)", "Command2"], False),
                 ("a meal, from a folder", ["Command1(0)"], True),
                 ("a meal, then Quitter Tavelo, from a folder", ["Command1(0)", "Command2"],
                  False),
                 ("no meal, from a folder", [], False)]
        for name, clicks, asks in cases:
            with self.subTest(name):
                page = self.open(self.folder() if "folder" in name else None)
                page.click_control("Command1(7)")  # a click the page counts as the user's
                page.click_control("Command3")
                for control in clicks:
                    page.click_control(control)
                page.settled()
                self.assertEqual(self.reload_asks(), asks)

    def test_page_shows_the_program_icon(self):
        for source, url in [("served", self.server.url), ("from a folder", self.folder())]:
            with self.subTest(source):
                self.open(url)
                size = self.browser.evaluate(
                    "new Promise((resolve) => {"
                    " const link = document.querySelector('link[rel=icon]');"
                    " if (!link) return resolve(null);"
                    " const image = new Image();"
                    " image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);"
                    " image.onerror = () => resolve('broken');"
                    " image.src = link.href; })")
                self.assertEqual(size, [32, 32])


@engine.chromium_only("a browser without WebGL is Chromium started so, by a flag")
class UnsupportedAdviceTest(unittest.TestCase):
    def test_browser_without_webgl_reads_what_to_do(self):
        server = Server()
        browser = chromium.Browser(lang="fr-FR", extra=["--disable-3d-apis"])
        try:
            browser.navigate(server.url)
            self.assertTrue(browser_test._eventually(lambda: not browser.evaluate(
                "document.getElementById('unsupported').hidden")))
            line = " ".join(browser.evaluate(
                "document.getElementById('unsupported').textContent").split())
            self.assertIn("il lui faut WebAssembly et WebGL", line)
            self.assertIn("Activez l'accélération matérielle", line)
            self.assertIn("Chrome, Edge, Firefox ou Safari", line)
        finally:
            browser.close()
            server.close()


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL, browser_test.SCREENSHOTS_TOOL = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
