#!/usr/bin/env bash
# A person's whole day with the program, on a desktop with a window manager,
# a tray and sound: the first run and its introduction; a pop-up shot by its
# marker; a size learned from the tray menu's window list; a title spared by
# a right click on a marker; monitoring off from the tray menu (nothing is
# shot) and on again from the window; a language chosen; "A propos" opened
# and closed; "Quittter"; and a restart with everything as it was left.
# Screenshots are kept in the build folder.
source "$(dirname "$0")/lib.sh"

[[ -n ${PULSE_SERVER:-} ]] || fail "run me with scripts/with-desktop --wm --tray --sound"
cp "$VANTORIX_BUILD"/*.lng "$PROGRAM_DIR/" || fail "no language files beside the program"

menu_closed() { ! menu_open; }
# The tray menu, driven from its end, which never moves: Annuler, Quittter,
# Surveillance active, then the browser windows, bottom up; "A propos" on top.
opens_on_click() {
  xdotool mousemove --window "$ICON" 10 10 click 3
  local deadline=$(($(now_ms) + 1500))
  until menu_open; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}
tray_menu() {
  # A click that comes while the tray still ends the last menu's grab can
  # be lost; a person clicks again.
  opens_on_click || opens_on_click || opens_on_click || fail "no tray menu"
  xdotool key "$@"
  wait_for "tray menu closed" 5 menu_closed
}
checked() { grep -q "^$1=$2\$" "$STORE"; }
setting_is() { grep -qx "$1=$2" "$STORE"; }

# Morning: the first run, with its introduction.
start_quellar_first_run
close_about
wait_for "main window" 20 main_window_shown
MAIN=$(quellar_window)
wait_for "tray icon" 10 has_tray_icon
ICON=$(tray_icon)

# A pop-up inside the band gets a marker; a left click on it shoots it.
open_popup "$PROGRAM_DIR/offre.log" --title "Offre$BROWSER" --size 300x200 --pos 420,260
wait_for "marker over Offre" 10 has_marker
keep_screen day_marker root 460x360+400+240
xdotool mousemove --window "$(markers | head -n 1)" 10 50 click 1
wait_for "Offre shot by its marker" 3 close_requested "$PROGRAM_DIR/offre.log"
wait_for "marker gone" 3 no_marker

# Too large for the band: no marker, but listed in the tray menu, where
# choosing it shoots it and learns its size.
open_popup "$PROGRAM_DIR/grande.log" --title "Grande$BROWSER" --size 900x700 --pos 100,100
# A small one opened after it gets a marker: a tick has seen both since.
open_popup "$PROGRAM_DIR/amie.log" --title "Amie$BROWSER" --size 320x240 --pos 700,500
wait_for "marker over Amie" 10 has_marker
# Spared by a right click: it stays, and its title is learned.
xdotool mousemove --window "$(markers | head -n 1)" 10 50 click 3
wait_for "marker gone after sparing" 3 no_marker
# The menu lists them topmost first, as the server stacks them: a manager
# may keep a window mapped without the focus under the focused one.
if stacked_under "$(popup_id "$PROGRAM_DIR/grande.log")" "$(popup_id "$PROGRAM_DIR/amie.log")"; then
  tray_menu Up Up Up Up Return  # Grande, the lower of the two listed
else
  tray_menu Up Up Up Up Up Return
fi
wait_for "Grande shot from the tray menu" 3 close_requested "$PROGRAM_DIR/grande.log"
not_close_requested "$PROGRAM_DIR/amie.log" || fail "the spared window was shot"

# Monitoring off from the tray menu: a window of a learned size is left alone.
tray_menu Up Up Up Return  # Surveillance active
open_popup "$PROGRAM_DIR/pub.log" --title "Pub$BROWSER" --size 300x200 --pos 300,300
holds_for 3 not_close_requested "$PROGRAM_DIR/pub.log" || fail "shot while monitoring was off"
# On again from the window's check box: it goes at the next tick.
click_twips "$MAIN" 300 1867
wait_for "Pub shot once monitoring is on" 3 close_requested "$PROGRAM_DIR/pub.log"

# The lists on screen: the window expanded.
click_twips "$MAIN" 4590 1867
wait_for "the window expanded" 5 sh -c "xwininfo -id $MAIN | grep -q 'Height: [3-9][0-9][0-9]'"
keep_screen day_main "$MAIN"

# A language chosen: Deutsch.lng, then English.lng in the menu.
click_twips "$MAIN" $((2400 + 660)) $((1680 + 187))
wait_for "language menu" 5 menu_open
xdotool key Down Down Return
wait_for "English chosen" 5 setting_is LNG "$PROGRAM_DIR/English.lng"

# "A propos" from the tray menu: no introduction now, closed by its glyph.
tray_menu Down Return
wait_for "About window" 10 about_shown
ABOUT=$(about_window)
close_about
is_viewable "$MAIN" || fail "the main window went with the About window"

# Evening: "Quittter" from the tray menu. Choosing a window from the menu
# shoots it without counting a hit: two hits, Offre and Pub.
tray_menu Up Up Return
wait_ended Quittter
file_is "$LISTS_DIR/Dadure.kil" '300-200 Offre\r\n900-700 Grande\r\n'
file_is "$LISTS_DIR/VezAr.nml" 'Amie\r\n'
checked INIT 1 || fail "INIT is not 1"
checked HITS 2 || fail "two hits not kept: $(grep HITS "$STORE")"
checked WORK 1 || fail "monitoring not kept on"

# The next morning: no introduction, the language, the lists and the switch
# as they were left.
start_quellar
about_shown && fail "the About window came again"
wait_for "tray icon" 10 has_tray_icon
open_popup "$PROGRAM_DIR/encore.log" --title "Encore$BROWSER" --size 900x700 --pos 100,100
wait_for "a learned size shot at once" 3 close_requested "$PROGRAM_DIR/encore.log"
not_close_requested "$PROGRAM_DIR/amie.log" || fail "the spared title was shot after the restart"
quit_quellar
checked HITS 3 || fail "the hit count did not go on: $(grep HITS "$STORE")"
setting_is LNG "$PROGRAM_DIR/English.lng" || fail "the language was not kept"
echo PASS
