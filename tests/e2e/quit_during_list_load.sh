#!/usr/bin/env bash
# A stop request while a very long list is being shown ends the program
# without waiting for the rest of the list, and leaves the list and the
# settings as they were. The program used to answer only once every line was
# shown, tens of seconds later. A list far too long to keep is read only up
# to a bound, and a stop request during the reading ends it at once.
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

# The bytes counted are all the program read, its libraries' included: the
# signal may still find the list being read, which ends as soon.
grep -Eq "loading the kill list stopped (after [0-9]* of its $LINES lines|while it was read)" \
  "$PROGRAM_DIR/err.log" || fail "the loading was not cut short"
cmp -s "$PROGRAM_DIR/Dadure.kil.before" "$LISTS_DIR/Dadure.kil" || fail "the list was changed"
cmp -s "$PROGRAM_DIR/store.before" "$STORE" || fail "the settings were changed: $(cat "$STORE")"

# A kill list of 3 GB (holes: no line end anywhere). It used to be read up to
# 512 MiB before a stop request was looked at, 39 to 44 s on this build, and
# held 560 to 670 MB.
readonly HUGE_BYTES=$((3 << 30))
rm -f "$LISTS_DIR/Dadure.kil"
truncate -s "$HUGE_BYTES" "$LISTS_DIR/Dadure.kil"
reading() {
  local read
  read=$(awk '/^rchar:/ {print $2}' "/proc/$QPID/io" 2>/dev/null) && ((read >= 8 << 20))
}
launch_quellar
wait_for "the huge list being read" 60 reading
asked=$(now_ms)
kill -TERM "$QPID"
wait_ended "SIGTERM during the huge list's reading"
took=$(($(now_ms) - asked))
# The shut-down's own 2 s pause included.
((took < 6000 * PATIENCE)) || fail "the program ended ${took} ms after the stop request"
grep -q "loading the kill list stopped while it was read" "$PROGRAM_DIR/err.log" ||
  fail "the reading was not cut short"
[[ $(stat -c %s "$LISTS_DIR/Dadure.kil") == "$HUGE_BYTES" ]] || fail "the huge list was changed"

# Left to load, it is read only up to its bound, and said so.
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$QPID/status"; }
start_quellar
peak=$(peak_kb)
grep -q "the kill list .* could not be read whole" "$PROGRAM_DIR/err.log" ||
  fail "the huge list's partial reading was not said"
quit_quellar
[[ $(stat -c %s "$LISTS_DIR/Dadure.kil") == "$HUGE_BYTES" ]] || fail "the huge list was written over"
echo "peak memory with the huge list: $((peak / 1024)) MB"
((peak < 450 * 1024)) || fail "the program held $((peak / 1024)) MB for the huge list"
echo PASS
