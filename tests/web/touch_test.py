# SPDX-License-Identifier: GPL-3.0-or-later
"""The web build on phones and touch screens, in headless Chromium emulating them through
DevTools: the page's note to turn a phone, the window's height, taps, pinches, the page's menu
button, the bars' tooltips and the help, read from the screen's pixels and the accessibility tree.
    python3 touch_test.py WEB_DIR LAYOUT_TOOL SCREENSHOTS_TOOL"""

import sys
import time
import unittest

from PIL import ImageChops

import browser_test
import chromium
import engine
from browser_test import Page, centre, layout

PHONES = [(390, 844), (360, 640)]
TURN_NOTE = "Tournez l'appareil"


def touch(browser, x, y, hold=0.05):
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    time.sleep(hold)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def eventually(condition, timeout=10):
    """What condition gives once it gives something, or None at the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    return None


def changed_box(before, after):
    return ImageChops.difference(before, after).getbbox()


class TouchCase(browser_test.PageCase):
    def open(self, width, height, touch_screen=True):
        self.browser.navigate("about:blank")
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=1, mobile=touch_screen)
        self.browser.call("Emulation.setTouchEmulationEnabled", enabled=touch_screen,
                          maxTouchPoints=5 if touch_screen else 1)
        return Page(self.browser, self.server.url, self.start["menu"])

    def tearDown(self):
        self.browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
        self.browser.viewport(*chromium.VIEWPORT)

    def rect(self, selector):
        """An element's rectangle on the page, or None where it does not show."""
        return self.browser.evaluate(
            "(() => { const e = document.querySelector(%r);"
            " if (!e || getComputedStyle(e).display === 'none') return null;"
            " const r = e.getBoundingClientRect();"
            " return r.width > 0 ? [r.left, r.top, r.width, r.height] : null; })()" % selector)

    def read_out(self):
        """What the page's accessible twin says of the windows, as a screen reader finds it."""
        return self.browser.evaluate(
            "(document.getElementById('accessible') || {}).textContent || ''")

    def tap_control(self, page, name, controls=None):
        point = page.at(centre((controls or self.start["menu"]["controls"])[name]["rect"]))
        touch(self.browser, *point)
        return point

    def added(self, page, food):
        """Taps food: whether the menu list, read through the accessibility tree, named it once
        more afterwards."""
        name = self.start["menu"]["controls"][food]["text"]
        before = self.read_out().count(name)
        self.tap_control(page, food)
        return eventually(lambda: self.read_out().count(name) > before)

    def smallest_food(self):
        foods = {k: v for k, v in self.start["menu"]["controls"].items()
                 if k.startswith("Command1(")}
        return min(foods, key=lambda k: foods[k]["rect"][2] * foods[k]["rect"][3])



@engine.chromium_only("phones and touch screens are emulated by DevTools")
class TouchTest(TouchCase):
    def test_phones_upright_are_asked_to_turn_and_fill_their_height_turned(self):
        food = self.smallest_food()
        for width, height in PHONES:
            for upright in (True, False):
                size = (width, height) if upright else (height, width)
                with self.subTest(size="%dx%d" % size):
                    page = self.open(*size)
                    note = self.rect("#turn")
                    canvas = self.rect("#screen canvas")
                    if upright:
                        self.assertIsNotNone(note, "no note to turn the phone")
                        self.assertIn(TURN_NOTE, self.browser.evaluate(
                            "document.getElementById('turn').textContent"))
                        # Beside the window, not over it.
                        self.assertLessEqual(note[1] + note[3], canvas[1])
                    else:
                        self.assertIsNone(note, "the note shows on a phone turned")
                        self.assertLessEqual(abs(canvas[3] - size[1]), 2, canvas)
                        self.assertLessEqual(canvas[2], size[0])
                    # Turned or not, the smallest button takes a tap where it is drawn.
                    self.assertTrue(self.added(page, food), "%s not added" % food)

    def menu_picture(self, before, after):
        box = changed_box(before, after)
        self.assertIsNotNone(box, "no menu opened")
        return after.crop(box)

    def test_page_button_opens_the_meal_menu_without_its_keys(self):
        # On a desktop's page no button shows, and the menu lists the keys.
        page = self.open(1024, 768, touch_screen=False)
        self.assertIsNone(self.rect("#menu-button"))
        corner = page.at((6, self.start["menu"]["size"][1] - 6))
        self.browser.move(*corner)
        before = page.settled()
        self.browser.right_click(*corner)
        mouse_menu = self.menu_picture(before, page.settled())
        mouse_scale = page.scale

        page = self.open(844, 390)
        names = [n.get("name", {}).get("value") for n in
                 self.browser.call("Accessibility.getFullAXTree")["nodes"]
                 if n.get("role", {}).get("value") == "button" and not n.get("ignored")]
        self.assertIn("Menu du repas", names)
        button = self.rect("#menu-button")
        canvas = self.rect("#screen canvas")
        # Outside the window: it covers none of it.
        self.assertTrue(button[0] >= canvas[0] + canvas[2] or button[0] + button[2] <= canvas[0]
                        or button[1] + button[3] <= canvas[1], (button, canvas))
        self.assertGreaterEqual(min(button[2], button[3]), 44, "too small for a finger")
        before = page.settled()
        touch(self.browser, button[0] + button[2] / 2, button[1] + button[3] / 2)
        by_button = self.menu_picture(before, page.settled())
        self.browser.key("Escape")
        self.assertIsNone(changed_box(before, page.settled()), "the menu did not close")
        # The same menu a long press opens.
        self.browser.long_press(*page.at((6, self.start["menu"]["size"][1] - 6)))
        by_press = self.menu_picture(before, page.settled())
        self.browser.key("Escape")
        # Placed elsewhere, its picture a pixel larger or smaller by the rounding.
        self.assertLessEqual(abs(by_button.width - by_press.width), 2)
        self.assertLessEqual(abs(by_button.height - by_press.height), 2)
        size = (min(by_button.width, by_press.width), min(by_button.height, by_press.height))
        self.assertGreaterEqual(browser_test.equal_share(
            by_button.crop((0, 0, *size)), by_press.crop((0, 0, *size)), 48), 0.8)
        # As many entries as the mouse's menu, the keys beside them left out: narrower.
        self.assertLessEqual(abs(by_button.height / page.scale - mouse_menu.height / mouse_scale),
                             3)
        self.assertLess(by_button.width / page.scale, mouse_menu.width / mouse_scale - 20,
                        "the menu still lists its keys")

    def tooltip_by(self, page, where, how):
        """The picture of what shows at where once a finger taps there, or a mouse rests
        there."""
        before = page.settled()
        if how == "tap":
            touch(self.browser, *where)
        else:
            self.browser.move(*where)
        # A tooltip shows beside the point; a tap also moves the focus frame, farther away.
        x, y = where
        near = (max(x - 200, 0), max(y - 80, 0), x + 300, y + 80)

        def changed():
            return changed_box(before.crop(near), page.settled().crop(near))
        shown = eventually(changed, timeout=5)
        picture = page.settled().crop(near).crop(shown) if shown else None
        if how == "mouse":
            self.browser.move(2, 2)
        eventually(lambda: changed() is None, timeout=12)
        return picture

    def test_tap_on_a_bar_segment_shows_its_advised_share_as_the_mouse_does(self):
        segments = ("pcLip(0)", "pcProt(0)", "pcGlu(0)", "pcLip(1)", "pcProt(1)", "pcGlu(1)")
        bars = layout(",", browser_test.MEAL)["menu"]["controls"]
        shown = {}
        for how in ("tap", "mouse"):
            page = self.open(1024, 768, touch_screen=how == "tap")
            for food in browser_test.MEAL:
                if how == "tap":
                    self.tap_control(page, "Command1(%d)" % food)
                else:
                    page.click_control("Command1(%d)" % food)
                    self.browser.move(2, 2)
            for segment in segments:
                shown[how, segment] = self.tooltip_by(page, page.at(centre(
                    bars[segment]["rect"])), how)
        for segment in segments:
            with self.subTest(segment):
                tapped, rested = shown["tap", segment], shown["mouse", segment]
                self.assertIsNotNone(rested, "the mouse showed nothing")
                self.assertIsNotNone(tapped, "a tap showed nothing")
                self.assertEqual(tapped.size, rested.size)
                self.assertGreaterEqual(browser_test.equal_share(tapped, rested, 8), 0.98)

    def help_read_out(self):
        self.browser.key("F1")
        text = eventually(
            lambda: "Composer un repas" in self.read_out() and self.read_out())
        self.browser.key("Escape")
        return text or ""

    def test_help_speaks_of_touching_on_a_touch_screen(self):
        cases = [(True, ["Toucher un morceau de barre", "« ☰ Repas »", "appui long"],
                  ["souris", "clic", "Ctrl+P"]),
                 (False, ["Laisser la souris sur un morceau de barre", "Un clic droit",
                          "Ctrl+P : imprimer"], ["☰", "Toucher"])]
        for touch_screen, said, unsaid in cases:
            with self.subTest(touch_screen=touch_screen):
                self.open(1024, 768, touch_screen)
                text = " ".join(self.help_read_out().split())
                for words in said:
                    self.assertIn(words, text)
                for words in unsaid:
                    self.assertNotIn(words, text)



# Once two fingers have pinched, Chromium's emulated touch screen sends the pages no more pointer
# events, in this page or the next: the pinch has a browser of its own.
@engine.chromium_only("phones and touch screens are emulated by DevTools")
class PinchTest(TouchCase):
    def test_pinch_enlarges_the_window_and_taps_land_where_drawn(self):
        page = self.open(844, 390)
        left, top, width, height = page.screen
        # Two fingers on the window, 100 pixels apart, spread to 200: twice as large.
        middle = (left + width // 2, top + height // 2)
        for step in range(11):
            apart = 50 + 5 * step
            self.browser.call("Input.dispatchTouchEvent",
                              type="touchStart" if step == 0 else "touchMove", touchPoints=[
                                  {"x": middle[0] - apart, "y": middle[1], "id": 1},
                                  {"x": middle[0] + apart, "y": middle[1], "id": 2}])
            time.sleep(0.02)
        # One finger lifted, then the other.
        self.browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[
            {"x": middle[0] - apart, "y": middle[1], "id": 1}])
        self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        # The browser's compositor takes the pinch in its own time, later on a busy machine: the
        # page is read once its scale has held for half a second.
        seen, held_since, deadline = None, time.monotonic(), time.monotonic() + 10
        while time.monotonic() < deadline:
            now = self.browser.evaluate(
                "[visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop,"
                " visualViewport.width, visualViewport.height]")
            if now != seen:
                seen, held_since = now, time.monotonic()
            elif time.monotonic() - held_since >= 0.5:
                break
            time.sleep(0.05)
        scale, x0, y0, seen_width, seen_height = seen
        self.assertGreater(scale, 1.5, "the pinch did not enlarge the page")
        # A food in the part of the page now shown; DevTools places a touch from that part's
        # corner.
        controls = self.start["menu"]["controls"]
        for food in sorted(k for k in controls if k.startswith("Command1(")):
            x, y = page.at(centre(controls[food]["rect"]))
            if x0 + 5 < x < x0 + seen_width - 5 and y0 + 5 < y < y0 + seen_height - 5:
                break
        else:
            self.fail("no food in the part shown: %s" % ((x0, y0, seen_width, seen_height),))
        name = controls[food]["text"]
        before = self.read_out().count(name)
        touch(self.browser, x - x0, y - y0)
        self.assertTrue(eventually(lambda: self.read_out().count(name) > before),
                        "the tap on %s missed it" % food)


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL, browser_test.SCREENSHOTS_TOOL = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
