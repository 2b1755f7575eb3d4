#!/usr/bin/env bash
# A left click on the marker shoots at once; a right click spares the window,
# which stays open, and its title goes to the spare list file.
source "$(dirname "$0")/lib.sh"

start_quellar
open_popup "$PROGRAM_DIR/left.log" --title "Gauche$BROWSER" --size 300x200 --pos 100,100
wait_for "marker" 5 has_marker
xdotool mousemove --window "$(markers | head -n 1)" 10 50 click 1
wait_for "close request after the left click" 2 close_requested "$PROGRAM_DIR/left.log"
wait_for "marker gone" 3 no_marker

open_popup "$PROGRAM_DIR/right.log" --title "Droite$BROWSER" --size 320x210 --pos 400,300
wait_for "marker" 5 has_marker
xdotool mousemove --window "$(markers | head -n 1)" 10 50 click 3
wait_for "marker gone" 3 no_marker
holds_for 7 not_close_requested "$PROGRAM_DIR/right.log" || fail "the spared window was shot"
holds_for 1 no_marker || fail "the spared window was marked again"

quit_quellar
file_is "$LISTS_DIR/Dadure.kil" '300-200 Gauche\r\n'
file_is "$LISTS_DIR/VezAr.nml" 'Droite\r\n'
echo PASS
