#!/usr/bin/env bash
# A save killed part-way (SIGKILL, the X server gone) leaves the hidden copy
# it was writing beside the file: the next start removes those of writers
# that are gone, beside the lists and the settings, and leaves the files
# themselves and another program's save under way alone. They used to stay
# for good, tens of megabytes each for a long list.
source "$(dirname "$0")/lib.sh"

seed_store
printf '468-60 Pub\r\n' >"$LISTS_DIR/Dadure.kil"
# A process id that is no process any more.
sh -c 'exit 0' &
gone=$!
wait "$gone"
# A process that lives while the test runs (ended with the pop-ups).
sleep 1000 &
alive=$!
POPUP_PIDS+=("$alive")
CONFIG_DIR=${STORE%/*}
stale=("$LISTS_DIR/.Dadure.kil.$gone-1.tmp" "$LISTS_DIR/.VezAr.nml.$gone-3.tmp"
  "$CONFIG_DIR/.Vantorix.ini.$gone-2.tmp")
under_way=$LISTS_DIR/.Dadure.kil.$alive-1.tmp
for file in "${stale[@]}" "$under_way"; do head -c 100000 /dev/zero >"$file"; done

start_quellar
for file in "${stale[@]}"; do [[ -e $file ]] && fail "$file is still there"; done
[[ -e $under_way ]] || fail "the copy of a save under way was removed"
file_is "$LISTS_DIR/Dadure.kil" '468-60 Pub\r\n'
quit_quellar
echo PASS
