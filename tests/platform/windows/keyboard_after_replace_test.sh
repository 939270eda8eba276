#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard comes back to the menu window under a window manager, Debian's openbox, as a user
# meets it: tavelo.exe under Wine on the test's own Xvfb, driven by keys through the X server
# (xdotool). The second save of a class offers the name of the first, and the question before the
# file is replaced is answered yes: F1 must then open the help, from the menu window. Then other
# windows, each giving the keyboard back in turn.
#   tests/with_display.py bash keyboard_after_replace_test.sh WINE_RUN TAVELO_EXE
set -euo pipefail
wine_run=$1
program=$2

# shellcheck source=openbox_session.sh
source "$(dirname "$0")/openbox_session.sh"

# The sheet goes to the Documents folder, which Wine links to the home folder: both, and the prefix
# that holds them, are the test's own.
scratch=$(mktemp -d)
export HOME=$scratch/home
export TAVELO_WINEPREFIX=$scratch/wine
mkdir -p "$HOME"
sheet=$HOME/repas.pdf

openbox_pid=
tavelo_pid=
stop_all() {
    [ -z "$tavelo_pid" ] || kill "$tavelo_pid" 2>/dev/null || true
    [ -z "$openbox_pid" ] || kill "$openbox_pid" 2>/dev/null || true
    WINEPREFIX=$TAVELO_WINEPREFIX wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap stop_all EXIT
start_openbox

"$wine_run" "$program" &
tavelo_pid=$!

# A visible window of a title with an id other than the one given, its id then in $found; none
# but it. The id is read where the window is found: once, a second look found no such window
# under Wine, and the test ended with no word.
found_other() {
    found=$(windows "$1" | grep -vx "$2" | head -1 || true)
    [ -n "$found" ]
}
gone_other() { ! found_other "$@"; }
# The window given is the active one; there may be none yet, or no window given.
active() {
    local id
    id=$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/^.*# \(0x[0-9a-fA-F]*\).*$/\1/p')
    [ -n "$id" ] && [ -n "$1" ] && [ $((id)) -eq "$1" ]
}
active_title() { xdotool getactivewindow getwindowname 2>/dev/null || echo "(none)"; }

# Wine makes its prefix at the first start, which may take a while.
for _ in 1 2 3 4 5 6; do
    waitfor shown '^Tavelo$' && break
done
menu=$(window '^Tavelo$')
[ -n "$menu" ] || fail "no menu window"
waitfor active "$menu" || fail "the menu window was not active at start; active: $(active_title)"

save=Enregistrer\ le\ repas\ en\ PDF
help='^Aide de Tavelo$'

# The first save of the class: the name offered is free.
xdotool key ctrl+s
waitfor shown "^$save\$" || fail "the save dialog did not open"
xdotool key Return
waitfor gone "^$save\$" || fail "the save dialog did not close"
waitfor test -s "$sheet" || fail "no $sheet"
waitfor active "$menu" || fail "the menu window was not active after the first save; active: $(active_title)"

# The second: the same name, the question, and yes (the question's default is no).
echo "not a sheet" >"$sheet"
xdotool key ctrl+s
waitfor shown "^$save\$" || fail "the save dialog did not open again"
dialog=$(window "^$save\$")
xdotool key Return
waitfor found_other "^$save\$" "$dialog" || fail "no question before replacing $sheet"
question=$found
waitfor active "$question" || fail "the question did not have the keyboard; active: $(active_title)"
xdotool key shift+Tab space
waitfor gone "^$save\$" || fail "the save dialog or its question stayed"
waitfor grep -q '^%PDF' "$sheet" || fail "$sheet was not replaced by the sheet"
waitfor active "$menu" || fail "the menu window was not active after the question; active: $(active_title)"
xdotool key F1
waitfor shown "$help" || fail "F1 did not open the help after the question"

# Each window below opens from the menu window, by keys or by a click on the "Equivalences"
# button (3705, 7920 twips, 2130 × 420, at 15 twips a pixel), and closes by keys, its focused
# button for the equivalents window; then F1 opens the help, which Escape closes. The help itself
# comes first.
rounds=(
    "help|key F1|$help|Escape"
    "about|key Menu Up Up Up Return|^À propos de Tavelo\$|Return"
    "equivalents|mousemove --window $menu 318 542 click 1|^Equivalence DEPENSE\$|space"
)
for round in "${rounds[@]}"; do
    IFS='|' read -r what open title close <<<"$round"
    waitfor active "$(window "$help")" || fail "$what: the help was not active; active: $(active_title)"
    xdotool key Escape
    waitfor gone "$help" || fail "$what: the help did not close"
    waitfor active "$menu" || fail "$what: the menu window was not active; active: $(active_title)"
    # shellcheck disable=SC2086 # the command's words
    xdotool $open
    waitfor shown "$title" || fail "$what: no window \"$title\""
    opened=$(window "$title")
    waitfor active "$opened" || fail "$what: the window did not have the keyboard; active: $(active_title)"
    # shellcheck disable=SC2086 # the keys, one word each
    xdotool key $close
    waitfor gone "$title" || fail "$what: the window stayed"
    waitfor active "$menu" || fail "$what: the menu window was not active after; active: $(active_title)"
    xdotool key F1
    waitfor shown "$help" || fail "$what: F1 did not open the help after"
done
# A save that fails, into a folder that does not exist: Tavelo's message, titled "Tavelo" as the
# menu window is, which Return closes.
waitfor active "$(window "$help")" || fail "failed save: the help was not active; active: $(active_title)"
xdotool key Escape
waitfor gone "$help" || fail "failed save: the help did not close"
waitfor active "$menu" || fail "failed save: the menu window was not active; active: $(active_title)"
xdotool key ctrl+s
waitfor shown "^$save\$" || fail "failed save: the save dialog did not open"
xdotool key ctrl+a type "Z:$HOME/absent/repas.pdf"
xdotool key Return
waitfor gone "^$save\$" || fail "failed save: the save dialog stayed"
waitfor found_other '^Tavelo$' "$menu" || fail "failed save: no message"
message=$found
waitfor active "$message" || fail "failed save: the message did not have the keyboard; active: $(active_title)"
xdotool key Return
waitfor gone_other '^Tavelo$' "$menu" || fail "failed save: the message stayed"
waitfor active "$menu" || fail "failed save: the menu window was not active after the message; active: $(active_title)"
xdotool key F1
waitfor shown "$help" || fail "failed save: F1 did not open the help after the message"

kill -0 "$tavelo_pid" 2>/dev/null || fail "the program ended"
echo "the menu window had the keyboard back after each window"
