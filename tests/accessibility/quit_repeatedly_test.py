# SPDX-License-Identifier: GPL-3.0-or-later
"""The program started and quit many times on Wayland, each time with status 0.

Run inside a D-Bus session of its own, with Debian's weston and python3-pyatspi:
    dbus-run-session -- /usr/bin/python3 quit_repeatedly_test.py RUNS PATH/TO/tavelo

Each run presses a food button and, at once, Quitter Tavelo, through their AT-SPI actions: the
window has just been drawn anew and the compositor's answer to that frame is on its way as the
program quits, which is when Qt 6.4 could destroy the same frame callback on two threads and
abort (wl_proxy_unref: "proxy->refcount > 0" failed, exit status -6). The wait for each exit
has a deadline; any status but 0 fails.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_test import (PATIENCE, Failure, Weston, applications, descendants, press,
                        tavelo_window, wait_for)


def run_once(binary, weston):
    environment = weston.environment(dict(os.environ))
    for name in ("LC_ALL", "LC_NUMERIC", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        environment.pop(name, None)
    environment.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8")
    program = subprocess.Popen([binary], env=environment, stderr=subprocess.PIPE, text=True)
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
        said = program.stderr.read().strip()
        return status, said
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=10)


def main():
    if len(sys.argv) != 3:
        print("usage: quit_repeatedly_test.py RUNS PATH/TO/tavelo", file=sys.stderr)
        return 2
    runs, binary = int(sys.argv[1]), sys.argv[2]
    weston = None
    statuses = {}
    try:
        weston = Weston()
        for run in range(1, runs + 1):
            status, said = run_once(binary, weston)
            statuses[status] = statuses.get(status, 0) + 1
            if status != 0:
                raise Failure("run %d of %d ended with status %d: %s" % (run, runs, status, said))
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        if weston is not None:
            weston.stop()
        print("exit statuses seen:", ", ".join("%d: %d runs" % item
                                                 for item in sorted(statuses.items())))
    print("Wayland: %d runs, each ended by Quitter Tavelo with status 0" % runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
