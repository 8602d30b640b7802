#!/usr/bin/env bash
# Inside a virtual display: a run recorded in the window verifies headless (the
# window's world is the headless world), and a replay recorded headless plays
# in the window, fast-forwarded with Tab held, to its end with every hash
# matching; closing the window then ends the game with 0.
set -uo pipefail
build="$1"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
script="$source_dir/tests/fixtures/runs/stage0_two_players.txt"
cd "$build"
fail() { echo "replay check: $1"; exit 1; }

./velmora --windowed --practice --players 2 --seed 1 --frames 900 --script "$script" \
  --record replay-check-window.vrp > replay-check.log 2>&1 || fail "the window run failed"
./velmora --replay replay-check-window.vrp --verify >> replay-check.log 2>&1 ||
  fail "a run recorded in the window does not verify headless ($(tail -1 replay-check.log))"

./velmora --headless --practice --players 2 --seed 1 --frames 1500 --script "$script" \
  --record replay-check-headless.vrp >> replay-check.log 2>&1 || fail "the headless run failed"
./velmora --windowed --replay replay-check-headless.vrp > replay-check-play.log 2>&1 &
pid=$!
window=""
for _ in $(seq 1 50); do
  window=$(xdotool search --pid "$pid" 2>/dev/null | tail -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { kill "$pid"; fail "no window appeared"; }
xdotool windowfocus "$window" 2>/dev/null
xdotool keydown Tab
for _ in $(seq 1 600); do
  grep -q "velmora: replay" replay-check-play.log && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
xdotool keyup Tab
./tests/close_window "$window"
wait "$pid"
status=$?
grep -q "every hash matches" replay-check-play.log ||
  fail "the replay in the window: $(cat replay-check-play.log)"
[ "$status" -eq 0 ] || fail "exit code $status after the replay in the window"
echo "replay check: a window run verifies headless; a headless run replays in the window"
