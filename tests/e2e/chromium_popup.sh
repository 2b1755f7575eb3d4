#!/usr/bin/env bash
# A real browser out of the box: with Chromium as the desktop's default web
# browser and no setting of the program touched, a pop-up Chromium opens is
# marked and shot; its own window, resized into the band, is never marked.
# Skipped (77) where Chromium is not installed.
source "$(dirname "$0")/lib.sh"

command -v chromium >/dev/null || { echo "SKIP: chromium is not installed"; exit 77; }
printf '[Default Applications]\nx-scheme-handler/http=chromium.desktop\n' \
  >"${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list"

PAGES=$PROGRAM_DIR/pages
mkdir -p "$PAGES"
printf '<html><head><title>Offre</title></head><body>Offre</body></html>\n' >"$PAGES/popup.html"
printf '%s\n' '<html><head><title>Accueil</title></head><body>Accueil<script>' \
  "window.open('popup.html', 'offre', 'width=300,height=200,left=60,top=60');" \
  '</script></body></html>' >"$PAGES/index.html"

start_quellar
chromium --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --disable-popup-blocking --no-default-browser-check \
  --user-data-dir="$PROGRAM_DIR/chromium" \
  "file://$PAGES/index.html" >"$PROGRAM_DIR/chromium.log" 2>&1 &
POPUP_PIDS+=($!)

popup_window() { xdotool search --all --onlyvisible --name '^Offre - Chromium$' 2>/dev/null | head -n 1; }
has_popup() { [[ -n $(popup_window) ]]; }
no_popup() { [[ -z $(popup_window) ]]; }
opener_window() { xdotool search --all --name '^Accueil - Chromium$' 2>/dev/null | head -n 1; }
has_opener() { [[ -n $(opener_window) ]]; }
wait_for "Chromium's pop-up" 60 has_popup
wait_for "Chromium's own window" 10 has_opener
OPENER=$(opener_window)
# The user's own window at a size inside the band: Chromium says it is no pop-up.
xdotool windowsize "$OPENER" 600 380
opener_in_band() { xwininfo -id "$OPENER" 2>/dev/null | grep -q 'Width: 600'; }
wait_for "Chromium's own window at 600 x 380" 10 opener_in_band
wait_for "marker on Chromium's pop-up" 10 has_marker
wait_for "Chromium's pop-up shot" 15 no_popup
opener_alive_unmarked() { xwininfo -id "$OPENER" >/dev/null 2>&1 && no_marker; }
holds_for 3 opener_alive_unmarked || fail "the browser's own window was marked or shot"
quit_quellar
grep -qE '^[0-9]+-[0-9]+ Offre'$'\r''$' "$LISTS_DIR/Dadure.kil" ||
  fail "the pop-up's size was not learned: $(od -c "$LISTS_DIR/Dadure.kil" | head -n 3)"
grep -q Accueil "$LISTS_DIR/Dadure.kil" && fail "the browser's own window was learned"
[[ -z $(grep -i chromium "$HOME/.config/Vantorix/Vantorix.ini") ]] || fail "the browser text was stored"
echo PASS
