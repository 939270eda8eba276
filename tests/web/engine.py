# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser the suites drive, named by TAVELO_WEB_ENGINE: chromium (headless Chromium, the
default), firefox (Firefox ESR) or webkit (WebKitGTK's MiniBrowser). Each driver has the same
small interface; a case that needs what only Chromium's DevTools give runs in Chromium alone."""

import importlib
import os
import sys
import unittest

ENGINES = ("chromium", "firefox", "webkit")
NAME = os.environ.get("TAVELO_WEB_ENGINE", "chromium")
if NAME not in ENGINES:
    sys.exit("TAVELO_WEB_ENGINE=%s: one of %s" % (NAME, ", ".join(ENGINES)))
Browser = importlib.import_module(NAME).Browser


def chromium_only(why):
    """Skips a case in the other engines, for the reason given."""
    return unittest.skipUnless(NAME == "chromium", "in Chromium only: " + why)
