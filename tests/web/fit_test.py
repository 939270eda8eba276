# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build fitted to pages of every size, and zoomed after it has loaded, read by its pixels
in headless Chromium against the desktop build's layout.
    python3 fit_test.py WEB_DIR LAYOUT_TOOL SCREENSHOTS_TOOL"""

import base64
import io
import sys
import time
import unittest

from PIL import Image

import browser_test
import chromium
from browser_test import Page, centre, close_to, layout, rgb

# Pages as CSS pixels and the screen's pixels for one of them.
PAGES = [("phone", 390, 844, 3), ("netbook", 1024, 500, 1), ("laptop", 1280, 800, 1),
         ("projector", 1920, 1080, 1), ("4K screen", 3840, 2160, 1)]
# Browser zooms of a 1024 x 768 page: the page's CSS pixels shrink or grow, the screen's stay.
ZOOMS = [0.8, 1.5, 2.0]
SMALLEST, LARGEST = 0.45, 4
# The share of a control's points in its own colour: its caption covers the rest.
MOSTLY = 0.4
# Besides the buttons, the controls that paint every pixel of themselves: the food's lines,
# the menu list and the totals.
PAINTED = {"Label1", "Label2", "Label3", "Label4", "LblKCal", "LblKJ"}


class Shot:
    """One picture of the whole page, read in CSS pixels whatever the screen's pixel ratio."""

    def __init__(self, browser, ratio):
        data = browser.call("Page.captureScreenshot", format="png")["data"]
        self.image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        self.ratio = ratio

    def pixel(self, point):
        # The screen's pixel at the middle of the CSS pixel.
        return self.image.getpixel((int((point[0] + 0.5) * self.ratio),
                                    int((point[1] + 0.5) * self.ratio)))

    def crop(self, page, box):
        """The pixels of a box of the window (Page.box), as bytes."""
        x, y, w, h = box
        left, top = page.origin
        return self.image.crop(tuple(int(v * self.ratio) for v in (
            left + x, top + y, left + x + w, top + y + h))).tobytes()


class FitTest(browser_test.PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.meal = layout(",", browser_test.MEAL)

    def metrics(self, width, height, ratio):
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=ratio, mobile=False)

    def open(self, width, height, ratio):
        self.browser.navigate("about:blank")
        self.metrics(width, height, ratio)
        return Page(self.browser, self.server.url, self.start["menu"])

    def tearDown(self):
        self.metrics(*chromium.VIEWPORT, 1)

    def settled(self, page, ratio):
        """A picture once two in a row agree."""
        previous = Shot(self.browser, ratio)
        for _ in range(60):
            time.sleep(0.05)
            shot = Shot(self.browser, ratio)
            if previous.image.tobytes() == shot.image.tobytes():
                return shot
            previous = shot
        return shot

    def check_fitted(self, page, width, height):
        """The whole window on the page, as large as fits it."""
        window_width, window_height = self.start["menu"]["size"]
        fits = min(width / window_width, height / window_height)
        expected = min(max(fits, SMALLEST), LARGEST)
        left, top, drawn_width, drawn_height = page.screen
        self.assertLessEqual(abs(page.scale - expected), 2 / window_width, page.scale)
        self.assertEqual((drawn_width, drawn_height),
                         (round(window_width * page.scale), round(window_height * page.scale)))
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(left + drawn_width, width)
        self.assertLessEqual(top + drawn_height, height)
        self.assertTrue(width - drawn_width <= 2 or height - drawn_height <= 2,
                        "%dx%d drawn in a %dx%d page" % (drawn_width, drawn_height, width, height))
        # Centred across the other way.
        self.assertLessEqual(abs(left + drawn_width / 2 - width / 2), 1)
        self.assertLessEqual(abs(top + drawn_height / 2 - height / 2), 1)

    def check_drawn(self, page, shot, controls):
        """Every control in its own colour over most of it, as the desktop draws it: no black
        blocks, no streaks, red and blue where they belong."""
        wrong = []
        for name, control in controls.items():
            x, y, w, h = control["rect"]
            # The captions lying on a panel let it show through, and the panels lie under
            # other controls: the ones that paint all of themselves are read.
            if not control["visible"] or not (name.startswith(("Command", "BtnMoins")) or name in PAINTED):
                continue
            colour = rgb(control["fill"])
            points = [(x + w * i / 6, y + h * j / 4) for i in range(1, 6) for j in range(1, 4)]
            share = sum(close_to(shot.pixel(page.at(p)), colour, 24) for p in points) / 15
            if share < MOSTLY:
                wrong.append("%s: %.0f %% in %s" % (name, 100 * share, control["fill"]))
        self.assertEqual(wrong, [])

    def move_away(self, page, width, height):
        """The pointer off the window, where no button under it lights up."""
        left, top, _, _ = page.screen
        self.browser.move(*((left // 2, height // 2) if left > 2 else (width // 2, top // 2)))

    def test_window_fills_each_page_and_takes_clicks_where_drawn(self):
        controls = self.start["menu"]["controls"]
        foods = [name for name in controls if name.startswith("Command1(")]
        # The food farthest from the window's corner, among those with fat and protein both:
        # a click misplaced by the scale misses it, and the bars show which food it added.
        for far in sorted(foods, key=lambda name: -sum(centre(controls[name]["rect"]))):
            added = layout(",", [int(far[len("Command1("):-1])])["menu"]["controls"]
            if min(added[bar]["rect"][2] for bar in ("pcLip(0)", "pcProt(0)")) >= 4:
                break
        for name, width, height, ratio in PAGES:
            with self.subTest(page=name):
                page = self.open(width, height, ratio)
                self.check_fitted(page, width, height)
                self.move_away(page, width, height)
                before = self.settled(page, ratio)
                self.check_drawn(page, before, controls)
                page.click_control(far)
                after = self.settled(page, ratio)
                totals = page.box(controls["LblKCal"]["rect"])
                self.assertTrue(before.crop(page, totals) != after.crop(page, totals),
                                "the totals stayed")
                # The bars split as for that food, and no other: each segment ends where the
                # layout ends it.
                for bar in ("pcLip(0)", "pcProt(0)"):
                    x, y, w, h = added[bar]["rect"]
                    colour = rgb(added[bar]["fill"])
                    inside = after.pixel(page.at((x + w - 1.5, y + 1.5)))
                    beyond = after.pixel(page.at((x + w + 1.5, y + 1.5)))
                    self.assertTrue(close_to(inside, colour, 24), "%s: %s" % (bar, inside))
                    self.assertFalse(close_to(beyond, colour, 24), "%s runs on" % bar)

    def test_zoom_after_loading_draws_the_window_again_whole(self):
        page = self.open(*chromium.VIEWPORT, 1)
        for food in browser_test.MEAL:
            page.click_control("Command1(%d)" % food)
        self.settled(page, 1)
        controls = self.meal["menu"]["controls"]
        for zoom in ZOOMS:
            with self.subTest(zoom=zoom):
                width, height = (round(side / zoom) for side in chromium.VIEWPORT)
                before = page.scale
                self.metrics(width, height, zoom)
                self.assertTrue(browser_test._eventually(lambda: self.browser.evaluate(
                    "Number(document.getElementById('screen').dataset.scale)") != before))
                page = Page(self.browser, None, self.meal["menu"])
                self.check_fitted(page, width, height)
                self.move_away(page, width, height)
                shot = self.settled(page, zoom)
                self.check_drawn(page, shot, controls)
                # The bars' segments, red and blue among them, in their colours.
                for k in (0, 1):
                    for bar in ("pcLip(%d)" % k, "pcProt(%d)" % k, "pcGlu(%d)" % k):
                        x, y, w, h = controls[bar]["rect"]
                        # One pixel row under the segment's top edge, above its caption.
                        drawn = shot.pixel(page.at((x + w / 2, y + 1.5)))
                        self.assertTrue(close_to(drawn, rgb(controls[bar]["fill"]), 24),
                                        "%s: %s, not %s" % (bar, drawn, controls[bar]["fill"]))

    def test_equivalents_window_scaled_like_the_menu_window(self):
        # A phone's page and a projector's, below and above scale 1.
        for name, width, height, ratio in (PAGES[0], PAGES[3]):
            with self.subTest(page=name):
                page = self.open(width, height, ratio)
                page.click_control("Command1(0)")
                page.click_control("Command4")
                equivalents = self.meal["equivalents"]["controls"]
                opened = self.settled(page, ratio)
                self.check_drawn(page, opened, {
                    name: control for name, control in equivalents.items()
                    if name == "BtnQuit"})
                # Its button at the bottom, where a click misplaced by the scale misses.
                page.click_control("BtnQuit", controls=equivalents)
                closed = self.settled(page, ratio)
                # The menu window whole again.
                self.check_drawn(page, closed, self.start["menu"]["controls"])

if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL, browser_test.SCREENSHOTS_TOOL = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
