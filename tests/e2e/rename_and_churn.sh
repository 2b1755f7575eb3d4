#!/usr/bin/env bash
# A pop-up that opens under another title and is renamed to a browser title a
# moment later is marked at the next tick; hundreds of windows opening and
# closing while the program surveys neither crash it nor fill its output.
source "$(dirname "$0")/lib.sh"

start_quellar
open_popup "$PROGRAM_DIR/late.log" --title "about:blank" --size 300x200 --pos 60,60 \
  --rename-after 1500 --rename-to "Offre$BROWSER"
holds_for 1 no_marker || fail "marked before its rename"
wait_for "renamed" 5 grep -q '^renamed' "$PROGRAM_DIR/late.log"
wait_for "marker after the rename" 3 has_marker

"$FAKE_POPUP" --churn 400 --title "Churn$BROWSER" --size 310x210 >"$PROGRAM_DIR/churn.log" 2>&1 &
POPUP_PIDS+=($!)
wait_for "churn done" 60 grep -q '^churned' "$PROGRAM_DIR/churn.log"
kill -0 "$QPID" 2>/dev/null || fail "Quellar died during the churn"
quit_quellar
if [[ -s $PROGRAM_DIR/err.log ]]; then
  lines=$(wc -l <"$PROGRAM_DIR/err.log")
  ((lines <= 5)) || fail "$lines lines on standard error during the churn"
fi
echo PASS
