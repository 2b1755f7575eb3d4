# Helpers of the end-to-end tests. A test sources this file and runs inside
# scripts/with-desktop (DISPLAY and a fresh HOME are set). VANTORIX_BUILD
# names the build folder.
set -uo pipefail

: "${VANTORIX_BUILD:?VANTORIX_BUILD must name the build folder}"
readonly BROWSER=" - Microsoft Internet Explorer"
readonly FAKE_POPUP="$VANTORIX_BUILD/fake_popup"
# Leaks are reported, but for the few of the libraries under the program named
# in lsan.supp, which are matched on full stacks; what was let through is not
# counted on standard error, which the tests read.
export ASAN_OPTIONS=fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}
export QT_QPA_PLATFORM=xcb
# The browser text starts as the default browser's; a browser the program does
# not know keeps the design text these tests' pop-ups carry, whatever
# browsers this machine has.
mkdir -p "${XDG_CONFIG_HOME:-$HOME/.config}"
printf '[Default Applications]\nx-scheme-handler/http=no-such-browser.desktop\n' \
  >"${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list"

# The program runs from a folder of its own; its lists are in the user's
# data folder, which is made to hold nothing else.
PROGRAM_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
export XDG_DATA_HOME=$PROGRAM_DIR/data
LISTS_DIR=$XDG_DATA_HOME/Vantorix
mkdir -p "$LISTS_DIR"
cp "$VANTORIX_BUILD/Quellar" "$VANTORIX_BUILD/Shoot.wav" "$PROGRAM_DIR/"
[[ -f $VANTORIX_BUILD/libKestrine.so ]] && cp "$VANTORIX_BUILD/libKestrine.so" "$PROGRAM_DIR/"
QPID=
POPUP_PIDS=()

cleanup() {
  local pid
  for pid in $QPID "${POPUP_PIDS[@]}"; do
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$PROGRAM_DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $PROGRAM_DIR/err.log ]]; then
    echo "--- Quellar's standard error:" >&2
    tail -n 30 "$PROGRAM_DIR/err.log" >&2
  fi
  exit 1
}

now_ms() { date +%s%3N; }

# wait_for DESCRIPTION SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$(($(now_ms) + seconds * 1000))
  until "$@"; do
    (($(now_ms) < deadline)) || fail "no $what within ${seconds}s"
    sleep 0.05
  done
}

# holds_for SECONDS COMMAND...: false as soon as COMMAND fails within SECONDS.
holds_for() {
  local seconds=$1
  shift
  local deadline=$(($(now_ms) + seconds * 1000))
  while (($(now_ms) < deadline)); do
    "$@" || return 1
    sleep 0.1
  done
}

quellar_window() { xdotool search --all --pid "$QPID" --name "^Vantorix\$" 2>/dev/null | head -n 1; }
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

start_quellar() {
  "$PROGRAM_DIR/Quellar" >"$PROGRAM_DIR/out.log" 2>"$PROGRAM_DIR/err.log" &
  QPID=$!
  wait_for "main window" 30 main_window_shown
  MAIN=$(quellar_window)
}
main_window_shown() {
  local w
  w=$(quellar_window) && [[ -n $w ]] && is_viewable "$w"
}

# Ends the program as the session's end would, and waits for it to be gone.
quit_quellar() {
  kill -TERM "$QPID" || fail "Quellar had already gone"
  local deadline=$(($(now_ms) + 20000))
  while kill -0 "$QPID" 2>/dev/null; do
    (($(now_ms) < deadline)) || fail "Quellar still running 20s after SIGTERM"
    sleep 0.05
  done
  wait "$QPID"
  local status=$?
  QPID=
  ((status == 0)) || fail "Quellar exited with status $status"
}

# open_popup NAME LOG [fake_popup options...]: a window "NAME<browser text>".
open_popup() {
  local log=$1
  shift
  "$FAKE_POPUP" "$@" >"$log" 2>&1 &
  POPUP_PIDS+=($!)
  wait_for "mapped pop-up ($*)" 10 grep -qs '^mapped' "$log"
}
popup_id() { awk '/^mapped/ {print $2; exit}' "$1"; }
close_requested() { grep -qs '^close-requested' "$1"; }
not_close_requested() { ! grep -qs '^close-requested' "$1"; }

# The program's countdown markers on screen: its 64 x 64 windows.
markers() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QPID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 64' && echo "$w"
  done
}
has_marker() { [[ -n $(markers) ]]; }
no_marker() { [[ -z $(markers) ]]; }

# Window-relative click at a control's twips position (15 twips a pixel).
click_twips() {
  local window=$1 x=$2 y=$3 button=${4:-1}
  xdotool mousemove --window "$window" $((x / 15)) $((y / 15)) click "$button"
}

# A file's bytes must equal the printf-style text.
file_is() {
  local path=$1 expected=$2
  [[ -f $path ]] || fail "no file $path"
  cmp -s <(printf "$expected") "$path" || fail "$path holds $(od -c "$path" | head -n 5)"
}

# The program's icon in the tray: a small embedded window of its own.
tray_icon() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QPID" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _KDE_NET_WM_WINDOW_TYPE_OVERRIDE &&
      echo "$w"
  done
}
has_tray_icon() { [[ -n $(tray_icon) ]]; }
