#!/usr/bin/env bash
# A browser pop-up of 300 x 200 gets a marker over its corner and is closed
# about five seconds later; after quitting, the kill list file holds its size
# and title with CR LF. A window that is no browser window is never touched.
source "$(dirname "$0")/lib.sh"

start_quellar
open_popup "$PROGRAM_DIR/other.log" --title "Bloc-notes" --size 300x200 --pos 500,100
open_popup "$PROGRAM_DIR/offre.log" --title "Offre$BROWSER" --size 300x200 --pos 100,120
started=$(now_ms)
# Under a window manager the focus goes to the window opened last, when the
# manager gets to it, and stays there: the marker never takes it.
active_is() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
if [[ -n $(xdotool getactivewindow 2>/dev/null) ]]; then
  offre=$(popup_id "$PROGRAM_DIR/offre.log")
  wait_for "the manager's focus on the pop-up opened last" 5 active_is "$offre"
  wait_for "marker" 5 has_marker
  holds_for 1 active_is "$offre" || fail "the marker took the focus"
else
  wait_for "marker" 5 has_marker
fi
marker=$(markers | head -n 1)
# Out of the task bar and the pager, untitled: read first, while it lives.
state=$(xprop -id "$marker" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
  fail "the marker shows in the task bar or pager: $state"
[[ $(xprop -id "$marker" _NET_WM_NAME WM_NAME) != *Quellar* ]] ||
  fail "the untitled marker is titled: $(xprop -id "$marker" _NET_WM_NAME WM_NAME)"
geometry=$(xwininfo -id "$marker")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
# 4 pixels inside the pop-up's own top left corner, at any scale the toolkit
# draws at (there within half of one of its pixels: one screen pixel at 2).
read -r px py < <(xwininfo -id "$(popup_id "$PROGRAM_DIR/offre.log")" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
slack=$(((${QT_SCALE_FACTOR:-1} + 0) / 2))
dx=$((x - px - 4)) dy=$((y - py - 4))
((${dx#-} <= slack && ${dy#-} <= slack)) || fail "marker at $x,$y, pop-up at $px,$py"
# Every window carries the program's icon (the About window's is checked
# where it lives longer than a marker); Qt hands a new window its icon a
# moment after the window is made.
has_icon() { [[ $(xprop -id "$1" _NET_WM_ICON) == *'Icon (64 x 64)'* ]]; }
wait_for "the program's icon on the main window" 2 has_icon "$(quellar_window)"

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
