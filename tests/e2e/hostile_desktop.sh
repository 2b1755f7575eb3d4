#!/usr/bin/env bash
# A hostile desktop: a storm of windows appearing and vanishing, titles of
# 100 kB, invalid UTF-8, control characters, right-to-left text, titles of the
# wrong type or format, a window renaming itself every millisecond. The
# program neither crashes nor writes a line per tick, its memory stays flat
# after the first 10 s, and it keeps shooting a pop-up whose size it knows.
# The storm lasts 15 s; VANTORIX_LONG=1 makes it a minute. The figures go to
# standard output (and to $VANTORIX_HOSTILE_REPORT when set).
source "$(dirname "$0")/lib.sh"
# The sanitizer's quarantine of freed blocks (256 MB) would grow the resident
# size by itself for minutes; the other tests keep it for use after free.
export ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=0

HOSTILE=$VANTORIX_BUILD/hostile_client
seconds=15
[[ ${VANTORIX_LONG:-0} == 1 ]] && seconds=60
LISTS=${LISTS_DIR:-$PROGRAM_DIR}
printf '333-222 Sonde\r\n' >"$LISTS/Dadure.kil"

start_quellar
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$QPID/status"; }

"$HOSTILE" --seconds "$seconds" --rate 500 --probe-title "Sonde$BROWSER" --probe-size 333x222 \
  --odd-title-suffix "$BROWSER" --patience-ms $((5000 * PATIENCE)) >"$PROGRAM_DIR/hostile.log" 2>&1 &
HOSTILE_PID=$!
POPUP_PIDS+=("$HOSTILE_PID")
wait_for "hostile client ready" 10 grep -q '^ready' "$PROGRAM_DIR/hostile.log"

# One resident size a second while the storm lasts; the first 10 s are the
# program settling (caches, fonts, the sanitizer's quarantine filling).
started=$(now_ms)
samples=()
while kill -0 "$HOSTILE_PID" 2>/dev/null; do
  kill -0 "$QPID" 2>/dev/null || fail "Quellar died during the storm"
  (($(now_ms) - started >= 10000)) && samples+=("$(rss_kb)")
  sleep 1
done
wait "$HOSTILE_PID" || fail "the hostile client failed: $(tail -n 3 "$PROGRAM_DIR/hostile.log")"
kill -0 "$QPID" 2>/dev/null || fail "Quellar died during the storm"

summary=$(grep '^stormed' "$PROGRAM_DIR/hostile.log") || fail "no summary from the hostile client"
grep -q '^unshot' "$PROGRAM_DIR/hostile.log" && fail "a known pop-up was not shot within $((5 * PATIENCE)) s"
read -r _ stormed _ probes _ shot _ median _ p95 _ worst _ apart apart_max <<<"$summary"
((shot >= 3)) || fail "only $shot of $probes known pop-ups shot during the storm"

rss_line="no sample after 10 s"
if ((${#samples[@]} > 0)); then
  first=${samples[0]} low=${samples[0]} high=${samples[0]}
  for kb in "${samples[@]}"; do
    ((kb < low)) && low=$kb
    ((kb > high)) && high=$kb
  done
  growth=$(((high - first) * 1000 / first))
  rss_line="VmRSS after 10 s: first ${first} kB, low ${low} kB, high ${high} kB ($((growth / 10)).$((growth % 10)) % over the first)"
fi
quit_quellar
lines=$(wc -l <"$PROGRAM_DIR/err.log")
report="storm ${seconds} s: ${stormed} windows; known pop-up shot ${shot} of ${probes} times, map to close request median ${median} ms, p95 ${p95} ms, max ${worst} ms; close requests ${apart} ms apart (median), ${apart_max} ms at most; ${rss_line}; ${lines} lines on standard error"
echo "$report"
if [[ -n ${VANTORIX_HOSTILE_REPORT:-} ]]; then
  echo "$report" >>"$VANTORIX_HOSTILE_REPORT"
  sed 's/^/  stderr: /' "$PROGRAM_DIR/err.log" >>"$VANTORIX_HOSTILE_REPORT"
fi
((lines <= 10)) || { cat "$PROGRAM_DIR/err.log" >&2; fail "$lines lines on standard error during the storm"; }
# Memory: 5 % is the goal (reported above); twice that fails.
((${#samples[@]} == 0 || high <= first * 11 / 10)) || fail "resident memory grew: $rss_line"
echo PASS
