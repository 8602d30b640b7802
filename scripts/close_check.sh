#!/usr/bin/env bash
# Inside a virtual display: starts the game, closes its window as a window
# manager would, and checks that it ends with exit code 0.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
build="$1"
cd "$build"
./velmora --windowed > close-check.log 2>&1 &
pid=$!
window=$(game_window "$pid")
[ -n "$window" ] || { echo "close check: no window appeared"; kill "$pid"; exit 1; }
sleep 1
./tests/close_window "$window"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "close check: the game did not end when its window was closed"
  kill "$pid"
  exit 1
fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "close check: exit code $status"; exit 1; }
echo "close check: the window closed and the game ended with 0"
