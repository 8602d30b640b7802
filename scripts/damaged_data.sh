#!/usr/bin/env bash
# Damages the game's files one at a time and plays 600 frames headless through
# the title, the menu and the stage after each damage: a file removed, cut to
# half its length, or replaced with as many random bytes. For an image, a few
# frames painted as the window would paint them come first: the plain headless
# backend reads only a PNG's header, the painting one decodes every image. The
# game must never crash, and should say which file it could not use.
#   scripts/damaged_data.sh [BUILD_DIR] [EVERY]
# EVERY > 1 takes only every EVERY-th media file (images, sounds, music); the
# stage, story, configuration and record files are always all taken. Ends with:
#   damaged data: N runs, K crashes, M named the file
# The runs that named nothing are listed in BUILD_DIR/damaged-data.log.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
every=${2:-1}
game=$build/velmora
[ -x "$game" ] && [ -d "$build/dat" ] || { echo "damaged data: build $build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$build/damaged-data.log
: >"$log"

# Title, menu, first item (or the extra stage, third item, for its own files),
# the first dialogue raced through with skip, then the stage, flying and shooting.
route() {  # route ITEM
  echo "5: Z"; echo "6:"
  local frame=80
  for _ in $(seq 1 "$1"); do echo "$frame: Down"; echo "$((frame + 1)):"; frame=$((frame + 2)); done
  echo "90: Z"; echo "91:"
  echo "150: Left Shift"
  echo "400: Z Up"; echo "460: Z Down"; echo "520: Z Right"
}
route 0 >"$work/route0.txt"
route 2 >"$work/route2.txt"

mapfile -t files < <(cd "$build/dat" && find . -type f ! -name '*.md' | sed 's|^\./||' | sort)
runs=0
crashes=0
named=0
media=0
for file in "${files[@]}"; do
  case $file in
    img/* | se/* | bgm/*)
      media=$((media + 1))
      [ $(((media - 1) % every)) -eq 0 ] || continue ;;
  esac
  routeFile=$work/route0.txt
  case $file in *6_* | *stage6* | *stage_6*) routeFile=$work/route2.txt ;; esac
  size=$(stat -c %s "$build/dat/$file")
  for damage in removed half garbage; do
    rm -rf "$work/run"
    mkdir -p "$work/run"
    cp -al "$build/dat" "$work/run/dat"
    target=$work/run/dat/$file
    rm "$target"
    case $damage in
      half) head -c $((size / 2)) "$build/dat/$file" >"$target" ;;
      garbage) head -c "$size" /dev/urandom >"$target" ;;
    esac
    status=0
    : >"$work/out.txt"
    case $file in
      img/*) (cd "$work/run" && ASAN_OPTIONS=detect_leaks=0 timeout 300 "$game" --headless \
                --frames 3 --screenshot "$work/frame.png" >>"$work/out.txt" 2>&1) || status=$? ;;
    esac
    [ "$status" -eq 0 ] &&
      { (cd "$work/run" && ASAN_OPTIONS=detect_leaks=0 timeout 300 "$game" --headless --seed 1 \
           --frames 600 --script "$routeFile" >>"$work/out.txt" 2>&1) || status=$?; }
    runs=$((runs + 1))
    if [ "$status" -ne 0 ]; then
      crashes=$((crashes + 1))
      echo "damaged data: $file $damage: status $status" | tee -a "$log" >&2
      tail -n 20 "$work/out.txt" >&2
      [ -f "$target" ] && cp "$target" "$build/damaged-$(basename "$file").$damage"
    fi
    if grep -Fq -e "$file" -e "$(basename "$file")" "$work/out.txt"; then
      named=$((named + 1))
    else
      echo "unnamed: $file $damage" >>"$log"
    fi
  done
done
echo "damaged data: $runs runs, $crashes crashes, $named named the file"
[ "$crashes" -eq 0 ]
