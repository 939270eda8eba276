# SPDX-License-Identifier: GPL-3.0-or-later
"""The program started and quit many times on Wayland, each time with status 0.

Run inside a D-Bus session of its own, with Debian's weston and python3-pyatspi:
    dbus-run-session -- /usr/bin/python3 quit_repeatedly_test.py RUNS PATH/TO/tavelo

Each run presses a food button and, at once, Quitter Tavelo, through their AT-SPI actions: the
window has just been drawn anew and the compositor's answer to that frame is on its way as the
program quits, which is when Qt 6.4 could destroy the same frame callback on two threads and
abort (wl_proxy_unref: "proxy->refcount > 0" failed, exit status -6). The wait for each exit
has a deadline; any status but 0 fails. As the abort itself is rare, the moment that allows it
is looked for too, in what the program tells the compositor (libwayland's own log): when the menu
window's toplevel is destroyed, no frame callback may still be awaited.
"""

import os
import re
import subprocess
import sys
import tempfile

import pyatspi

from atspi_test import (PATIENCE, Failure, applications, descendants, on_weston, press,
                        tavelo_window, wait_for)


FRAME = re.compile(r"-> wl_surface@\d+\.frame\(new id wl_callback@(\d+)\)")
DONE = re.compile(r"\] wl_callback@(\d+)\.done\(")
TOPLEVEL_GONE = re.compile(r"-> xdg_toplevel@\d+\.destroy\(\)")


def frames_awaited_at_teardown(log):
    """The frame callbacks asked for and not yet answered when the first toplevel went."""
    awaited = set()
    for line in log.splitlines():
        if TOPLEVEL_GONE.search(line):
            return awaited
        asked, done = FRAME.search(line), DONE.search(line)
        if asked:
            awaited.add(asked.group(1))
        elif done:
            awaited.discard(done.group(1))
    raise Failure("no toplevel was destroyed")


def run_once(binary, weston):
    environment = weston.environment(dict(os.environ))
    for name in ("LC_ALL", "LC_NUMERIC", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        environment.pop(name, None)
    environment.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8",
                       WAYLAND_DEBUG="client")
    log = tempfile.TemporaryFile(mode="w+")
    program = subprocess.Popen([binary], env=environment, stderr=log, text=True)
    try:
        try:
            window = wait_for("the window Tavelo", tavelo_window)
        except Failure as failure:
            raise Failure("%s (on the bus: %s)" % (failure, applications()))
        buttons = {b.name: b for b in descendants(window, pyatspi.ROLE_PUSH_BUTTON)}
        press(buttons["hamburger"])
        press(buttons["Quitter Tavelo"])
        try:
            status = program.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            raise Failure("Quitter Tavelo did not end the program")
        log.seek(0)
        said = log.read()
        return status, said
    finally:
        log.close()
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=10)


def main():
    if len(sys.argv) != 3:
        print("usage: quit_repeatedly_test.py RUNS PATH/TO/tavelo", file=sys.stderr)
        return 2
    runs, binary = int(sys.argv[1]), sys.argv[2]
    statuses = {}

    def quit_each_run(weston):
        try:
            for run in range(1, runs + 1):
                status, said = run_once(binary, weston)
                statuses[status] = statuses.get(status, 0) + 1
                if status != 0:
                    raise Failure("run %d of %d ended with status %d: %s" % (
                        run, runs, status, said[-2000:]))
                awaited = frames_awaited_at_teardown(said)
                if awaited:
                    raise Failure("run %d of %d: the window was torn down while the "
                                  "compositor's answer to its frame callback %s was on its way"
                                  % (run, runs, ", ".join("wl_callback@" + c for c in awaited)))
        finally:
            print("exit statuses seen:", ", ".join("%d: %d runs" % item
                                                     for item in sorted(statuses.items())))

    return on_weston(quit_each_run,
                     "Wayland: %d runs, each ended by Quitter Tavelo with status 0" % runs)


if __name__ == "__main__":
    sys.exit(main())
