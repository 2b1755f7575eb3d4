#!/usr/bin/env bash
# The tray icon: it appears after start-up; a right click opens the tray menu
# with the browser windows between its first separators, and choosing one
# shoots it and learns its size; a left click on the hidden window does
# nothing, a double click brings it back; "Quittter" ends the program and
# the icon goes with it. Run from its build folder, it keeps its component
# registry beside itself.
source "$(dirname "$0")/lib.sh"

click_icon() { xdotool mousemove --window "$ICON" 10 10 click "$@"; }
main_hidden() { ! is_viewable "$MAIN"; }

start_quellar
wait_for "tray icon" 10 has_tray_icon
ICON=$(tray_icon)
grep -q 'no tray icon' "$PROGRAM_DIR/err.log" && fail "Quellar says it has no tray icon"
# Run where it was built (its library beside it), the program registers its
# control beside itself, never in the user's registry, which an installed
# program would then follow to this folder.
[[ -e ${XDG_CONFIG_HOME:-$HOME/.config}/Vantorix/components.reg ]] &&
  fail "a program run from its build folder wrote the user's component registry"
grep -qF "$PROGRAM_DIR/libKestrine.so" "$PROGRAM_DIR/components.reg" ||
  fail "no registration beside the program: $(cat "$PROGRAM_DIR/components.reg" 2>&1)"

# A browser window too large for the band: listed, never marked. A small one
# opened after it gets a marker: the proof that a tick has seen both since.
# Spared, it stays listed and unmarked, so the menu holds still.
open_popup "$PROGRAM_DIR/big.log" --title "Grande Offre$BROWSER" --size 900x700 --pos 300,200
open_popup "$PROGRAM_DIR/small.log" --title "Petite$BROWSER" --size 300x200 --pos 50,500
wait_for "marker on the small pop-up" 10 has_marker
menu_open && fail "a menu shows before any click"
xdotool mousemove --window "$(markers | head -n 1)" 10 50 click 3
wait_for "marker gone after sparing" 3 no_marker

# The menu reads, top to bottom: A propos, the browser windows topmost first,
# Surveillance active, Quittter, Annuler. Its end never moves, so entries are
# reached from there: the big window, opened first, is the lowest of the two.
click_icon 3
wait_for "tray menu" 5 menu_open
xdotool key Up Up Up Up Return
wait_for "close request from the tray menu" 3 close_requested "$PROGRAM_DIR/big.log"
not_close_requested "$PROGRAM_DIR/small.log" || fail "the tray menu shot the other window"

# Hidden to the tray: a single left click leaves it hidden, a double click
# brings it back.
xdotool windowminimize "$MAIN"
wait_for "main window hidden" 5 main_hidden
click_icon 1
holds_for 1 main_hidden || fail "a single click brought the window back"
click_icon --repeat 2 --delay 80 1
wait_for "main window back after a double click" 5 is_viewable "$MAIN"

click_icon 3
wait_for "tray menu" 5 menu_open
xdotool key Up Up Return  # Quittter
wait_ended Quittter
file_is "$LISTS_DIR/Dadure.kil" '900-700 Grande Offre\r\n'
[[ -z $(xdotool search --all --onlyvisible --class Quellar 2>/dev/null) ]] || fail "a window of Quellar is left"
echo PASS
