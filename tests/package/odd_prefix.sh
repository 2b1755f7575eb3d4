#!/usr/bin/env bash
# The menu and autostart entries of an install into a prefix full of
# characters the freedesktop.org desktop entry format reserves (blanks, quotes, '$',
# '`', shell operators): each validates, and launched as a desktop launches
# it (gio), starts the program at exactly its path. Such a prefix used to
# give an invalid entry. scripts/install refuses, before anything else, a
# prefix no entry can start the program from ('%', which GLib's desktops
# look for unexpanded, a backslash, a line break).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
: "${VANTORIX_BUILD:?VANTORIX_BUILD must name the build folder}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v desktop-file-validate >/dev/null && command -v gio >/dev/null ||
  { echo "SKIP: needs desktop-file-validate and gio"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-prefix.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/my \"apps\" \$HOME \`id\` it's;&|<>*?#()~=[a]"
cmake --install "$VANTORIX_BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  { tail -n 20 "$WORK/install.log" >&2; fail "cmake --install failed"; }
# The program itself gives way to one that says how it was started.
printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$#" >"%s/started"\n' "$WORK" >"$PREFIX/bin/Quellar"

for entry in share/applications/vantorix.desktop share/vantorix/autostart/vantorix.desktop; do
  desktop-file-validate "$PREFIX/$entry" || fail "$entry does not validate: $(grep Exec "$PREFIX/$entry")"
  rm -f "$WORK/started"
  gio launch "$PREFIX/$entry" 2>"$WORK/gio.err" || fail "gio cannot launch $entry: $(cat "$WORK/gio.err")"
  deadline=$((SECONDS + 10))
  until [[ -s $WORK/started ]]; do
    ((SECONDS < deadline)) || fail "$entry started nothing: $(grep Exec "$PREFIX/$entry")"
    sleep 0.05
  done
  [[ $(<"$WORK/started") == "$PREFIX/bin/Quellar"$'\n0' ]] ||
    fail "$entry started '$(cat "$WORK/started")', not $PREFIX/bin/Quellar alone"
done

for bad in "$WORK/50%" "$WORK/back\\slash" "$WORK/line"$'\n'"break"; do
  HOME=$WORK/home "$ROOT/scripts/install" --prefix "$bad" >"$WORK/refused.out" 2>&1
  status=$?
  ((status == 2)) || fail "scripts/install took the prefix '$bad' (status $status)"
  grep -q "holds a '%', a backslash, a line break or a tab" "$WORK/refused.out" ||
    fail "scripts/install did not say why: $(cat "$WORK/refused.out")"
  [[ -e $bad ]] && fail "scripts/install made '$bad' before refusing it"
done
echo PASS
