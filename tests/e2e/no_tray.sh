#!/usr/bin/env bash
# Without a system tray, minimising leaves the window in the task bar (iconic,
# where the window manager can give it back) instead of hiding it out of
# reach, and the program says once that there is no tray.
source "$(dirname "$0")/lib.sh"

wm_state() { xprop -id "$MAIN" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }
iconic() { [[ $(wm_state) == Iconic ]]; }

start_quellar
(($(grep -c 'no system tray' "$PROGRAM_DIR/err.log") == 1)) ||
  fail "no word about the missing tray: $(cat "$PROGRAM_DIR/err.log")"
xdotool windowminimize "$MAIN"
wait_for "main window iconic" 5 iconic
holds_for 1 iconic || fail "the minimised window left the task bar (state $(wm_state))"
xdotool windowactivate "$MAIN"
wait_for "main window back" 5 is_viewable "$MAIN"
quit_quellar
echo PASS
