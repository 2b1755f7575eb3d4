#!/usr/bin/env bash
# A stop request while a very long list is being shown ends the program
# without waiting for the rest of the list, and leaves the list and the
# settings as they were. The program used to answer only once every line was
# shown, tens of seconds later.
source "$(dirname "$0")/lib.sh"

seed_store
readonly LINES=1000000
seq 1 "$LINES" | awk '{printf "300-%d Offre\r\n", $1}' >"$LISTS_DIR/Dadure.kil"
cp "$LISTS_DIR/Dadure.kil" "$PROGRAM_DIR/Dadure.kil.before"
cp "$STORE" "$PROGRAM_DIR/store.before"
list_bytes=$(stat -c %s "$LISTS_DIR/Dadure.kil")

# The list is read whole before its first line is shown: once the program has
# read that many bytes, it is showing them.
list_read() {
  local read
  read=$(awk '/^rchar:/ {print $2}' "/proc/$QPID/io" 2>/dev/null) && ((read >= list_bytes))
}
launch_quellar
wait_for "the list read" 60 list_read
kill -TERM "$QPID"
wait_ended "SIGTERM during the list's loading"

grep -q "loading the kill list stopped after [0-9]* of its $LINES lines" "$PROGRAM_DIR/err.log" ||
  fail "the loading was not cut short"
cmp -s "$PROGRAM_DIR/Dadure.kil.before" "$LISTS_DIR/Dadure.kil" || fail "the list was changed"
cmp -s "$PROGRAM_DIR/store.before" "$STORE" || fail "the settings were changed: $(cat "$STORE")"
echo PASS
