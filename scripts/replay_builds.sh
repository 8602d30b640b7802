#!/usr/bin/env bash
# A replay recorded by one build verifies in another (an optimised build and the
# sanitizer build in the tests), each way round, on the stage-0 long run's first
# 3000 frames. Both games play in folders of their own over one copy of the data
# (the given data folder, by default build/dat with its generated media): a
# build made for the game alone has no dat/ of its own.
#   scripts/replay_builds.sh BUILD_A BUILD_B [DATA_DIR]
# Each folder may be given from the sources or by a full path.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
script="$root/tests/fixtures/runs/stage0_two_players.txt"
data="$(cd "${3:-build/dat}" && pwd)"
build_a="$(cd "$1" && pwd)"
build_b="$(cd "$2" && pwd)"
[ -d "$data/img" ] || { echo "replays across builds: $data has no generated media" >&2; exit 2; }
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in_folder() {  # in_folder NAME BUILD ARGS...: the build's game in a fresh folder
  local folder="$work/$1" game="$2/velmora"
  shift 2
  rm -rf "$folder"
  mkdir -p "$folder"
  cp -r "$data" "$folder/dat"
  (cd "$folder" && "$game" "$@" > "$folder.log" 2>&1)
}
for pair in "$build_a|$build_b" "$build_b|$build_a"; do
  set -- "${pair%|*}" "${pair#*|}"
  replay="$work/replay-builds.vrp"
  in_folder record "$1" --headless --practice --players 2 --seed 1 --frames 3000 \
    --script "$script" --record "$replay"
  if ! in_folder verify "$2" --replay "$replay" --verify; then
    echo "replays across builds: recorded by $1, it does not verify in $2:"
    grep "velmora: replay" "$work/verify.log"
    exit 1
  fi
  echo "replays across builds: recorded by $1, verified by $2"
done
