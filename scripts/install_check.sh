#!/usr/bin/env bash
# The installed game: installs BUILD_DIR into a temporary prefix, makes it
# read-only, and starts the game twice from another folder with a temporary
# XDG_DATA_HOME. The first start must copy the files the game writes into the
# user's data folder (and link the rest), the second must read them back, and
# nothing under the prefix may change.
# Usage: scripts/install_check.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
root=$(mktemp -d)
trap 'chmod -R u+w "$root"; rm -rf "$root"' EXIT
prefix=$root/prefix
failures=0
fail() { echo "install check: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install check: install failed"; exit 1; }
for file in bin/velmora share/velmora/dat/config/config.cfg share/velmora/dat/control/sp.cnt \
            share/velmora/dat/stc/stage_0.stc share/velmora/dat/img share/velmora/dat/bgm \
            share/applications/velmora.desktop; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
for size in 32 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/velmora.png
  file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no ${size} px icon"
done
chmod -R a-w "$prefix"
touch "$root/stamp"
sleep 1

mkdir -p "$root/elsewhere" "$root/xdg"
cd "$root/elsewhere"
export XDG_DATA_HOME=$root/xdg
user=$XDG_DATA_HOME/velmora
"$prefix/bin/velmora" --headless --frames 5 --dump first.json 2>first.log || fail "the first start failed"
grep -q "playing in $user" first.log || fail "the first start did not say where it plays: $(cat first.log)"
[ -f "$user/dat/config/config.cfg" ] && [ ! -L "$user/dat/config" ] || fail "config.cfg was not copied"
[ -f "$user/dat/control/sp.cnt" ] || fail "sp.cnt was not copied"
[ -L "$user/dat/img" ] || fail "dat/img is not a link to the installed images"
[ -f first.json ] || fail "the dump did not stay in the folder it was named in"
grep -q '"bgmVolumeLevel": 2' first.json || fail "the first start did not read the default configuration"

# The player's change is read back by the second start.
printf '# config\r\n4,6,4,6,10,0,1\r\n' > "$user/dat/config/config.cfg"
"$prefix/bin/velmora" --headless --frames 5 --dump second.json 2>second.log || fail "the second start failed"
grep -q '"bgmVolumeLevel": 0' second.json || fail "the second start did not read the user's configuration"
grep -q "4,6,4,6,10,0,1" "$user/dat/config/config.cfg" || fail "the second start overwrote the user's configuration"

changed=$(find "$prefix" -newer "$root/stamp" | head -5)
[ -z "$changed" ] || fail "the game wrote under the prefix: $changed"
if [ "$failures" -gt 0 ]; then exit 1; fi
echo "install check: installed, played from $user, read back, prefix untouched"
