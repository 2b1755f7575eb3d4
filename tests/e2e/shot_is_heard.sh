#!/usr/bin/env bash
# A shot is heard: the null sink's monitor, recorded while a window is shot,
# is not silent; with the silencer on, it is.
source "$(dirname "$0")/lib.sh"

[[ -n ${PULSE_SERVER:-} ]] || fail "run me with scripts/with-desktop --sound"
rms() { sox -t raw -r 44100 -e signed -b 16 -c 2 "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }

# Record from the moment a window is shot until a second later.
record_shot() {
  local capture=$1 name=$2
  parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 >"$capture" &
  local recorder=$!
  sleep 0.3
  open_popup "$PROGRAM_DIR/$name.log" --title "$name$BROWSER" --size 468x60 --pos 50,50
  wait_for "close request" 3 close_requested "$PROGRAM_DIR/$name.log"
  sleep 1
  kill "$recorder"
  wait "$recorder" 2>/dev/null
}

printf '468-60 Pub\r\n' >"$PROGRAM_DIR/Dadure.kil"
start_quellar
sleep 1.5  # the start-up shot has died away
record_shot "$PROGRAM_DIR/loud.raw" Bruyante
loud=$(rms "$PROGRAM_DIR/loud.raw")
awk -v v="$loud" 'BEGIN {exit !(v > 0.001)}' || fail "the shot was not heard (RMS $loud)"

# The silencer lies in the lower zone: expand the window first.
click_twips "$MAIN" 4590 1867
click_twips "$MAIN" 300 4837
record_shot "$PROGRAM_DIR/quiet.raw" Silencieuse
quiet=$(rms "$PROGRAM_DIR/quiet.raw")
awk -v v="$quiet" 'BEGIN {exit !(v == 0)}' || fail "the silenced shot was heard (RMS $quiet)"
quit_quellar
echo "PASS (RMS $loud, then $quiet)"
