#!/usr/bin/env bash
# The first run on an empty store: the About window comes before the main
# window, plays its introduction with eight shots heard on the sound card,
# and shows its close glyph only afterwards; the animation freezes under the
# left button and steps one band a right press; a click on the glyph closes
# the window, and only then does the main window come and INIT become 1.
# Dragging the background moves the window by the pointer's displacement.
# Closing the main window by the window manager then shuts down as quitting.
source "$(dirname "$0")/lib.sh"

[[ -n ${PULSE_SERVER:-} ]] || fail "run me with scripts/with-desktop --sound"
CAPTURE=$PROGRAM_DIR/capture.raw
captured() { stat -c %s "$CAPTURE"; }
captured_at_least() { (($(captured) >= $1)); }

# Shots in the recording: a block of 5 ms near full strength after quieter
# ones; a shot's own ringing within the next 100 ms is no new shot (the
# introduction's shots are 200 ms apart at the closest).
shots_heard() {
  python3 - "$CAPTURE" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
data = data[:len(data) // 4 * 4]
left = struct.unpack('<%dh' % (len(data) // 2), data)[::2]
block = 220
peaks = [max((abs(v) for v in left[i:i + block]), default=0) for i in range(0, len(left), block)]
onsets, quiet_until = 0, -1
for i, peak in enumerate(peaks):
    if i < quiet_until:
        continue
    if peak > 16000 and peak > 2 * max(peaks[max(0, i - 4):i], default=0):
        onsets += 1
        quiet_until = i + 20
print(onsets)
PY
}
shots_are() { [[ $(shots_heard) == "$1" ]]; }

# The About window's parts, looked at on screen.
glyph_darkness() {
  import -window "$ABOUT" -crop 11x11+372+5 +repage -colorspace gray \
    -format '%[fx:minima.intensity]' info: 2>/dev/null
}
glyph_shown() { awk -v v="$(glyph_darkness)" 'BEGIN {exit !(v < 0.2)}'; }
glyph_hidden() { awk -v v="$(glyph_darkness)" 'BEGIN {exit !(v > 0.5)}'; }

# The band in view: the one of the generated strip that matches the frame.
STRIP=$VANTORIX_BUILD/Animation.png
frame_band() {
  local frame=$PROGRAM_DIR/frame.png best=-1 least= k ae
  import -window "$ABOUT" -crop 160x85+10+30 +repage "$frame" 2>/dev/null || return 1
  for k in $(seq 0 14); do
    ae=$(convert "$STRIP" -crop 160x85+0+$((k * 85)) +repage png:- |
      compare -metric AE "$frame" - null: 2>&1)
    ae=${ae%% *}
    if [[ -z $least ]] || ((ae < least)); then least=$ae best=$k; fi
  done
  ((least < 400)) && echo "$best"
}
# A screenshot taken while the band changes holds two halves: look again.
band_shown() { frame_band || frame_band || frame_band; }
band_is() { [[ $(band_shown) == "$1" ]]; }
band_is_not() { local b; b=$(band_shown) && [[ $b != "$1" ]]; }

parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$CAPTURE" &
POPUP_PIDS+=($!)
wait_for "recording" 10 captured_at_least 4

start_quellar_first_run
main_window_shown && fail "the main window came before the About window"
# It stays above the main window and comes to the front with it, out of the
# task bar.
[[ $(xprop -id "$ABOUT" WM_TRANSIENT_FOR) == *"$(printf '0x%x' "$(quellar_window)")" ]] ||
  fail "the About window is not kept with the main window: $(xprop -id "$ABOUT" WM_TRANSIENT_FOR)"
[[ $(xprop -id "$ABOUT" _NET_WM_STATE) == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
  fail "the About window shows in the task bar"
has_icon() { [[ $(xprop -id "$1" _NET_WM_ICON) == *'Icon (64 x 64)'* ]]; }
wait_for "the program's icon on the About window" 2 has_icon "$ABOUT"
glyph_hidden || fail "the close glyph shows while the introduction plays"
wait_for "the close glyph after the introduction" 20 glyph_shown
wait_for "eight shots heard" 5 shots_are 8
holds_for 1 shots_are 8 || fail "more than eight shots: $(shots_heard)"
main_window_shown && fail "the main window came before the About window closed"
[[ -e $STORE ]] && grep -q '^INIT=1' "$STORE" && fail "INIT is 1 while the About window is open"

# Freeze under the left button, then step band by band to band 7 and round
# to band 0, one band each right press.
xdotool mousemove --window "$ABOUT" 90 70 mousedown 1
band_shown >/dev/null || fail "no band of the strip in the frame"
# The press may reach the program just after a band was read: a second look.
standing_still() { band=$(band_shown) && holds_for 2 band_is "$band"; }
standing_still || standing_still || fail "the animation moved under the left button"
step_to() {
  while [[ $band != "$1" ]]; do
    local next=$(((band + 1) % 15))
    xdotool click 3
    wait_for "band $next after a right press" 5 band_is "$next"
    band=$next
  done
}
step_to 7
keep_screen about_band7 "$ABOUT"
step_to 0
keep_screen about_band0 "$ABOUT"
xdotool mouseup 1
wait_for "the animation going on after the release" 5 band_is_not 0

# Dragged by the background with the left button: the window follows the
# pointer exactly.
corner() { xwininfo -id "$ABOUT" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
read -r x0 y0 < <(corner)
xdotool mousemove --window "$ABOUT" 300 125 mousedown 1
for step in 1 2 3 4; do xdotool mousemove_relative -- 10 -7; done
xdotool mouseup 1
at_dragged_place() { [[ $(corner) == "$((x0 + 40)) $((y0 - 28))" ]]; }
wait_for "the window 40 right and 28 up (from $x0 $y0, at $(corner))" 5 at_dragged_place

xdotool mousemove --window "$ABOUT" 377 10 click 1
wait_for "the About window closing on the glyph" 10 about_gone
wait_for "main window" 20 main_window_shown
MAIN=$(quellar_window)
wait_for "INIT stored" 10 grep -q '^INIT=1' "$STORE"
wait_for "the start's own shot" 5 shots_are 9

# The window manager's close button ends the program as "Quittter" does:
# the shut-down's shot, and the settings written (LNG only at shut-down).
grep -q '^LNG=' "$STORE" && fail "LNG written before the shut-down"
wmctrl -i -c "$MAIN"
wait_ended "its window was closed"
grep -qxF "LNG=$PROGRAM_DIR/Francais.lng" "$STORE" || fail "no shut-down after the close button"
wait_for "the shut-down's shot" 5 shots_are 10
echo "PASS"
