#!/usr/bin/env bash
# The demo scripts/run shows on a machine without a display: on this
# machine's browsers or not, it shows the main window, marks the pop-ups of
# the size band, shoots them and learns their size, shoots a pop-up of that
# size at once, and leaves its four screenshots. It used to show the first
# run's introduction alone, mark nothing and end on an error.
set -uo pipefail
: "${VANTORIX_BUILD:?VANTORIX_BUILD must name the build folder}"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-demo-test.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# This machine's default browser, whatever it is, names the pop-ups
# otherwise; the demo must not depend on it.
mkdir -p "$HOME/.config"
printf '[Default Applications]\nx-scheme-handler/http=chromium.desktop\n' >"$HOME/.config/mimeapps.list"

VANTORIX_DEMO_SHOTS=$WORK/shots timeout 150 "$ROOT/scripts/demo" >"$WORK/out" 2>"$WORK/err"
status=$?
((status == 0)) || fail "the demo ended with status $status: $(cat "$WORK/out" "$WORK/err")"
grep -q '^demo: FAILED' "$WORK/err" && fail "$(cat "$WORK/err")"
for name in 01-main-window 02-markers-counting-down 03-pop-ups-shot-lists-shown 04-learned-size-shot; do
  [[ -s $WORK/shots/$name.png ]] || fail "no screenshot $name"
done
grep -qx '    300-200 Offre' "$WORK/out" || fail "the size was not learned: $(cat "$WORK/out")"
grep -qx '    250-150 Promo' "$WORK/out" || fail "the second size was not learned: $(cat "$WORK/out")"
[[ -z $(find "$HOME" -path '*/Vantorix/*' -type f) ]] || fail "the demo wrote in the home folder"
echo PASS
