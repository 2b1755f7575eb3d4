#!/usr/bin/env bash
# A shot is heard: the null sink's monitor, recorded while a window is shot,
# is not silent; with the silencer on, it is.
source "$(dirname "$0")/lib.sh"

[[ -n ${PULSE_SERVER:-} ]] || fail "run me with scripts/with-desktop --sound"
readonly BYTES_PER_SECOND=$((44100 * 2 * 2))
CAPTURE=$PROGRAM_DIR/capture.raw

# RMS amplitude of the capture's bytes from offset on, or of its last count.
rms_from() { tail -c +$(($1 + 1)) "$CAPTURE" | rms; }
rms_of_last() { tail -c "$1" "$CAPTURE" | rms; }
rms() { sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
captured() { stat -c %s "$CAPTURE"; }
captured_at_least() { (($(captured) >= $1)); }
# The last 0.3 s of the capture are silent: whatever played before has ended.
quiet_now() {
  captured_at_least $((BYTES_PER_SECOND * 3 / 10)) &&
    awk -v v="$(rms_of_last $((BYTES_PER_SECOND * 3 / 10)))" 'BEGIN {exit !(v == 0)}'
}

# Shoots a window and sets SHOT_RMS to the RMS of the sound around the close
# request: from half a second before it (the sound starts as the window is
# shot, and the recording lags behind) to two seconds after. Counted from the
# shot, not from the window's opening: on a loaded machine the window may take
# longer than two seconds to map and be judged.
shoot() {
  local name=$1
  wait_for "silence before the shot" 10 quiet_now
  open_popup "$PROGRAM_DIR/$name.log" --title "$name$BROWSER" --size 468x60 --pos 50,50
  wait_for "close request" 3 close_requested "$PROGRAM_DIR/$name.log"
  local from=$(($(captured) - BYTES_PER_SECOND / 2))
  ((from < 0)) && from=0
  # Whole frames: an offset inside a frame would read noise.
  from=$((from / 4 * 4))
  wait_for "two seconds of sound after the shot" 10 captured_at_least $((from + 5 * BYTES_PER_SECOND / 2))
  SHOT_RMS=$(rms_from "$from")
}

# One recording for the whole run, from before the program starts.
parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$CAPTURE" &
POPUP_PIDS+=($!)
wait_for "recording" 10 captured_at_least 4

printf '468-60 Pub\r\n' >"$LISTS_DIR/Dadure.kil"
start_quellar
shoot Bruyante
loud=$SHOT_RMS
awk -v v="$loud" 'BEGIN {exit !(v > 0.001)}' || fail "the shot was not heard (RMS $loud)"

# The silencer lies in the lower zone: expand the window first.
click_twips "$MAIN" 4590 1867
click_twips "$MAIN" 300 4837
shoot Silencieuse
quiet=$SHOT_RMS
awk -v v="$quiet" 'BEGIN {exit !(v == 0)}' || fail "the silenced shot was heard (RMS $quiet)"
quit_quellar
echo "PASS (RMS $loud, then $quiet)"
