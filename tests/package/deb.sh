#!/usr/bin/env bash
# The Debian package on this machine: built by scripts/package, free of
# lintian errors, installed with apt-get, its files as dpkg -L lists them, the
# installed program started once from its menu entry's command on a
# throwaway desktop, then removed with apt-get. Needs root; a vantorix
# package already installed here is left alone (the test fails instead).
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ $(id -u) -eq 0 ]] || { echo "SKIP: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' vantorix 2>/dev/null | grep -q 'install ok installed'; then
  fail "a vantorix package is installed here already; remove it first"
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-deb.XXXXXX")
INSTALLED=
cleanup() {
  [[ -n $INSTALLED ]] && DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vantorix >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

# A build folder of the test's own: scripts/package run by hand at the same
# time builds in build-package/, and one would rewrite the other's files.
"$ROOT/scripts/package" --build-dir "${VANTORIX_PACKAGE_BUILD:-$WORK/build}" >"$WORK/package.log" 2>&1 || { tail -n 30 "$WORK/package.log" >&2; fail "scripts/package failed"; }
DEB=$(tail -n 1 "$WORK/package.log")
[[ -f $DEB ]] || fail "no package: $DEB"

if command -v lintian >/dev/null; then
  lintian "$DEB" >"$WORK/lintian.log" 2>&1
  grep '^E:' "$WORK/lintian.log" && fail "lintian finds errors"
fi
depends=$(dpkg-deb -f "$DEB" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libxcb1* ]] || fail "dependencies not computed: $depends"

INSTALLED=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >"$WORK/apt.log" 2>&1 ||
  { tail -n 20 "$WORK/apt.log" >&2; fail "apt-get install failed"; }
dpkg -L vantorix >"$WORK/files"
for path in /usr/bin/Quellar /usr/libexec/vantorix/libKestrine.so /usr/share/vantorix/Shoot.wav \
  /usr/share/vantorix/Francais.lng /usr/share/vantorix/English.lng /usr/share/vantorix/Deutsch.lng \
  /usr/share/vantorix/Espanol.lng /usr/share/vantorix/Italiano.lng \
  /usr/share/vantorix/autostart/vantorix.desktop /usr/share/applications/vantorix.desktop \
  /usr/share/metainfo/org.vantorix.Vantorix.metainfo.xml /usr/share/doc/vantorix/copyright \
  /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/vantorix.png \
  /usr/share/icons/hicolor/scalable/apps/vantorix.svg; do
  grep -qxF "$path" "$WORK/files" || fail "dpkg -L lists no $path"
done
grep -E '/lib(/[^/]*)?/libKestrine' "$WORK/files" && fail "the tray library is on the public library path"
[[ $(/usr/bin/Quellar --version) == "Quellar (Vantorix) "* ]] || fail "the installed program gives no version"

# Started once as the menu would start it, on a desktop with a tray.
export HOME=$WORK/home
"$ROOT/scripts/with-desktop" --wm --tray -- "$ROOT/tests/package/start_once.sh" ||
  fail "the installed program did not start as it should"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vantorix >"$WORK/remove.log" 2>&1 ||
  { cat "$WORK/remove.log" >&2; fail "apt-get remove failed"; }
INSTALLED=
for path in /usr/bin/Quellar /usr/libexec/vantorix /usr/share/vantorix /usr/share/applications/vantorix.desktop; do
  [[ -e $path ]] && fail "$path is left after the removal"
done
echo PASS
