#!/usr/bin/env bash
# One program per user's data: a program runs on this display; a start on
# another display with the same data folder (a VNC or nested session, one
# home folder) says so in a message box and on standard error, exits with
# status 1 and touches no file. Each used to save its own copy of the lists,
# and the last to write won.
source "$(dirname "$0")/lib.sh"
readonly HERE=$(cd "$(dirname "$0")" && pwd)

snapshot() {
  find "$HOME" "$XDG_DATA_HOME" -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha256sum
}
printf '468-60 Pub\r\n' >"$LISTS_DIR/Dadure.kil"
start_quellar
FIRST_DISPLAY=$DISPLAY
BEFORE=$(snapshot)

# The other display: a throwaway X server of its own, the same data folder
# (XDG_DATA_HOME is passed on).
export OTHER_LOG=$PROGRAM_DIR/other
"$HERE/../../scripts/with-desktop" -- bash -c '
  "$0" >"$OTHER_LOG.out" 2>"$OTHER_LOG.err" &
  pid=$!
  deadline=$((SECONDS + 30))
  box=
  until box=$(xdotool search --all --onlyvisible --pid "$pid" --name "^Vantorix\$" 2>/dev/null | head -n 1) && [[ -n $box ]]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "ended before any box: $?" >&2; exit 3; }
    ((SECONDS < deadline)) || { kill -KILL "$pid"; echo "no message box" >&2; exit 4; }
    sleep 0.1
  done
  echo "$DISPLAY" >"$OTHER_LOG.display"
  xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key --window "$box" Return
  deadline=$((SECONDS + 20))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || { kill -KILL "$pid"; echo "still running after its box" >&2; exit 5; }
    sleep 0.1
  done
  wait "$pid"
' "$PROGRAM_DIR/Quellar"
status=$?
((status == 1)) || fail "the start on the other display ended with $status: $(cat "$OTHER_LOG.err" 2>/dev/null)"
[[ $(<"$OTHER_LOG.display") != "$FIRST_DISPLAY" ]] || fail "the other start ran on the same display"
grep -q "already runs for this user on display $FIRST_DISPLAY (process $QPID)" "$OTHER_LOG.err" ||
  fail "the other start did not say where the program runs: $(cat "$OTHER_LOG.err")"
[[ $(snapshot) == "$BEFORE" ]] || fail "the start on the other display changed files"
kill -0 "$QPID" || fail "the first program has gone"

# The first program goes on and saves its lists as ever.
quit_quellar
file_is "$LISTS_DIR/Dadure.kil" '468-60 Pub\r\n'
echo PASS
