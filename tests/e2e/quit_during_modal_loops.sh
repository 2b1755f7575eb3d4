#!/usr/bin/env bash
# The session's end (SIGTERM) while the program waits in a loop of its own (a
# pop-up menu, the file dialog, a message box): it saves and ends, every time,
# instead of hanging until the person closes what is open, and starts nothing
# that was to follow the closed step.
source "$(dirname "$0")/lib.sh"

cp "$VANTORIX_BUILD"/*.lng "$PROGRAM_DIR/" || fail "no language files beside the program"
LANGUAGES=$(find "$PROGRAM_DIR" -maxdepth 1 -name '*.lng' | wc -l)
LISTS=${LISTS_DIR:-$PROGRAM_DIR}

file_dialog_shown() { xdotool search --all --onlyvisible --pid "$QPID" --name '^Ouvrir$' >/dev/null; }
message_shown() {
  xdotool search --all --onlyvisible --pid "$QPID" --name '^Vantorix$' | grep -vqx "$MAIN"
}
# The lower zone is open once the window reaches below the lists' top.
lists_shown() { (($(xwininfo -id "$MAIN" | awk '/Height:/ {print $2}') > 4590 / 15)); }
# Each run starts from a kill list the shut-down must write again.
start_with_list() {
  printf '468-60 Pub\r\n' >"$LISTS/Dadure.kil"
  start_quellar
}
list_menu() {
  click_twips "$MAIN" 4590 1867 # the lists lie in the lower zone
  wait_for "the lists" 5 lists_shown
  click_twips "$MAIN" 1500 3500 3
  wait_for "the list's pop-up menu" 5 menu_open
}
# The list file is taken away while the program waits: only the save at the
# end can bring it back.
quit_and_check() {
  local what=$1
  rm "$LISTS/Dadure.kil"
  quit_quellar
  file_is "$LISTS/Dadure.kil" '468-60 Pub\r\n'
  echo "ended during $what"
}

start_with_list
list_menu
quit_and_check "the list's pop-up menu"

start_with_list
list_menu
xdotool key Down Down Down Return # Supprimer, Effacer tout, (separator), Ouvrir une liste
wait_for "the file dialog" 10 file_dialog_shown
quit_and_check "the file dialog"

# "Other ..." opens an editor once its message box is closed, but not when
# the end of the session closed it.
printf '#!/bin/sh\ntouch "%s/editor-started"\n' "$PROGRAM_DIR" >"$PROGRAM_DIR/editor"
chmod +x "$PROGRAM_DIR/editor"
export VISUAL=$PROGRAM_DIR/editor
no_editor() { [[ ! -e $PROGRAM_DIR/editor-started ]]; }
start_with_list
click_twips "$MAIN" $((2400 + 660)) $((1680 + 187))
wait_for "the language menu" 5 menu_open
for ((i = 0; i <= LANGUAGES; i++)); do xdotool key Down; done # the files, then "Other ..."
xdotool key Return
wait_for "the message box" 5 message_shown
quit_and_check "a message box"
holds_for 1 no_editor || fail "the end of the session started the editor"
echo PASS
