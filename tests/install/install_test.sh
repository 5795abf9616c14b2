#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed copy as a user who may not
# write into it: the copy registers its packs in that user's settings store and writes into the
# user's data folder. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  chmod -R u+w "$prefix" 2>/dev/null || true
  rm -rf "$prefix" "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
folder="$prefix/lib/djgrooza"
for f in bin/djgrooza lib/djgrooza/djgrooza lib/djgrooza/djgrooza-packs; do
  [ -x "$prefix/$f" ] || fail "$f is not an installed program"
done
for f in DJGraphics/base.qml DJGraphics/largeplayer.qml DJWords Effects; do
  [ -e "$folder/$f" ] || fail "the program folder lacks $f"
done
desktop="$prefix/share/applications/djgrooza.desktop"
grep -qx 'Exec=djgrooza %f' "$desktop" || fail "the desktop entry does not start djgrooza"
grep -qx 'Icon=djgrooza' "$desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/djgrooza.png")" = 256x256 ] ||
  fail "the icon is not 256 x 256"

# The installed program folder belongs to someone else: root's copy is run by nobody, anyone
# else's copy is made read-only.
chmod 755 "$prefix" "$home"
chmod 777 "$home"
run=()
if [ "$(id -u)" -eq 0 ]; then
  run=(runuser -u nobody --)
else
  chmod -R a-w "$folder"
fi
"${run[@]}" env HOME="$home" XDG_CONFIG_HOME= XDG_DATA_HOME= DJGROOZA_SETTINGS= \
  QT_QPA_PLATFORM=offscreen DJGROOZA_AO=null "$prefix/bin/djgrooza" >"$home/out.log" 2>&1 &
pid=$!

store="$home/.config/DJGrooza/settings.sqlite3"
mixes="$home/.local/share/DJGrooza/Mixes"
# The program holds its store for itself: look at it once the copy has run its start-up.
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || { cat "$home/out.log" >&2; fail "the installed copy ended"; }
  sleep 0.5
done
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
[ -d "$mixes" ] || fail "the mixes folder is not in the user's data folder"
[ "$(sqlite3 "$store" "select count(*) from entries where section='Folders' and key='$mixes'")" = 1 ] ||
  fail "the user's mixes folder is not a music location"
[ "$(sqlite3 "$store" "select count(*) from entries where section='Packs\\Scene\\Default'")" -gt 0 ] ||
  fail "the launcher registered no packs"
[ ! -e "$folder/ErrorLog.log" ] && [ ! -e "$folder/Mixes" ] || fail "the installed copy wrote into its program folder"
echo "the installed copy runs from $folder and writes into $home/.local/share/DJGrooza"
