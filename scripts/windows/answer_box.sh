#!/usr/bin/env bash
# Inside a virtual display: starts a command, waits for the window titled $1
# (a message box), presses key $2 in it as a player would, and ends with the
# command's own exit code; 1 when no such window appears.
#   answer_box.sh TITLE KEY COMMAND [ARGUMENTS...]
set -uo pipefail
title="$1"
key="$2"
shift 2
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" > "$log" 2>&1 &
pid=$!
window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$window" ]; then
  if kill -0 "$pid" 2>/dev/null; then
    echo "no window titled \"$title\" within two minutes"
    kill "$pid" 2>/dev/null
  else
    wait "$pid"
    echo "the game ended with $? before any window titled \"$title\"; its last words:"
    grep -v "cannot load" "$log" | tail -5
  fi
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
