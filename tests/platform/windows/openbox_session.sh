# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the Windows program's tests under openbox share, sourced by each: tavelo.exe under Wine on
# the test's own Xvfb, as a user meets it, driven through the X server (xdotool).

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Repeats a command until it succeeds, up to about ten seconds.
waitfor() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The visible windows of a title, one id a line; the first of them; whether there is one.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
window() { windows "$1" | head -1; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }

# Starts openbox, its process in openbox_pid. An X server may start the script before it
# takes connections, and openbox then gives up at once: it starts once the server answers, and
# again if it gave up all the same.
start_openbox() {
    waitfor xprop -root || fail "the X server did not answer"
    local _
    for _ in 1 2 3; do
        openbox --sm-disable &
        openbox_pid=$!
        waitfor openbox_manages && return 0
        kill "$openbox_pid" 2>/dev/null || true
    done
    fail "openbox did not start"
}
openbox_manages() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
