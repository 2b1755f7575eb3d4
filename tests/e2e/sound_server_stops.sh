#!/usr/bin/env bash
# The sound server ends under the running program: it goes on shooting,
# silently, without a line on standard error for each shot.
source "$(dirname "$0")/lib.sh"

[[ -n ${PULSE_SERVER:-} ]] || fail "run me with scripts/with-desktop --sound"
printf '468-60 Pub\r\n' >"${LISTS_DIR:-$PROGRAM_DIR}/Dadure.kil"
server_gone() { ! pactl info >/dev/null 2>&1; }

start_quellar
shoot_known Avant
pactl exit || fail "the sound server did not take the request to end"
wait_for "the sound server gone" 10 server_gone
before=$(wc -l <"$PROGRAM_DIR/err.log")
for i in 1 2 3 4 5 6; do shoot_known "Apres$i"; done
kill -0 "$QPID" 2>/dev/null || fail "Quellar died once the sound server had gone"
after=$(wc -l <"$PROGRAM_DIR/err.log")
((after - before <= 2)) || fail "$((after - before)) lines on standard error for six silent shots"
quit_quellar
echo PASS
