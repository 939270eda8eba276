#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The equivalents window under a window manager, Debian's openbox, as a user meets it: tavelo.exe
# under Wine on the test's own Xvfb, clicked through the X server (xdotool), so that the window
# manager sees each click. A click on the menu window, which the modal window leaves visible
# around it, must not bring it over the equivalents window, which keeps the keyboard; each window
# has its own taskbar button.
#   tests/with_display.py bash modal_above_test.sh WINE_RUN TAVELO_EXE
set -euo pipefail
wine_run=$1
program=$2

# shellcheck source=openbox_session.sh
source "$(dirname "$0")/openbox_session.sh"

openbox_pid=
trap '[ -z "$openbox_pid" ] || kill "$openbox_pid" 2>/dev/null || true' EXIT
start_openbox

"$wine_run" "$program" &
tavelo_pid=$!
stop_tavelo() {
    kill "$tavelo_pid" 2>/dev/null || true
    kill "$openbox_pid" 2>/dev/null || true
}
trap stop_tavelo EXIT

waitfor shown '^Tavelo$' || fail "no menu window"
menu=$(window '^Tavelo$')
sleep 1

# The "Equivalences" button: 3705, 7920 twips, 2130 × 420, at 15 twips a pixel.
xdotool mousemove --window "$menu" 318 542 click 1
waitfor shown '^Equivalence DEPENSE$' || fail "the equivalents window did not open"
equivalents=$(window '^Equivalence DEPENSE$')
sleep 1

# A window's "X Y WIDTH HEIGHT" on the screen, failing when xdotool does not give them all.
geometry() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '{ value[$1] = $2 }
        END {
            if (!("X" in value) || !("Y" in value) || !("WIDTH" in value) || !("HEIGHT" in value))
                exit 1
            print value["X"], value["Y"], value["WIDTH"], value["HEIGHT"]
        }'
}
menu_geometry=$(geometry "$menu") || fail "no geometry for the menu window"
read -r menu_x menu_y menu_width menu_height <<<"$menu_geometry"
eq_geometry=$(geometry "$equivalents") || fail "no geometry for the equivalents window"
read -r eq_x eq_y eq_width eq_height <<<"$eq_geometry"
# A point of the menu window outside the equivalents window, wherever openbox put it.
outside=
for point in "10 10" "$((menu_width - 10)) 10" "10 $((menu_height - 10))" \
    "$((menu_width - 10)) $((menu_height - 10))"; do
    read -r x y <<<"$point"
    sx=$((menu_x + x))
    sy=$((menu_y + y))
    if ((sx < eq_x - 10 || sx > eq_x + eq_width + 10 || sy < eq_y - 30 || sy > eq_y + eq_height + 10)); then
        outside="$x $y"
        break
    fi
done
[ -n "$outside" ] || fail "the equivalents window covers the whole menu window"
read -r x y <<<"$outside"
xdotool mousemove --window "$menu" "$x" "$y" click 1
sleep 2

# Bottom to top: the equivalents window comes after the menu window.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^.*# //; s/,//g')
position() {
    local index=0
    for id in $stacking; do
        [ $((id)) -eq "$1" ] && echo "$index" && return
        index=$((index + 1))
    done
    echo -1
}
menu_at=$(position "$menu")
equivalents_at=$(position "$equivalents")
echo "stacking, bottom to top: $stacking; menu $menu at $menu_at, equivalents $equivalents at $equivalents_at"
[ "$menu_at" -ge 0 ] && [ "$equivalents_at" -ge 0 ] || fail "a window is missing from the stacking list"
[ "$equivalents_at" -gt "$menu_at" ] || fail "the menu window came over the equivalents window"

# Each window has its own taskbar button, and a place in openbox's Alt+Tab: Wine tells the window
# manager of a window without one through _NET_WM_STATE_SKIP_TASKBAR.
for name in menu equivalents; do
    if xprop -id "${!name}" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
        fail "the $name window has no taskbar button"
    fi
done

# It keeps the keyboard: Space presses its focused "RETOUR au MENU", which closes it.
xdotool key space
waitfor gone '^Equivalence DEPENSE$' ||
    fail "the equivalents window did not take the key"
kill -0 "$tavelo_pid" 2>/dev/null || fail "the program ended"

# The menu window has the keyboard back and closes as openbox's Alt+F4 asks, ending the program.
xdotool windowactivate --sync "$menu" key alt+F4
waitfor bash -c "! kill -0 $tavelo_pid" || fail "the program did not end"
wait "$tavelo_pid" || fail "the program ended with status $?"
echo "PASS: the equivalents window stays above the menu window and keeps the keyboard"
