#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a food press costs in the web build with 10 lines in the menu list and with 10,000: from
the press on the food's button, drawn on the canvas, to the sentence the page's live region says,
with Chromium keeping its accessibility tree as it does for a screen reader. The target: the two
within 10 %.
    python3 bench/web_press.py WEB_DIR LAYOUT_TOOL [ROUNDS]
WEB_DIR holds index.html and what it loads (the web zip, unpacked); LAYOUT_TOOL is
tavelo_web_layout built for the desktop."""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../tests/web"))
import browser_test  # noqa: E402
import chromium  # noqa: E402

LENGTHS = (10, 10000)
SAMPLES = 60  # presses timed at each length, in each round

# The median press, in ms, with the list at length lines; it is brought back to that length
# before it has grown by a tenth.
# Times each press from the moment it reaches the page to the change of the live region, once
# the program has done all the press asks of it; the presses themselves come from DevTools, as
# a person's do (the twin's buttons take a tenth of a second each, as Qt presses a button for an
# assistive technology).
WATCH = """(() => {
    const status = document.querySelector('#accessible [role=status]');
    window.taveloPresses = {begin: 0, times: [], said: 0};
    const presses = window.taveloPresses;
    window.addEventListener('pointerdown', () => { presses.begin = performance.now(); }, true);
    new MutationObserver(() => {
        presses.said += 1;
        if (presses.begin)
            presses.times.push(performance.now() - presses.begin);
        presses.begin = 0;
    }).observe(status, {childList: true, characterData: true, subtree: true});
})()"""


class Presses:
    def __init__(self, browser, food, reset):
        self.browser, self.food, self.reset = browser, food, reset
        self.pointer = None
        browser.evaluate(WATCH)

    def said(self):
        return self.browser.evaluate("window.taveloPresses.said")

    def press(self, at):
        if at != self.pointer:  # the program presses what the pointer is over
            self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=at[0], y=at[1])
            self.pointer = at
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=at[0], y=at[1],
                              button="left", buttons=1 if kind == "mousePressed" else 0,
                              clickCount=1)

    def wait_until_said(self, count):
        while self.said() < count:
            pass

    def fill(self, length):
        """The list emptied, then filled with length lines, and told."""
        self.press(self.reset)
        self.wait_until_said(self.said() + 1)
        for _ in range(length):
            self.press(self.food)
        self.wait_until_said(self.said() + 1)
        self.browser.evaluate("window.taveloPresses.times = []")

    def median(self, length, samples):
        """The median press, in ms, with the list at length lines; it is brought back to that
        length before it has grown by a tenth."""
        refill_every = max(1, length // 10)
        times = []
        self.fill(length)
        for sample in range(samples):
            if sample > 0 and sample % refill_every == 0:
                times += self.browser.evaluate("window.taveloPresses.times")
                self.fill(length)
            said = self.said()
            self.press(self.food)
            self.wait_until_said(said + 1)
        times += self.browser.evaluate("window.taveloPresses.times")
        return statistics.median(times)


def main():
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL = sys.argv[1:3]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    start = browser_test.layout(",")
    controls = start["menu"]["controls"]
    server = browser_test.Server()
    browser = chromium.Browser(lang="fr-FR")
    try:
        browser.call("Accessibility.enable")
        page = browser_test.Page(browser, server.url, start["menu"])
        food, reset = (page.at(browser_test.centre(controls[name]["rect"]))
                       for name in ("Command1(0)", "Command3"))
        browser.evaluate("new Promise((r) => setTimeout(r, 500))")  # the twin described
        presses = Presses(browser, food, reset)
        medians = {length: [] for length in LENGTHS}
        # Alternated, so that a drift of the machine hits both lengths alike.
        for _ in range(rounds):
            for length in LENGTHS:
                medians[length].append(presses.median(length, SAMPLES))
                print("%d lines: %.3f ms" % (length, medians[length][-1]), flush=True)
    finally:
        browser.close()
        server.close()
    short, long = (statistics.median(medians[length]) for length in LENGTHS)
    for length in LENGTHS:
        print("a press with %d lines: %.3f ms (median of %d rounds of %d presses; rounds: %s)"
              % (length, statistics.median(medians[length]), rounds, SAMPLES,
                 ", ".join("%.3f" % m for m in medians[length])))
    print("10,000 lines against 10: %.3f (target: at most 1.10)" % (long / short))


if __name__ == "__main__":
    main()
