#!/usr/bin/env bash
# Builds the Windows package on Debian: cross-compiles the game with MinGW-w64
# against static SDL2 libraries built from Debian's sources (cached under
# ~/.cache/velmora/), and writes dist/velmora-windows-x64.zip with velmora.exe,
# dat/, the bundled font, a README for players and the licence texts.
#
# The media of dat/ come from the Linux build (build/, or LINUX_BUILD_DIR; made
# by scripts/setup.sh when missing): the generator gives the same bytes on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
linux_build="${LINUX_BUILD_DIR:-build}"
windows_build="${WINDOWS_BUILD_DIR:-build-windows}"
jobs="${VELMORA_JOBS:-2}"
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf

prefix="$(scripts/windows/build-libraries.sh | tail -1)"

# The generated media: from an existing Linux build, or a new one.
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  BUILD_DIR="$linux_build" scripts/setup.sh
fi
[ -e "$font" ] || BUILD_DIR="$linux_build" scripts/setup.sh
cmake --build "$linux_build" --target velmora_data velmora_media -j"$jobs" > /dev/null

echo "== cross-compiling velmora.exe =="
# CMake keeps what pkg-config said: libraries built anew mean a new build folder.
if [ "$(cat "$windows_build/libraries" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$windows_build"
  mkdir -p "$windows_build"
  echo "$prefix" > "$windows_build/libraries"
fi
cmake -S . -B "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DVELMORA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_ASSETS=OFF > /dev/null
cmake --build "$windows_build" --target velmora -j"$jobs"

echo "== packing =="
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
game="$stage/velmora"
mkdir -p "$game/dat" "$game/fonts" "$game/licences"
x86_64-w64-mingw32-strip -o "$game/velmora.exe" "$windows_build/velmora.exe"
# The hand-written data as kept in data/dat (not a copy a player has changed),
# and the generated images, sound effects and music.
(cd data/dat && find . -type f ! -name '*.md' -exec cp --parents {} "$game/dat/" \;)
for media in img se bgm; do cp -r "$linux_build/dat/$media" "$game/dat/"; done
cp "$font" "$game/fonts/ipagp.ttf"
sed 's/$/\r/' scripts/windows/package/README.txt > "$game/README.txt"
cp "$prefix"/licences/*.txt "$game/licences/"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$game/licences/IPA-Gothic-font.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$game/licences/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$game/licences/MinGW-w64-runtime-and-winpthreads.txt"
for file in "$game"/licences/*.txt; do sed -i 's/\r*$/\r/' "$file"; done

mkdir -p dist
rm -f dist/velmora-windows-x64.zip
(cd "$stage" && cmake -E tar cf "$root/dist/velmora-windows-x64.zip" --format=zip velmora)
echo "wrote dist/velmora-windows-x64.zip ($(du -h dist/velmora-windows-x64.zip | cut -f1))"
