# SPDX-License-Identifier: GPL-3.0-or-later
"""An X server of a test's own, for the browsers that draw WebGL only in a real window: Firefox
headless has none, and WebKitGTK's MiniBrowser has no headless mode."""

import os
import shutil
import subprocess
import sys

import chromium

# Room for the 1024 x 768 page and the browser's own bars, which grow with every download
# MiniBrowser lists: a click by the X server's pointer reaches only what is on the screen.
SCREEN = "1280x2048x24"


class Display:
    """Xvfb on the first free display, which it names itself."""

    def __init__(self):
        if shutil.which("Xvfb") is None:
            sys.exit("MISSING: Xvfb: apt-get install xvfb")
        chosen, told = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(told), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(told,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=chromium.ends_with_this_process)
        os.close(told)
        with os.fdopen(chosen) as answer:
            number = answer.readline().strip()
        if not number:
            sys.exit("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        chromium.end_group(self.process)
