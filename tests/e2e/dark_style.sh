#!/usr/bin/env bash
# The windows in a dark style, at the toolkit's scale of QT_SCALE_FACTOR: the
# main window is dark, its list texts as bright as any text (a window without
# the focus must not look disabled), and the expanded window stays on the
# screen. The screenshots are kept for the README.
source "$(dirname "$0")/lib.sh"

S=${QT_SCALE_FACTOR:-1}
seed_store
printf '300-200 Offre\r\n468-60 Bannière\r\n' >"$LISTS_DIR/Dadure.kil"
printf 'Amie\r\nBanque\r\n' >"$LISTS_DIR/VezAr.nml"
start_quellar
open_popup "$PROGRAM_DIR/promo.log" --title "Promo$BROWSER" --size 310x210 --pos 700,120
wait_for "marker" 5 has_marker
# Elsewhere has the focus: the pop-up's own window.
xdotool windowactivate "$(popup_id "$PROGRAM_DIR/promo.log")" 2>/dev/null
click_twips "$MAIN" $((4590 * S)) $((1867 * S))
expanded() { [[ $(xwininfo -id "$MAIN") =~ Height:\ +([0-9]+) ]] && ((BASH_REMATCH[1] > 300 * S)); }
wait_for "the window expanded" 5 expanded

# intensity WINDOW CROP FX: an fx statistic of a part of a window, 0 to 1.
intensity() {
  import -window "$1" -crop "$2" +repage -colorspace gray -format "%[fx:$3]" info: 2>/dev/null
}
below() { awk -v v="$1" -v limit="$2" 'BEGIN {exit !(v < limit)}'; }
# The kill list's box: 2 pixels in from its design corner (150, 165) twips/15.
box="$((100 * S))x$((30 * S))+$((12 * S))+$((170 * S))"
background=$(intensity "$MAIN" "$((20 * S))x$((8 * S))+$((300 * S))+$((2 * S))" mean)
below "$background" 0.35 || fail "the window is not dark: $background"
brightest=$(intensity "$MAIN" "$box" maxima)
below 0.8 "$brightest" || fail "the list's texts look disabled: brightest $brightest"

read -r top height < <(xwininfo -id "$MAIN" |
  awk '/Absolute upper-left Y/ {y=$4} /Height:/ {h=$2} END {print y, h}')
screen=$(xwininfo -root | awk '/Height:/ {print $2}')
((top + height <= screen)) || fail "the expanded window runs off the screen: $top + $height > $screen"

keep_screen "dark_main_scale$S" "$MAIN"
keep_screen "dark_marker_scale$S" root 400x300+660+90
quit_quellar
echo PASS
