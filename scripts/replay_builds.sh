#!/usr/bin/env bash
# A replay recorded by one build verifies in another (an optimised build and the
# sanitizer build in the tests), each way round, on the stage-0 long run's first 3000 frames.
#   scripts/replay_builds.sh BUILD_A BUILD_B
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
script="$root/tests/fixtures/runs/stage0_two_players.txt"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
for pair in "$1 $2" "$2 $1"; do
  set -- $pair
  replay="$root/$1/replay-builds.vrp"
  (cd "$1" && ./velmora --headless --practice --players 2 --seed 1 --frames 3000 \
     --script "$script" --record "$replay" > replay-builds.log 2>&1)
  if ! (cd "$2" && ./velmora --replay "$replay" --verify > replay-builds.log 2>&1); then
    echo "replays across builds: recorded by $1, it does not verify in $2:"
    grep "velmora: replay" "$2/replay-builds.log"
    exit 1
  fi
  echo "replays across builds: recorded by $1, verified by $2"
done
