# SPDX-License-Identifier: GPL-3.0-or-later
"""The equivalents window, the help and the save dialog opened and closed many times on Wayland.

Run inside an X server and a D-Bus session of its own, with Debian's weston, xdotool and
python3-pyatspi:
    tests/with_display.py --screen 1400x900x24 dbus-run-session -- \
        /usr/bin/python3 windows_closed_test.py ROUNDS PATH/TO/tavelo

Each window is opened and closed ROUNDS times, one after the other, in one run of the program:
the equivalents window by its buttons (AT-SPI), the help by F1 and Escape, the save dialog by
Ctrl+S and Escape, typed on weston's keyboard. Closing a window destroys its frame callback if
the compositor has not answered it yet, while Qt 6.4 may be destroying the same callback on its
frame thread as the answer comes: libwayland then aborts (wl_proxy_unref: "proxy->refcount > 0"
failed). The program must be running after every round, and as the abort itself is rare, the
moment that allows it is looked for too, in what the program tells the compositor (libwayland's
own log): when a window's toplevel is destroyed, no frame callback of its surface may still be
awaited.
"""

import os
import re
import subprocess
import sys
import tempfile

import pyatspi

from atspi_test import Failure, Weston, descendants, on_weston, pump, wait_for

GET_XDG_SURFACE = re.compile(
    r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)")
GET_TOPLEVEL = re.compile(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
FRAME = re.compile(r"-> wl_surface@(\d+)\.frame\(new id wl_callback@(\d+)\)")
DONE = re.compile(r"\] wl_callback@(\d+)\.done\(")
TOPLEVEL_GONE = re.compile(r"-> xdg_toplevel@(\d+)\.destroy\(\)")


def torn_down_awaiting(log):
    """How many toplevels were destroyed while a frame callback of their surface was awaited,
    and how many were destroyed in all."""
    surface_of_xdg, xdg_of_toplevel, awaited = {}, {}, {}
    torn, destroyed = 0, 0
    for line in log.splitlines():
        if match := GET_XDG_SURFACE.search(line):
            surface_of_xdg[match.group(1)] = match.group(2)
        elif match := GET_TOPLEVEL.search(line):
            xdg_of_toplevel[match.group(2)] = match.group(1)
        elif match := FRAME.search(line):
            awaited.setdefault(match.group(1), set()).add(match.group(2))
        elif match := DONE.search(line):
            for callbacks in awaited.values():
                callbacks.discard(match.group(1))
        elif match := TOPLEVEL_GONE.search(line):
            destroyed += 1
            surface = surface_of_xdg.get(xdg_of_toplevel.get(match.group(1)))
            if awaited.get(surface):
                torn += 1
    return torn, destroyed


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(names), check=True, timeout=60)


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


def buttons(window):
    return {b.name: b for b in descendants(window, pyatspi.ROLE_PUSH_BUTTON)}


def press(button):
    action = button.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def run(binary, rounds, weston):
    environment = weston.environment(dict(os.environ))
    for name in ("LC_ALL", "LC_NUMERIC", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        environment.pop(name, None)
    environment.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="fr_FR.UTF-8",
                       QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
    log = tempfile.TemporaryFile(mode="w+")
    program = subprocess.Popen([binary], env=environment, stderr=log, text=True)
    try:
        def window_titled(title, want):
            def find():
                for window in program_windows(program.pid):
                    if window.name == title and want(window):
                        return window
                return None
            return find

        menu = wait_for("the menu window", window_titled("Tavelo", active))
        # weston's window has the X server's keyboard while the pointer is in it: over its panel,
        # clear of the program's windows.
        subprocess.run(["xdotool", "mousemove", "8", "8"], check=True, timeout=30)
        ways = (
            ("Equivalence DEPENSE",
             lambda: press(buttons(menu)["Equivalences"]),
             lambda window: press(buttons(window)["RETOUR au MENU"])),
            ("Aide de Tavelo", lambda: keys("F1"), lambda window: keys("Escape")),
            ("Enregistrer le repas en PDF", lambda: keys("ctrl+s"),
             lambda window: keys("Escape")),
        )
        for title, open_it, close_it in ways:
            for done in range(rounds):
                where = "%s, round %d of %d" % (title, done + 1, rounds)
                open_it()
                opened = wait_for(where + ": opened", window_titled(title, active))
                close_it(opened)
                wait_for(where + ": closed", lambda: None if showing(opened) else True)
                wait_for(where + ": the menu window active again",
                         window_titled("Tavelo", active))
                pump()
                if program.poll() is not None:
                    raise Failure("%s: the program ended with status %d" % (
                        where, program.returncode))
            print("%s: opened and closed %d times" % (title, rounds))
        press(buttons(menu)["Quitter Tavelo"])
        status = program.wait(timeout=30)
        log.seek(0)
        said = log.read()
        if status != 0:
            raise Failure("the program ended with status %d: %s" % (status, said[-2000:]))
        torn, destroyed = torn_down_awaiting(said)
        # Each round's window, and the menu window at the end.
        if destroyed < 3 * rounds + 1:
            raise Failure("only %d toplevels destroyed for %d rounds" % (destroyed, 3 * rounds))
        if torn:
            raise Failure("%d of %d windows were torn down while the compositor's answer to "
                          "their frame callback was on its way" % (torn, destroyed))
    finally:
        log.close()
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=10)


def main():
    if len(sys.argv) != 3:
        print("usage: windows_closed_test.py ROUNDS PATH/TO/tavelo", file=sys.stderr)
        return 2
    rounds, binary = int(sys.argv[1]), sys.argv[2]
    return on_weston(lambda weston: run(binary, rounds, weston),
                     "Wayland: each window opened and closed %d times, none torn down with a "
                     "frame awaited" % rounds, start=lambda: Weston(on_x11=True))


if __name__ == "__main__":
    sys.exit(main())
