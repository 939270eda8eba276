#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on an X server of its own.

    /usr/bin/python3 tests/with_display.py [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT...]

Xvfb takes the first free display itself (-displayfd) and says which once it accepts clients, so
two test runs at once on one machine never meet on one display: a search for a free lock file,
as Debian's wrapper script makes, can hand the same number to two servers starting together, and
the one that loses leaves its test without a screen. The command runs with DISPLAY naming the server; the
server ends with it, and its exit status is the command's.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile

PR_SET_PDEATHSIG = 1
# As Debian's wrapper script's, which the tests were written against.
SCREEN = "1280x1024x24"


def ends_with_this_process():
    """In the server, before it starts: it is killed when this process dies, however it dies."""
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def start_server(screen, log):
    """Xvfb on a display of its own choosing; returns the process and the display's name."""
    chosen, told = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(told), "-screen", "0", screen, "-nolisten", "tcp"],
        pass_fds=(told,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
        preexec_fn=ends_with_this_process)
    os.close(told)
    with os.fdopen(chosen) as answer:
        number = answer.readline().strip()
    if not number:
        server.wait()
        log.seek(0)
        sys.stderr.write(log.read().decode(errors="replace"))
        sys.exit("with_display: Xvfb -screen 0 %s did not start (status %s)"
                 % (screen, server.returncode))
    return server, ":" + number


def main(arguments):
    screen = SCREEN
    if arguments[:1] == ["--screen"] and len(arguments) >= 2:
        screen = arguments[1]
        arguments = arguments[2:]
    if not arguments or arguments[0].startswith("-"):
        sys.exit(__doc__)
    if shutil.which("Xvfb") is None:
        sys.exit("MISSING: Xvfb: apt-get install xvfb")
    with tempfile.TemporaryFile() as log:
        server, display = start_server(screen, log)
        try:
            command = subprocess.Popen(arguments, env=dict(os.environ, DISPLAY=display))
            # Asked to stop (ctest at a timeout, a user's ^C), the command is asked as well.
            for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                signal.signal(stop, lambda number, _: command.send_signal(number))
            status = command.wait()
        finally:
            server.terminate()
            try:
                server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
    if status < 0:
        # Ended by a signal: this process ends by the same one, so a crash is still told as one.
        signal.signal(-status, signal.SIG_DFL)
        os.kill(os.getpid(), -status)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
