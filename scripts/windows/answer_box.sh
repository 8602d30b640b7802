#!/usr/bin/env bash
# Inside a virtual display: starts a command, waits for the window titled $1
# (a message box), presses key $2 in it as a player would, and ends with the
# command's own exit code; 1 when no such window appears.
#   answer_box.sh TITLE KEY COMMAND [ARGUMENTS...]
set -uo pipefail
title="$1"
key="$2"
shift 2
"$@" > /dev/null 2>&1 &
pid=$!
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "no window titled \"$title\" appeared"
  kill "$pid" 2>/dev/null
  exit 1
fi
sleep 1
xdotool windowfocus "$window" 2>/dev/null
xdotool keydown "$key"
sleep 0.15
xdotool keyup "$key"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || echo "the game ended with $status after \"$title\""
exit "$status"
