#!/usr/bin/env bash
# A browser pop-up of 300 x 200 gets a marker over its corner and is closed
# about five seconds later; after quitting, the kill list file holds its size
# and title with CR LF. A window that is no browser window is never touched.
source "$(dirname "$0")/lib.sh"

start_quellar
open_popup "$PROGRAM_DIR/other.log" --title "Bloc-notes" --size 300x200 --pos 500,100
open_popup "$PROGRAM_DIR/offre.log" --title "Offre$BROWSER" --size 300x200 --pos 100,120
started=$(now_ms)
# Under a window manager the focus stays where the user had it: the marker never takes it.
active_before=$(xdotool getactivewindow 2>/dev/null)
wait_for "marker" 5 has_marker
active_is() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
if [[ -n $active_before ]]; then
  holds_for 1 active_is "$active_before" || fail "the marker took the focus"
fi
marker=$(markers | head -n 1)
geometry=$(xwininfo -id "$marker")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
# 4 pixels inside the pop-up's own top left corner.
read -r px py < <(xwininfo -id "$(popup_id "$PROGRAM_DIR/offre.log")" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
((x == px + 4 && y == py + 4)) || fail "marker at $x,$y, pop-up at $px,$py"

wait_for "close request" 10 close_requested "$PROGRAM_DIR/offre.log"
elapsed=$(($(now_ms) - started))
((elapsed >= 4000)) || fail "shot after ${elapsed} ms, before the countdown ran out"
wait_for "marker gone" 3 no_marker
not_close_requested "$PROGRAM_DIR/other.log" || fail "a window that is no browser window was asked to close"

quit_quellar
file_is "$LISTS_DIR/Dadure.kil" '300-200 Offre\r\n'
file_is "$LISTS_DIR/VezAr.nml" ''
grep -q '^HITS=1$' "$HOME/.config/Vantorix/Vantorix.ini" || fail "hits not saved"
echo PASS
