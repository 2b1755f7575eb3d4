#!/usr/bin/env bash
# A window of a learned size is closed at the first tick, without a marker;
# "toutes" closes every browser window one per second; with monitoring off
# nothing is closed.
source "$(dirname "$0")/lib.sh"

printf '468-60 Bannière\r\n' >"$LISTS_DIR/Dadure.kil"
start_quellar
open_popup "$PROGRAM_DIR/known.log" --title "Pub$BROWSER" --size 468x60 --pos 50,50
wait_for "close request for a learned size" 3 close_requested "$PROGRAM_DIR/known.log"
holds_for 1 no_marker || fail "a window of a learned size got a marker"

# Monitoring off: the check box "Surveillance Active".
click_twips "$MAIN" 300 1867
open_popup "$PROGRAM_DIR/off.log" --title "Pub2$BROWSER" --size 468x60 --pos 50,300
holds_for 3 not_close_requested "$PROGRAM_DIR/off.log" || fail "shot with monitoring off"
no_marker || fail "marked with monitoring off"
click_twips "$MAIN" 300 1867
wait_for "close request once monitoring is back on" 3 close_requested "$PROGRAM_DIR/off.log"

# "toutes" lies in the lower zone: expand the window first ("Détails =>").
click_twips "$MAIN" 4590 1867
click_twips "$MAIN" 2490 2467
open_popup "$PROGRAM_DIR/a.log" --title "A$BROWSER" --size 900x700 --pos 10,10
open_popup "$PROGRAM_DIR/b.log" --title "B$BROWSER" --size 800x600 --pos 20,20
wait_for "both browser windows shot" 5 bash -c "grep -q close-requested '$PROGRAM_DIR/a.log' && grep -q close-requested '$PROGRAM_DIR/b.log'"
no_marker || fail "a marker under \"toutes\""

quit_quellar
grep -q '^WORK=1$' "$HOME/.config/Vantorix/Vantorix.ini" || fail "monitoring switch not saved"
echo PASS
