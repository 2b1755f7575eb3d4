#!/usr/bin/env bash
# The tray host ends and starts again under the running program (a panel
# restarting): the program's icon comes back into the new tray, and a double
# click on it still brings the hidden window back.
source "$(dirname "$0")/lib.sh"

TRAYER_PID=
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    >>"$PROGRAM_DIR/trayer.log" 2>&1 &
  TRAYER_PID=$!
  POPUP_PIDS+=("$TRAYER_PID")
}
stop_tray() {
  kill -TERM "$TRAYER_PID"
  wait "$TRAYER_PID" 2>/dev/null
}
no_tray_icon() { [[ -z $(tray_icon) ]]; }
main_hidden() { ! is_viewable "$MAIN"; }

start_tray
start_quellar
wait_for "tray icon" 15 has_tray_icon
stop_tray
wait_for "the icon gone with the tray" 10 no_tray_icon
kill -0 "$QPID" 2>/dev/null || fail "Quellar died with the tray"
start_tray
wait_for "the icon back in the new tray" 15 has_tray_icon

# Still the program's icon: it hides the window and brings it back.
xdotool windowminimize "$MAIN"
wait_for "hidden window" 5 main_hidden
xdotool mousemove --window "$(tray_icon | head -n 1)" 10 10 click --repeat 2 --delay 80 1
wait_for "the window back after a double click" 5 is_viewable "$MAIN"
quit_quellar
echo PASS
