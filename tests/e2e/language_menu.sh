#!/usr/bin/env bash
# The language menu on screen, for a program in a folder whose name has a
# blank: choosing "English.lng" under "Translate" changes the window's texts
# at once and stores the choice, a restart comes up in English, and "Other ..."
# explains, then starts $VISUAL with the language file as one argument.
# VANTORIX_E2E_SHOTS, when set, names a folder that keeps the screenshots.
source "$(dirname "$0")/lib.sh"

# The program, its sound and its language files in "<temp>/mon dossier".
BASE=$PROGRAM_DIR
PROGRAM_DIR="$BASE/mon dossier"
mkdir "$PROGRAM_DIR"
cp "$BASE/Quellar" "$BASE/Shoot.wav" "$PROGRAM_DIR/"
[[ -f $BASE/libKestrine.so ]] && cp "$BASE/libKestrine.so" "$PROGRAM_DIR/"
cp "$VANTORIX_BUILD"/*.lng "$PROGRAM_DIR/" || fail "no language files beside the program"
trap 'cleanup; rm -rf "$BASE"' EXIT

# The editor records each of its arguments on a line of its own.
export VISUAL=$BASE/editor.sh
ARGV=$BASE/editor-argv
printf '#!/bin/sh\nfor a; do printf "%%s\\n" "$a"; done > "%s.tmp"\nmv "%s.tmp" "%s"\n' \
  "$ARGV" "$ARGV" "$ARGV" >"$VISUAL"
chmod +x "$VISUAL"
SETTINGS=$HOME/.config/Vantorix/Vantorix.ini

shot() { import -window "$MAIN" "$1" 2>/dev/null; }
keep_shot() { [[ -n ${VANTORIX_E2E_SHOTS:-} ]] && cp "$1" "$VANTORIX_E2E_SHOTS/"; }
# The captions of the labels at the top left: nothing there blinks or moves.
labels() { import -window "$MAIN" -crop 100x100+8+5 +repage rgb:- 2>/dev/null | md5sum; }
labels_are() { [[ $(labels) == "$1" ]]; }
labels_differ_from() { [[ $(labels) != "$1" ]]; }

# A pop-up menu is an override-redirect window of the program.
menu_window() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QPID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && echo "$w"
  done | head -n 1
}
menu_open() { [[ -n $(menu_window) ]]; }
menu_closed() { [[ -z $(menu_window) ]]; }
corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
# A message box: another window of the program titled like the main one.
message_box() { xdotool search --all --onlyvisible --pid "$QPID" --name '^Vantorix$' | grep -vx "$MAIN" | head -n 1; }
message_shown() { [[ -n $(message_box) ]]; }

open_language_menu() {
  click_twips "$MAIN" $((2400 + 660)) $((1680 + 187))
  wait_for "language menu" 5 menu_open
}

start_quellar
FRENCH=$(labels)
shot "$BASE/Francais.png" && keep_shot "$BASE/Francais.png"

open_language_menu
read -r mx my < <(corner "$(menu_window)")
read -r wx wy < <(corner "$MAIN")
# At the button's lower left corner: 2400 and 1680 + 375 twips.
((mx == wx + 160 && my == wy + 137)) ||
  fail "menu at $mx,$my, not at the button's lower left corner $((wx + 160)),$((wy + 137))"
# Deutsch.lng, then English.lng.
xdotool key Down Down Return
wait_for "menu closed" 5 menu_closed
wait_for "English texts" 5 labels_differ_from "$FRENCH"
ENGLISH=$(labels)
grep -qxF "LNG=$PROGRAM_DIR/English.lng" "$SETTINGS" ||
  fail "the choice is not stored at once: $(grep LNG "$SETTINGS")"
shot "$BASE/English.png" && keep_shot "$BASE/English.png"

# "Other ...": five files, then the separator is skipped.
open_language_menu
xdotool key Down Down Down Down Down Down Return
wait_for "the explanation" 5 message_shown
[[ -e $ARGV ]] && fail "the editor started before the message was closed"
xdotool key Return
wait_for "the editor" 10 test -s "$ARGV"
[[ $(<"$ARGV") == "$PROGRAM_DIR/English.lng" ]] ||
  fail "the editor got $(wc -l <"$ARGV") argument(s): $(cat "$ARGV")"

quit_quellar
start_quellar
wait_for "English texts after the restart" 10 labels_are "$ENGLISH"
quit_quellar
grep -qxF "LNG=$PROGRAM_DIR/English.lng" "$SETTINGS" || fail "the choice did not survive the quit"
echo PASS
