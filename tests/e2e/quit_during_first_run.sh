#!/usr/bin/env bash
# A stop request while the first run's About window plays its introduction
# ends the program at once, as "Quittter" from the tray would: the half-done
# start is not saved, and the first run is due again at the next start. It
# used to leave the program running, the About window on screen.
source "$(dirname "$0")/lib.sh"

start_quellar_first_run
kill -TERM "$QPID"
wait_ended "SIGTERM during the introduction"
[[ -z $(about_window) ]] || fail "the About window is left"
grep -q '^INIT=1' "$STORE" 2>/dev/null && fail "the first run was marked done"
echo PASS
