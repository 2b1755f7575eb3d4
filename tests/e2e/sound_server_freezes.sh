#!/usr/bin/env bash
# The sound server stops answering under the running program (a frozen
# server, not a gone one): the shots go on, and the program still ends at
# once when asked, everything saved, though its sound is stuck in the audio
# library for good.
source "$(dirname "$0")/lib.sh"

[[ -n ${WITH_DESKTOP_PULSE_PID:-} ]] || fail "run me with scripts/with-desktop --sound"
INI=$HOME/.config/Vantorix/Vantorix.ini
printf '468-60 Pub\r\n' >"$LISTS_DIR/Dadure.kil"
# with-desktop ends the server with SIGTERM, which a stopped process only
# takes once it runs again.
trap 'kill -CONT "$WITH_DESKTOP_PULSE_PID" 2>/dev/null; cleanup' EXIT

start_quellar
shoot_known Avant
kill -STOP "$WITH_DESKTOP_PULSE_PID"
shoot_known Gelee
shoot_known Encore
hits_on_disk() { grep -q '^HITS=3$' "$INI"; }
wait_for "three hits on disk" 5 hits_on_disk
quit_quellar
grep -q 'the sound system does not answer' "$PROGRAM_DIR/err.log" ||
  fail "the program ended without its sound and did not say so"
grep -q '^HITS=3$' "$INI" || fail "the hit count is gone from $INI"
file_is "$LISTS_DIR/Dadure.kil" '468-60 Pub\r\n'
echo PASS
