#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType and libsodium as
# static MinGW-w64 libraries from Debian's source packages, once, into a cache
# folder keyed by the source versions and this script. Prints the prefix on its
# last line.
#
#   scripts/windows/build-libraries.sh        (cache: ~/.cache/velmora/)
#   VELMORA_CACHE=DIR scripts/windows/build-libraries.sh
#
# Only built-in decoders: PNG through stb_image (saving through miniz), WAV and
# Ogg Vorbis through stb_vorbis; FreeType without zlib, bzip2, PNG, HarfBuzz or
# Brotli. Nothing else is needed for the game's own files. libsodium keeps what
# its own configure script chooses for MinGW.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache="${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}"
jobs="${VELMORA_JOBS:-2}"
sources=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf libsodium)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

log() { echo "windows libraries: $*" >&2; }

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  log "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

# A deb-src twin of every deb822 "Types: deb" stanza and classic "deb" line of
# the machine's own suite, so that apt-get source reaches the same archive.
add_source_entries() {
  local codename dir=/etc/apt/sources.list.d
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  log "adding deb-src entries for ${codename:-this system}"
  for file in "$dir"/*.sources; do
    [ -e "$file" ] && [[ "$file" != */velmora-* ]] || continue
    grep -q "^Suites:.*\b${codename}\b" "$file" || continue
    sed 's/^Types:.*/Types: deb-src/' "$file"
    echo
  done | $sudo tee "$dir/velmora-deb-src.sources" > /dev/null
  local classic
  classic="$(cat /etc/apt/sources.list "$dir"/*.list 2>/dev/null |
    grep -E "^deb\s.*\s${codename}(\s|-)" | sed 's/^deb\s/deb-src /' || true)"
  [ -z "$classic" ] || echo "$classic" | $sudo tee "$dir/velmora-deb-src.list" > /dev/null
  $sudo apt-get update -qq
}

source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null |
    awk '/^Version:/ { print $2 }' | sort -V | tail -1
}

ensure_sources_reachable() {
  [ -n "$(source_version libsdl2)" ] && return
  add_source_entries
  [ -n "$(source_version libsdl2)" ] ||
    { log "no source package for libsdl2 (deb-src entries?)"; exit 1; }
}

# The cache key: every source version and this script's own text.
cache_key() {
  { for name in "${sources[@]}"; do echo "$name $(source_version "$name")"; done
    cat "$0" "$toolchain"; } | sha256sum | cut -c1-16
}

cmake_build() {
  local src="$1" name="$2" started=$SECONDS; shift 2
  log "building $name"
  cmake -S "$src" -B "$work/build-$name" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELMORA_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$work/$name-configure.log" 2>&1 ||
    { tail -30 "$work/$name-configure.log" >&2; return 1; }
  cmake --build "$work/build-$name" -j"$jobs" > "$work/$name-build.log" 2>&1 &&
    cmake --install "$work/build-$name" > "$work/$name-install.log" 2>&1 ||
    { tail -30 "$work/$name-build.log" >&2; return 1; }
  log "built $name in $((SECONDS - started)) s"
}

# Debian's libsodium source comes without its configure script (Debian's own
# build makes it with autoreconf, as this does); built outside the sources.
autotools_build() {
  local src="$1" name="$2" started=$SECONDS; shift 2
  log "building $name"
  mkdir -p "$work/build-$name"
  { (cd "$src" && autoreconf -fi) &&
    (cd "$work/build-$name" && "$src/configure" --host=x86_64-w64-mingw32 \
       CC=x86_64-w64-mingw32-gcc-posix --prefix="$prefix" \
       --disable-shared --enable-static "$@"); } > "$work/$name-configure.log" 2>&1 ||
    { tail -30 "$work/$name-configure.log" >&2; return 1; }
  make -C "$work/build-$name" -j"$jobs" > "$work/$name-build.log" 2>&1 &&
    make -C "$work/build-$name" install > "$work/$name-install.log" 2>&1 ||
    { tail -30 "$work/$name-build.log" >&2; return 1; }
  log "built $name in $((SECONDS - started)) s"
}

build_all() {
  cmake_build "$work/src/libsdl2" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_build "$work/src/freetype" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_build "$work/src/libsdl2-image" sdl2-image -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_SVG=OFF
  cmake_build "$work/src/libsdl2-mixer" sdl2-mixer -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
  cmake_build "$work/src/libsdl2-ttf" sdl2-ttf -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  autotools_build "$work/src/libsodium" libsodium
}

# The companions install pkg-config files only for shared builds; these say
# the same for the static ones (pkg-config --static adds the system libraries).
write_pkgconfig() {
  local name requires
  for entry in "SDL2_image:sdl2" "SDL2_mixer:sdl2" "SDL2_ttf:sdl2 freetype2"; do
    name="${entry%%:*}"
    requires="${entry#*:}"
    cat > "$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, static, for MinGW-w64
Version: 0
Requires: $requires
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
PC
  done
}

# The licence texts of what the package links in, kept beside the libraries.
collect_licences() {
  local out="$prefix/licences"
  mkdir -p "$out"
  cp "$work/src/libsdl2/LICENSE.txt" "$out/SDL2.txt"
  cp "$work/src/libsdl2-image/LICENSE.txt" "$out/SDL2_image.txt"
  cp "$work/src/libsdl2-mixer/LICENSE.txt" "$out/SDL2_mixer.txt"
  cp "$work/src/libsdl2-ttf/LICENSE.txt" "$out/SDL2_ttf.txt"
  cp "$work/src/freetype/docs/FTL.TXT" "$out/FreeType.txt"
  cp "$work/src/libsodium/LICENSE" "$out/libsodium.txt"
  for name in "${sources[@]}"; do
    echo "$name $(source_version "$name")"
  done > "$out/VERSIONS.txt"
}

fetch_sources() {
  mkdir -p "$work/src"
  for name in "${sources[@]}"; do
    local version
    version="$(source_version "$name")"
    log "fetching $name $version"
    (cd "$work/src" && apt-get source -qq --only-source "$name=$version" > /dev/null 2>&1) ||
      { log "apt-get source $name=$version failed"; exit 1; }
    local upstream="${version#*:}"
    mv "$work/src/$name-${upstream%-*}" "$work/src/$name"
  done
}

main() {
  install_missing g++-mingw-w64-x86-64 dpkg-dev cmake pkg-config xz-utils \
    autoconf automake libtool make
  ensure_sources_reachable
  local key
  key="$(cache_key)"
  prefix="$cache/mingw64-$key"
  if [ -e "$prefix/.complete" ]; then
    log "cached in $prefix"
    echo "$prefix"
    return
  fi
  work="$(mktemp -d "$cache/work.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  rm -rf "$prefix"
  fetch_sources
  build_all
  write_pkgconfig
  collect_licences
  touch "$prefix/.complete"
  # Builds for other versions or flags are of no further use.
  find "$cache" -maxdepth 1 -name 'mingw64-*' ! -path "$prefix" -exec rm -rf {} +
  log "built into $prefix"
  echo "$prefix"
}

mkdir -p "$cache"
main
