# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys typed on Wayland the moment a dialog has closed: every one reaches the menu window.

Run inside an X server and a D-Bus session of its own, with Debian's weston, xdotool and
python3-pyatspi:
    tests/with_display.py --screen 1400x900x24 dbus-run-session -- \
        /usr/bin/python3 keys_after_dialog_test.py PATH/TO/tavelo

weston runs in a window of that X server, as a Wayland desktop of its own with its own settings
(a closing window fades out), and the program runs on weston alone. The keys are typed on the
X server's keyboard (XTest, through xdotool), which weston takes as its own, as a user's. Each
dialog is opened and closed by keys; as soon as the screen reader no longer sees it, Spaces are
typed at a food button, one after the other as fast as a keyboard sends them, and the meal is
read back through AT-SPI: each Space must have added the food once.
"""

import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_test import Failure, Weston, descendants, on_weston, only, pump, wait_for

SPACES = 8  # typed after each dialog
ROUNDS = (
    # what, the window that opens, the keys that open it, the keys that close it
    ("help", "Aide de Tavelo", ["F1"], ["Escape"]),
    ("about, from the menu that the Menu key opens", "À propos de Tavelo",
     ["Menu", "Up", "Up", "Up", "Return"], ["Return"]),
    ("the message of a save that fails", "Tavelo", None, ["Return"]),
    # It opens with the focus on its own button, which closes it. Back from it the focus is on
    # the menu window's button that opened it, the last stop: two Tabs lead to the food again.
    ("Equivalences", "Equivalence DEPENSE", ["shift+Tab", "shift+Tab", "space"], ["space"]),
)


def keys(*names, delay=60):
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(names), check=True,
                   timeout=60)


def showing(window):
    try:
        return window.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # gone from the bus
        return False


def active(window):
    try:
        return window.getState().contains(pyatspi.STATE_ACTIVE)
    except Exception:
        return False


def program_windows(program_id):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == program_id:
            return [window for window in app if window is not None]
    return []


def run(binary, weston):
    environment = weston.environment(dict(os.environ))
    for name in ("LC_ALL", "LC_NUMERIC", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        environment.pop(name, None)
    environment.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="fr_FR.UTF-8",
                       QT_QPA_PLATFORM="wayland")
    folder = tempfile.mkdtemp(prefix="tavelo-keys-")
    unwritable = os.path.join(folder, "absent", "repas.pdf")
    program = subprocess.Popen([binary], env=environment)
    try:
        def dialog(title, want):
            """The program's window of that title, other than the menu window, once want(it)."""
            def find():
                for window in program_windows(program.pid):
                    if window.path != menu_window.path and window.name == title and want(window):
                        return window
                return None
            return find

        menu_window = wait_for("the menu window", lambda: next(
            (w for w in program_windows(program.pid) if w.name == "Tavelo" and active(w)), None))
        menu = only([label for label in descendants(menu_window, pyatspi.ROLE_LABEL)
                     if label.description == "Menu"], "menu list")

        def foods():
            pump()
            return [line for line in menu.name.split("\n") if line]

        # weston's window has the X server's keyboard while the pointer is in it: over its panel,
        # clear of the program's windows.
        subprocess.run(["xdotool", "mousemove", "8", "8"], check=True, timeout=30)
        # The focus starts on Quitter Tavelo; the next stop is the first food.
        keys("Tab", "space")
        wait_for("the first food", lambda: True if len(foods()) == 1 else None)
        food = foods()[0]
        lost = []
        for what, title, opening, closing in ROUNDS:
            if opening is None:  # the save dialog, then its message
                keys("ctrl+s")
                wait_for("the save dialog", dialog("Enregistrer le repas en PDF", active))
                keys("ctrl+a")
                subprocess.run(["xdotool", "type", "--delay", "30", unwritable], check=True,
                               timeout=60)
                keys("Return")
            else:
                keys(*opening)
            opened = wait_for(title + " with the keyboard", dialog(title, active))
            keys(*closing)
            wait_for(title + " closed", lambda: None if showing(opened) else True)
            before = len(foods())
            typed = (["Tab", "Tab"] if title == "Equivalence DEPENSE" else []) + \
                ["space"] * SPACES
            keys(*typed, delay=20)
            # Each Space that arrived adds the food; wait for all, or for what came.
            try:
                wait_for("%d more foods" % SPACES,
                         lambda: True if len(foods()) >= before + SPACES else None)
            except Failure:
                pass
            added = len(foods()) - before
            print("%s: %d of %d Spaces reached the menu window" % (what, added, SPACES))
            if added != SPACES or set(foods()) != {food}:
                lost.append("%s: %d of %d Spaces lost (menu list: %s)"
                            % (what, SPACES - added, SPACES, foods()))
        if lost:
            raise Failure("; ".join(lost))
        if program.poll() is not None:
            raise Failure("the program ended with %s" % program.returncode)
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=10)


def main():
    if len(sys.argv) != 2:
        print("usage: keys_after_dialog_test.py PATH/TO/tavelo", file=sys.stderr)
        return 2
    return on_weston(lambda weston: run(sys.argv[1], weston),
                     "Wayland: after each dialog closed, every Space typed at once reached the "
                     "menu window", start=lambda: Weston(on_x11=True))


if __name__ == "__main__":
    sys.exit(main())
