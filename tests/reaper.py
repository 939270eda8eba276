#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one test's command so that nothing it starts outlives it.

    /usr/bin/python3 tests/reaper.py COMMAND [ARGUMENT...]

The tests start compositors, window managers, X and D-Bus servers, web servers and browsers.
Each test stops its own when it ends normally, but one that crashes, aborts or is killed leaves
them running with no parent, and the next run meets them. Here, whatever the command leaves
behind is adopted (PR_SET_CHILD_SUBREAPER) instead of going to init: it stays in the tree of
processes that ctest kills at a timeout, and once the command has ended, however it ended, it
is asked to end (SIGTERM), then killed. Should ctest itself go, the command is ended as well.

The exit status is the command's; a command ended by a signal ends this process by the same
signal, so ctest tells a crash as it would without the reaper. Only a reaper killed outright by
something other than ctest (which kills the whole tree) leaves the command's leftovers to init;
its command is still sent SIGTERM.
"""

import ctypes
import os
import resource
import signal
import sys
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
# How long a leftover has to end after SIGTERM, as weston or Xvfb take to remove their sockets.
GRACE = 3.0

libc = ctypes.CDLL(None, use_errno=True)


def prctl(option, value):
    if libc.prctl(option, value, 0, 0, 0) != 0:
        error = ctypes.get_errno()
        raise OSError(error, "prctl: " + os.strerror(error))


def children():
    """The processes this one is the parent of and has not reaped yet. One that shows as a
    zombie may still be running: its main thread has ended, not the others."""
    me = os.getpid()
    found = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as stat:
                # After the name, which may hold anything up to its last ')': state, parent.
                fields = stat.read().rsplit(b")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[1]) == me:
            found.add(int(entry))
    return found


def collect():
    """Reaps every child that has ended, without waiting for others."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def signal_all(pids, number):
    for pid in pids:
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass


def end_leftovers():
    """Ends what the command left, and what each of those leaves in turn as it ends."""
    while True:
        collect()
        left = children()
        if not left:
            return
        signal_all(left, signal.SIGTERM)
        deadline = time.monotonic() + GRACE
        while time.monotonic() < deadline:
            collect()
            if not left & children():
                break
            time.sleep(0.05)
        signal_all(left & children(), signal.SIGKILL)
        time.sleep(0.05)


def main():
    command = sys.argv[1:]
    if not command:
        sys.exit("usage: reaper.py COMMAND [ARGUMENT...]")
    parent = os.getppid()
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    if os.getppid() != parent:  # ctest went before the line above could take effect
        sys.exit(1)

    pid = os.fork()
    if pid == 0:
        try:
            # A command never runs on without its reaper, which would no longer adopt anything.
            prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
            os.execvp(command[0], command)
        except OSError as error:
            print("reaper.py: %s: %s" % (command[0], error.strerror), file=sys.stderr)
        os._exit(127)

    # An interrupt, or the end of ctest: the command hears of it and ends as it can.
    def forward(number, _frame):
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
        signal.signal(number, forward)

    while True:
        ended, status = os.waitpid(-1, 0)
        if ended == pid:
            break
    end_leftovers()

    if os.WIFSIGNALED(status):
        number = os.WTERMSIG(status)
        if number != signal.SIGKILL and number != signal.SIGSTOP:
            signal.signal(number, signal.SIG_DFL)
        # The command's core, if it left one, is the one to read: this process leaves none.
        resource.setrlimit(resource.RLIMIT_CORE, (0, resource.getrlimit(resource.RLIMIT_CORE)[1]))
        os.kill(os.getpid(), number)
    sys.exit(os.WEXITSTATUS(status))


if __name__ == "__main__":
    main()
