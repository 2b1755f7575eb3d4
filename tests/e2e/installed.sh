#!/usr/bin/env bash
# The installed program: `cmake --install` into a fresh prefix, and the
# program run from there, not from the build folder. It finds its language
# files and its sound in <prefix>/share/vantorix, its tray control in
# <prefix>/libexec/vantorix, keeps its lists in the user's data folder, and
# shoots a pop-up. The menu and autostart entries pass desktop-file-validate.
# scripts/uninstall takes it away, and a new install elsewhere finds its tray
# control again.
source "$(dirname "$0")/lib.sh"

BASE=$PROGRAM_DIR
PREFIX=$BASE/prefix
trap 'cleanup; rm -rf "$BASE"' EXIT
cmake --install "$VANTORIX_BUILD" --prefix "$PREFIX" >"$BASE/install.log" 2>&1 ||
  { cat "$BASE/install.log" >&2; fail "cmake --install failed"; }

for path in bin/Quellar libexec/vantorix/libKestrine.so share/vantorix/Shoot.wav \
  share/vantorix/Francais.lng share/vantorix/English.lng share/applications/vantorix.desktop \
  share/vantorix/autostart/vantorix.desktop share/metainfo/org.vantorix.Vantorix.metainfo.xml \
  share/icons/hicolor/16x16/apps/vantorix.png share/icons/hicolor/256x256/apps/vantorix.png \
  share/icons/hicolor/scalable/apps/vantorix.svg; do
  [[ -f $PREFIX/$path ]] || fail "nothing installed at $path"
done
[[ -e $PREFIX/lib/libKestrine.so || -e $PREFIX/bin/libKestrine.so ]] &&
  fail "the tray library is on a public path"
for entry in share/applications/vantorix.desktop share/vantorix/autostart/vantorix.desktop; do
  desktop-file-validate "$PREFIX/$entry" || fail "$entry does not validate"
  grep -qxF "Exec=\"$PREFIX/bin/Quellar\"" "$PREFIX/$entry" || fail "$entry does not start $PREFIX/bin/Quellar"
  # A menu shows the entry only when the program named by TryExec is there.
  try=$(sed -n 's/^TryExec=//p' "$PREFIX/$entry")
  [[ -x $try ]] || fail "$entry tries '$try', which is no program"
done
grep -qF '<project_license>GPL-3.0-or-later</project_license>' \
  "$PREFIX/share/metainfo/org.vantorix.Vantorix.metainfo.xml" || fail "the metainfo names no GPL-3.0-or-later"
grep -qx 'License: GPL-3.0-or-later' "$PREFIX/share/doc/vantorix/copyright" ||
  fail "the copyright file names no GPL-3.0-or-later"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$PREFIX/share/metainfo/org.vantorix.Vantorix.metainfo.xml" >"$BASE/as.log" 2>&1 ||
    { cat "$BASE/as.log" >&2; fail "the metainfo does not validate"; }
fi

# The program runs from the prefix; the build folder is out of its sight.
PROGRAM_DIR=$PREFIX/bin
SETTINGS=$HOME/.config/Vantorix/Vantorix.ini
# A real first run: the defaults it writes are the installed program's own.
start_quellar_through_first_run

# The tray control: its icon appears, and nothing says it could not.
wait_for "tray icon" 10 has_tray_icon
ICON=$(tray_icon)
grep -q 'no tray icon' "$PROGRAM_DIR/err.log" && fail "Quellar says it has no tray icon"

# The languages: the menu lists the share folder's files (Deutsch, English...).
click_twips "$MAIN" $((2400 + 660)) $((1680 + 187))
wait_for "language menu" 5 menu_open
xdotool key Down Down Return
stored_english() { grep -qxF "LNG=$PREFIX/share/vantorix/English.lng" "$SETTINGS"; }
wait_for "English chosen from the share folder" 5 stored_english

# A pop-up of the band is marked and shot when its countdown runs out.
open_popup "$BASE/offre.log" --title "Offre$BROWSER" --size 300x200 --pos 100,100
wait_for "shot at the end of the countdown" 15 close_requested "$BASE/offre.log"
quit_quellar

grep -qxF "WAV=$PREFIX/share/vantorix/Shoot.wav" "$SETTINGS" ||
  fail "the sound is not the installed one: $(grep WAV "$SETTINGS")"
grep -qxF "KILLTXT=$LISTS_DIR/Dadure.kil" "$SETTINGS" ||
  fail "the kill list is not in the user's data folder: $(grep KILLTXT "$SETTINGS")"
file_is "$LISTS_DIR/Dadure.kil" '300-200 Offre\r\n'
[[ -z $(find "$PREFIX" -newer "$BASE/install.log" -type f ! -name '*.log' ! -name 'install_manifest.txt') ]] ||
  fail "the program wrote into its prefix: $(find "$PREFIX" -newer "$BASE/install.log" -type f)"

# A registration an older build left in the user's registry (a program run
# from its build folder used to register there): the installed program runs
# its own library, never the build's, and takes the registration back.
REGISTRY=${XDG_CONFIG_HOME:-$HOME/.config}/Vantorix/components.reg
OURS=$PREFIX/libexec/vantorix/libKestrine.so
OLD=$BASE/old-build
mkdir -p "$OLD/trayctl" && : >"$OLD/CMakeCache.txt" && cp "$VANTORIX_BUILD/libKestrine.so" "$OLD/trayctl/"
grep -qF "$OURS" "$REGISTRY" || fail "the installed program did not register its control: $(cat "$REGISTRY")"
awk -v ours="$OURS" -v old="$OLD/trayctl/libKestrine.so" 'BEGIN {FS = OFS = "\t"}
  $NF == ours {$NF = old} {print}' "$REGISTRY" >"$REGISTRY.new" && mv "$REGISTRY.new" "$REGISTRY"
grep -qF "$OLD/trayctl/libKestrine.so" "$REGISTRY" || fail "the registry could not be pointed at the build"
start_quellar
wait_for "tray icon beside a build's registration" 10 has_tray_icon
grep -qF "$OURS" "/proc/$QPID/maps" || fail "the installed program does not run its own tray library"
grep -qF "$OLD/" "/proc/$QPID/maps" && fail "the installed program runs the build's tray library"
quit_quellar
grep -qF "$OLD/" "$REGISTRY" && fail "the build's registration is still in the user's registry"

# Uninstalled, then installed elsewhere: the registration the first install
# left behind leads nowhere, and the new tray control takes its place.
"$(dirname "$0")/../../scripts/uninstall" --prefix "$PREFIX" >/dev/null || fail "scripts/uninstall failed"
[[ -e $PREFIX/bin/Quellar || -e $PREFIX/libexec/vantorix || -e $PREFIX/share/vantorix ||
  -e $PREFIX/share/applications/vantorix.desktop ]] && fail "scripts/uninstall left files"
PREFIX=$BASE/other
cmake --install "$VANTORIX_BUILD" --prefix "$PREFIX" >"$BASE/install.log" 2>&1 || fail "the second install failed"
PROGRAM_DIR=$PREFIX/bin
start_quellar
wait_for "tray icon after a reinstall" 10 has_tray_icon
grep -q 'no tray icon' "$PROGRAM_DIR/err.log" && fail "after a reinstall: $(cat "$PROGRAM_DIR/err.log")"
quit_quellar
echo PASS
