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

# Every wait below is for a proof and ends as soon as it comes; its deadline
# only says when to give up. SECONDS is what an idle machine needs; a loaded
# one (CI beside other work, a load average of 15 on two cores) may take
# several times that, so each deadline is PATIENCE times it.
readonly PATIENCE=${E2E_PATIENCE:-4}

# wait_for DESCRIPTION SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$(($(now_ms) + seconds * PATIENCE * 1000))
  until "$@"; do
    (($(now_ms) < deadline)) || fail "no $what within $((seconds * PATIENCE))s"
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

readonly STORE=$HOME/.config/Vantorix/Vantorix.ini
# The store a first run leaves once its About window was closed: a test that
# is not about the first run starts on the second day, without the
# introduction in its way.
seed_store() {
  mkdir -p "${STORE%/*}"
  printf '[FILES]\nWAV=%s/Shoot.wav\nKILLTXT=%s/Dadure.kil\nNOTMETXT=%s/VezAr.nml\n' \
    "$PROGRAM_DIR" "$LISTS_DIR" "$LISTS_DIR" >"$STORE"
  printf '[CONST]\nWORK=1\nWAIT=5\nHITS=0\nINIT=1\n[VALUE]\nHmin=50\nHmax=400\nLmin=50\nLmax=650\n' \
    >>"$STORE"
}

launch_quellar() {
  "$PROGRAM_DIR/Quellar" >"$PROGRAM_DIR/out.log" 2>"$PROGRAM_DIR/err.log" &
  QPID=$!
}
start_quellar() {
  [[ -e $STORE ]] || seed_store
  launch_quellar
  wait_for "main window" 30 main_window_shown
  MAIN=$(quellar_window)
}
# On an empty store: the About window comes first; sets ABOUT.
start_quellar_first_run() {
  launch_quellar
  wait_for "About window" 30 about_shown
  ABOUT=$(about_window)
}
# The About window's close glyph, drawn once the introduction has ended.
glyph_shown() {
  local v
  v=$(import -window "$ABOUT" -crop 11x11+372+5 +repage -colorspace gray \
    -format '%[fx:minima.intensity]' info: 2>/dev/null) && awk -v v="$v" 'BEGIN {exit !(v < 0.2)}'
}
# Waits for the introduction to end and closes the About window by its glyph.
close_about() {
  wait_for "the close glyph" 20 glyph_shown
  xdotool mousemove --window "$ABOUT" 377 10 click 1
  wait_for "the About window closing" 10 about_gone
}
# A first run as a person meets it: the introduction, then the main window.
start_quellar_through_first_run() {
  start_quellar_first_run
  close_about
  wait_for "main window" 20 main_window_shown
  MAIN=$(quellar_window)
}
# The About window: the program's one 387 x 242 window on screen.
about_window() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QPID" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 387' && echo "$w"
  done | head -n 1
}
about_shown() { [[ -n $(about_window) ]]; }
about_gone() { [[ -z $(about_window) ]]; }
main_window_shown() {
  local w
  w=$(quellar_window) && [[ -n $w ]] && is_viewable "$w"
}

# Screenshots worth keeping go to the build folder: keep_screen NAME [WINDOW
# [CROP]], the whole screen by default, CROP as WxH+X+Y.
readonly SHOTS_DIR=$VANTORIX_BUILD/e2e-shots
keep_screen() {
  mkdir -p "$SHOTS_DIR" &&
    import -window "${2:-root}" ${3:+-crop "$3" +repage} "$SHOTS_DIR/$1.png" 2>/dev/null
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
# A pop-up menu is an override-redirect window of the program (as the tray
# icon itself is, once ICON names it).
menu_open() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QPID" 2>/dev/null); do
    [[ $w == "${ICON:-}" ]] && continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# Waits for the program to end after WHY, with status 0: its shut-down takes
# about 2 s (its pause) and the saves.
wait_ended() {
  local why=$1 seconds=$((20 * PATIENCE)) status
  local deadline=$(($(now_ms) + seconds * 1000))
  while kill -0 "$QPID" 2>/dev/null; do
    (($(now_ms) < deadline)) || fail "Quellar still running ${seconds}s after $why"
    sleep 0.05
  done
  wait "$QPID"
  status=$?
  QPID=
  ((status == 0)) || fail "Quellar exited with status $status after $why"
}

# Ends the program as the session's end would, and waits for it to be gone.
quit_quellar() {
  kill -TERM "$QPID" || fail "Quellar had already gone"
  wait_ended SIGTERM
}

# open_popup NAME LOG [fake_popup options...]: a window "NAME<browser text>".
open_popup() {
  local log=$1
  shift
  "$FAKE_POPUP" "$@" >"$log" 2>&1 &
  POPUP_PIDS+=($!)
  wait_for "mapped pop-up ($*)" 10 grep -qs '^mapped' "$log"
}
# shoot_known NAME: a pop-up "NAME<browser text>" of the 468 x 60 size the
# tests' kill lists hold, and the program's shot at it.
shoot_known() {
  open_popup "$PROGRAM_DIR/$1.log" --title "$1$BROWSER" --size 468x60 --pos 50,50
  wait_for "close request for $1" 5 close_requested "$PROGRAM_DIR/$1.log"
}
popup_id() { awk '/^mapped/ {print $2; exit}' "$1"; }
# stacked_under LOWER UPPER: whether window LOWER is under window UPPER.
stacked_under() {
  local stack
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING)
  stack=${stack#*# }
  stack=" ${stack//,/} "
  local lower upper
  lower=$(printf '0x%x' "$1") upper=$(printf '0x%x' "$2")
  [[ $stack == *" $lower "*"$upper "* ]]
}
close_requested() { grep -qs '^close-requested' "$1"; }
not_close_requested() { ! grep -qs '^close-requested' "$1"; }

# The program's countdown markers on screen: its 64 x 64 windows (at the
# toolkit's scale).
markers() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QPID" 2>/dev/null); do
    [[ $(xwininfo -id "$w" 2>/dev/null) == *"Width: $((64 * ${QT_SCALE_FACTOR:-1}))"* ]] && echo "$w"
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

