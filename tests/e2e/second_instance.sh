#!/usr/bin/env bash
# One program per user and display: a second start brings the running one's
# window back to the front, says so, and exits at once with status 0,
# touching no file; when the running one does not answer (frozen), the start
# says so within a few seconds and exits with status 1; a program that was
# killed leaves nothing that stops the next start.
source "$(dirname "$0")/lib.sh"

# Every file the program could write, with its bytes.
snapshot() {
  find "$HOME" "$LISTS_DIR" -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha256sum
}
active_window() { xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'; }
main_is_active() { (($(active_window) == MAIN)); }
main_hidden() { ! is_viewable "$MAIN"; }

start_quellar
FIRST=$QPID
xdotool windowminimize "$MAIN"
wait_for "main window hidden to the tray" 5 main_hidden
BEFORE=$(snapshot)

timeout 10 "$PROGRAM_DIR/Quellar" >"$PROGRAM_DIR/second.out" 2>"$PROGRAM_DIR/second.err"
status=$?
((status == 0)) || fail "the second start exited with status $status: $(cat "$PROGRAM_DIR/second.err")"
wait_for "the first program's window back" 5 is_viewable "$MAIN"
wait_for "the first program's window active" 5 main_is_active
kill -0 "$FIRST" || fail "the first program has gone"
[[ $(snapshot) == "$BEFORE" ]] || fail "the second start changed files"
[[ -z $(xdotool search --all --name '^Vantorix$' 2>/dev/null | grep -vx "$MAIN") ]] ||
  fail "a second main window appeared"
# It used to say nothing at all.
grep -q 'already runs on this display: it was asked to come to the front' \
  "$PROGRAM_DIR/second.err" || fail "the second start did not say it handed over"

# A frozen first program cannot answer: the start does not pretend it did.
kill -STOP "$FIRST"
trap 'kill -CONT "$FIRST" 2>/dev/null; cleanup' EXIT
asked=$(now_ms)
timeout 20 "$PROGRAM_DIR/Quellar" >"$PROGRAM_DIR/third.out" 2>"$PROGRAM_DIR/third.err"
status=$?
took=$(($(now_ms) - asked))
kill -CONT "$FIRST"
((status == 1)) || fail "the start beside a frozen program exited with $status: $(cat "$PROGRAM_DIR/third.err")"
((took < 12000)) || fail "the start beside a frozen program took ${took} ms"
grep -q 'already runs on this display, but it did not answer within' "$PROGRAM_DIR/third.err" ||
  fail "the start beside a frozen program did not say why it ended: $(cat "$PROGRAM_DIR/third.err")"
[[ $(snapshot) == "$BEFORE" ]] || fail "the start beside a frozen program changed files"

# Killed, the first program owns nothing any more: the next start runs.
kill -KILL "$FIRST"
wait "$FIRST" 2>/dev/null
QPID=
start_quellar
quit_quellar
echo PASS
