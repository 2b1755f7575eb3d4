#!/usr/bin/env bash
# The command line and the display: --version and --help work without any
# display, anything else is refused with status 2; without an X display the
# program says so in one line and exits with status 1; on a Wayland session
# it runs through XWayland whatever Qt was told, and says so once.
source "$(dirname "$0")/lib.sh"

lines() { grep -c '' "$1"; }
# run_alone STATUS ARGS...: runs without any display; checks the status.
run_alone() {
  local expected=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM_DIR/Quellar" "$@" >"$PROGRAM_DIR/out" 2>"$PROGRAM_DIR/err"
  local status=$?
  ((status == expected)) || fail "Quellar $* exited with $status, not $expected: $(cat "$PROGRAM_DIR/err")"
}

run_alone 0 --version
grep -qE '^Quellar \(Vantorix\) [0-9]+\.[0-9]+\.[0-9]+$' "$PROGRAM_DIR/out" || fail "--version printed $(cat "$PROGRAM_DIR/out")"
[[ -s $PROGRAM_DIR/err ]] && fail "--version wrote to stderr"
run_alone 0 --help
grep -q '^Usage: Quellar' "$PROGRAM_DIR/out" || fail "--help printed $(cat "$PROGRAM_DIR/out")"
for refused in -x --verbose file.kil; do
  run_alone 2 "$refused"
  (($(lines "$PROGRAM_DIR/err") == 1)) || fail "$refused: $(cat "$PROGRAM_DIR/err")"
  [[ -s $PROGRAM_DIR/out ]] && fail "$refused wrote to stdout"
done
run_alone 1
(($(lines "$PROGRAM_DIR/err") == 1)) && grep -q 'no X display' "$PROGRAM_DIR/err" ||
  fail "without a display: $(cat "$PROGRAM_DIR/err")"
env DISPLAY=:999 "$PROGRAM_DIR/Quellar" 2>"$PROGRAM_DIR/err"
status=$?
((status == 1 && $(lines "$PROGRAM_DIR/err") == 1)) ||
  fail "an unreachable display gave status $status: $(cat "$PROGRAM_DIR/err")"
[[ -e $HOME/.config/Vantorix ]] && fail "a refused start wrote settings"

# A Wayland session asking Qt for its Wayland platform: the program still
# shows its window on the X display.
export WAYLAND_DISPLAY=wayland-vantorix-test XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland
start_quellar
(($(grep -c 'Wayland' "$PROGRAM_DIR/err.log") == 1)) || fail "the Wayland note: $(cat "$PROGRAM_DIR/err.log")"
quit_quellar
echo PASS
