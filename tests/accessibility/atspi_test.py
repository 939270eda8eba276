# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in Tavelo, through the desktop's accessibility bus (AT-SPI).

Run inside an X server and a D-Bus session of its own, with Debian's python3-pyatspi:
    tests/with_display.py dbus-run-session -- /usr/bin/python3 atspi_test.py PATH/TO/tavelo
or, with --wayland, on a Wayland compositor only (a private headless weston, which it starts):
    dbus-run-session -- /usr/bin/python3 atspi_test.py --wayland PATH/TO/tavelo

It starts the program, finds its window, presses food buttons through their AT-SPI action, as a
screen reader's user does, and reads the new totals and the menu list back. It also listens for the
name changes a screen reader is told of.
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as missing:
    sys.exit(f"MISSING: the Python module {missing.name}: apt-get install python3-pyatspi")

FOOD_TOOLTIP = "Cliquer pour ajouter cet aliment à la liste"
PATIENCE = 30.0  # seconds: a slow machine still starts a program within this


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, find):
    """find() until it gives something, handling the bus's events meanwhile."""
    deadline = time.monotonic() + PATIENCE
    while True:
        pump()
        try:
            found = find()
        except GLib.GError:
            found = None  # the program is still setting up its side
        if found is not None:
            return found
        if time.monotonic() > deadline:
            raise Failure("never seen: " + what)
        time.sleep(0.05)


def tavelo_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "Tavelo":
                return window
    return None


def applications():
    """What the bus shows, to tell why a window was not found."""
    try:
        return [(app.name, [window.name for window in app if window is not None])
                for app in pyatspi.Registry.getDesktop(0) if app is not None]
    except GLib.GError as error:
        return "unreadable: %s" % error


def descendants(root, role):
    return pyatspi.findAllDescendants(root, lambda a: a.getRole() == role)


def only(items, what):
    if len(items) != 1:
        raise Failure("expected one %s, found %d" % (what, len(items)))
    return items[0]


def top(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure("%s has no Press action, only %s" % (button.name, names))
    action.doAction(names.index("Press"))


def expect(seen, wanted, what):
    if seen != wanted:
        raise Failure("%s: %r, expected %r" % (what, seen, wanted))


class Weston:
    """Debian's weston on its headless backend, on a socket of its own in a runtime folder of its
    own; the environment to give a program that should run on it alone. With on_x11, weston runs
    in a window of the X server instead, and takes that server's keyboard as its own: what is
    typed there reaches the Wayland window that weston gives the keyboard to."""

    SOCKET = "tavelo-atspi"

    def __init__(self, on_x11=False):
        if shutil.which("weston") is None:
            raise Failure("weston is not installed (Debian package weston)")
        self.runtime = tempfile.mkdtemp(prefix="tavelo-weston-")
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        if not on_x11:
            environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        backend = ["--backend=x11-backend.so", "--use-pixman", "--width=1280",
                   "--height=800"] if on_x11 else ["--backend=headless-backend.so"]
        self.process = subprocess.Popen(
            ["weston"] + backend + ["--socket=" + self.SOCKET, "--idle-time=0", "--no-config"],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        path = os.path.join(self.runtime, self.SOCKET)
        deadline = time.monotonic() + PATIENCE
        while True:
            try:
                with socket.socket(socket.AF_UNIX) as probe:
                    probe.connect(path)
                return
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    raise Failure("weston did not start on its headless backend")
                time.sleep(0.05)

    def environment(self, environment):
        environment = dict(environment, XDG_RUNTIME_DIR=self.runtime,
                           WAYLAND_DISPLAY=self.SOCKET)
        environment.pop("DISPLAY", None)
        return environment

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        shutil.rmtree(self.runtime, ignore_errors=True)


def on_weston(test, passed, start=Weston):
    """The exit status of a test program: test(weston) run on the weston that start() gives (none
    when start is None), stopped whatever happens; 1 with what failed, or 0 once passed is
    printed."""
    weston = None
    try:
        weston = start() if start is not None else None
        test(weston)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        if weston is not None:
            weston.stop()
    print(passed)
    return 0


def run(binary, weston):
    announced = []  # (description, name) of each control whose name changed, as told

    def on_name_change(event):
        try:
            announced.append((event.source.description, event.source.name))
        except GLib.GError:
            pass

    pyatspi.Registry.registerEventListener(on_name_change,
                                           "object:property-change:accessible-name")

    environment = dict(os.environ)
    for name in ("LC_ALL", "LC_NUMERIC", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        environment.pop(name, None)
    # Qt speaks to the bus only when asked to, or when a screen reader is running.
    environment.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8")
    if weston is not None:
        environment = weston.environment(environment)
    program = subprocess.Popen([binary], env=environment)
    try:
        try:
            window = wait_for("the window Tavelo", tavelo_window)
        except Failure as failure:
            raise Failure("%s (the program %s; on the bus: %s)" % (
                failure, "is running" if program.poll() is None
                else "ended with %s" % program.returncode, applications()))
        labels = descendants(window, pyatspi.ROLE_LABEL)

        def described(description):
            return [label for label in labels if label.description == description]

        kcal, kj = sorted(described("Total énergétique"), key=top)
        grams = [only(described("1g. de %s <=> %d KJ" % (nutrient, rate)), nutrient)
                 for nutrient, rate in (("lipide", 38), ("protide", 17), ("glucide", 17))]
        menu = only(described("Menu"), "menu list")
        expect([kcal.name, kj.name] + [g.name for g in grams], ["0"] * 5, "totals at start")
        expect(menu.name, "", "menu list at start")

        buttons = {b.name: b for b in descendants(window, pyatspi.ROLE_PUSH_BUTTON)}
        for food in ("hamburger", "Coca Cola petit"):
            if food not in buttons:
                raise Failure("no button %r among %s" % (food, sorted(buttons)))
            expect(buttons[food].description, FOOD_TOOLTIP, food + "'s description")

        # Each press waits for its totals, so no two presses come close enough to count once.
        press(buttons["hamburger"])
        wait_for("the hamburger's totals", lambda: kcal if kcal.name != "0" else None)
        expect([kcal.name, kj.name] + [g.name for g in grams],
               ["253.98", "1061.64", "9.588", "12.342", "29.58"], "totals after hamburger")
        expect(menu.name, "hamburger\n", "menu list after hamburger")

        press(buttons["Coca Cola petit"])
        wait_for("the drink's totals", lambda: kcal if kcal.name != "253.98" else None)
        expect([kcal.name, kj.name] + [g.name for g in grams],
               ["356.48", "1490.09", "9.588", "12.342", "55.33"], "totals after the drink")
        expect(menu.name, "hamburger\nCoca Cola petit\n", "menu list after the drink")

        # The hand-painted list tells of its changes as the labels do: once a press.
        def told(description):
            return [name for said, name in announced if said == description]

        wait_for("the menu list's announcements", lambda: True if len(told("Menu")) >= 2 else None)
        pump()
        expect(len(told("Menu")), 2, "menu list announcements")
        expect(told("Menu")[-1], "hamburger\nCoca Cola petit\n", "last menu list announcement")
        expect(len(told("Total énergétique")), 4, "energy total announcements")

        press(buttons["Quitter Tavelo"])
        try:
            expect(program.wait(timeout=PATIENCE), 0, "exit status after Quitter Tavelo")
        except subprocess.TimeoutExpired:
            raise Failure("Quitter Tavelo did not end the program")
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=10)
        pyatspi.Registry.deregisterEventListener(on_name_change,
                                                 "object:property-change:accessible-name")


def main():
    arguments = sys.argv[1:]
    on_wayland = arguments[:1] == ["--wayland"]
    if on_wayland:
        arguments = arguments[1:]
    if len(arguments) != 1:
        print("usage: atspi_test.py [--wayland] PATH/TO/tavelo", file=sys.stderr)
        return 2
    return on_weston(lambda weston: run(arguments[0], weston),
                     "AT-SPI%s: the window, the food buttons' actions, the totals and the menu "
                     "list are exposed and kept up to date; Quitter Tavelo ends the program with 0"
                     % (" on Wayland" if on_wayland else ""),
                     start=Weston if on_wayland else None)


if __name__ == "__main__":
    sys.exit(main())
