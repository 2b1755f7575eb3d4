#!/usr/bin/env bash
# What the program learns reaches the disk soon after, not only at a clean
# shut-down: the X server goes away under the running program (which then
# ends without its shut-down) and the learned size and the hit count are on
# disk, whole.
source "$(dirname "$0")/lib.sh"

[[ -n ${WITH_DESKTOP_XVFB_PID:-} ]] || fail "run me with scripts/with-desktop"
INI=$HOME/.config/Vantorix/Vantorix.ini

start_quellar
open_popup "$PROGRAM_DIR/offre.log" --title "Offre$BROWSER" --size 300x200 --pos 100,100
wait_for "marker" 5 has_marker
xdotool mousemove --window "$(markers | head -n 1)" 10 50 click 1
wait_for "close request" 3 close_requested "$PROGRAM_DIR/offre.log"

learned_on_disk() {
  cmp -s <(printf '300-200 Offre\r\n') "$LISTS_DIR/Dadure.kil" && grep -q '^HITS=1$' "$INI"
}
wait_for "the learned size and the hit on disk" 5 learned_on_disk

kill -KILL "$WITH_DESKTOP_XVFB_PID"
deadline=$(($(now_ms) + 20000))
while kill -0 "$QPID" 2>/dev/null; do
  (($(now_ms) < deadline)) || fail "Quellar still running 20s after its X server went away"
  sleep 0.05
done
wait "$QPID"
QPID=
file_is "$LISTS_DIR/Dadure.kil" '300-200 Offre\r\n'
grep -q '^HITS=1$' "$INI" || fail "the hit count is gone from $INI"
ls -A "$LISTS_DIR" "$HOME/.config/Vantorix" | grep -q '\.tmp' && fail "a temporary file was left"
echo PASS
