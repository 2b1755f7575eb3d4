#!/usr/bin/env bash
# Runs inside scripts/with-desktop: starts the installed program with its
# menu entry's command, waits for its first window (on a first run, the About
# window with its introduction), and ends it as the session's end would. The
# first run has by then written its defaults, which name the installed sound.
set -uo pipefail
entry=/usr/share/applications/vantorix.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
command=${command//\"/}
[[ -x $command ]] || { echo "FAIL: $entry starts '$command'" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export QT_QPA_PLATFORM=xcb
"$command" 2>"$log" &
pid=$!

deadline=$(($(date +%s) + 30))
# The main window by its title, or the About window (387 pixels wide).
shown() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -qE '"Vantorix"|Width: 387' && return 0
  done
  return 1
}
until shown; do
  (($(date +%s) < deadline)) || { echo "FAIL: no window"; cat "$log"; kill -KILL "$pid"; exit 1; } >&2
  sleep 0.1
done
grep -q 'no tray icon' "$log" && { echo "FAIL: $(cat "$log")" >&2; kill -KILL "$pid"; exit 1; }
kill -TERM "$pid"
wait "$pid"
status=$?
((status == 0)) || { echo "FAIL: exited with status $status: $(cat "$log")" >&2; exit 1; }
grep -qxF "WAV=/usr/share/vantorix/Shoot.wav" "$HOME/.config/Vantorix/Vantorix.ini" ||
  { echo "FAIL: the sound is not the installed one" >&2; exit 1; }
