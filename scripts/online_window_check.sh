#!/usr/bin/env bash
# Inside a virtual display: two windowed games on this machine play a session
# over loopback, driven by keys sent to each window in turn (each player's own
# arrows and Z). Both stop after the same frame and save it: the two pictures
# must be the same bytes. On the way the joiner is frozen for a second, so the
# host must wait (a picture of its window is kept, to see the waiting note),
# and each window's replay of the session must verify headless. At the end a
# third game joins a host name that does not exist and must say so and go on
# at the title. The pictures stay in BUILD/online-check/ to be looked at.
#   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1400x600x24" scripts/online_window_check.sh BUILD
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
build=$(cd "$1" && pwd)
out=$build/online-check
frames=${ONLINE_CHECK_FRAMES:-900}
rm -rf "$out"
mkdir -p "$out/host" "$out/join" "$out/absent"
for side in host join absent; do ln -s "$build/dat" "$out/$side/dat"; done
pids=()
cleanup() { for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done; }
trap cleanup EXIT
fail() { echo "online check: $*"; for f in "$out"/*.log; do echo "== $f"; tail -5 "$f"; done; exit 1; }

hold() {  # hold WINDOW SECONDS KEY...: the keys held down together in that window
  local window=$1 seconds=$2
  shift 2
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool keydown "$@"
  sleep "$seconds"
  xdotool keyup "$@"
}

port=$((20000 + RANDOM % 20000))
code=K7M2Q-9XHTP
(cd "$out/host" && exec "$build/velmora" --windowed --host "$port" --code "$code" --practice --seed 1 \
   --frames "$frames" --screenshot "$out/host.png") >"$out/host.log" 2>&1 &
pids+=($!)
host_window=$(game_window "${pids[0]}")
[ -n "$host_window" ] || fail "the host's window did not show"
(cd "$out/join" && exec "$build/velmora" --windowed --join "127.0.0.1:$port" --code "$code" \
   --frames "$frames" --screenshot "$out/join.png") >"$out/join.log" 2>&1 &
pids+=($!)
join_window=$(game_window "${pids[1]}")
[ -n "$join_window" ] || fail "the joiner's window did not show"
xdotool windowmove "$host_window" 0 0 windowmove "$join_window" 680 0
for _ in $(seq 1 150); do
  grep -q "input delay" "$out/join.log" && grep -q "input delay" "$out/host.log" && break
  sleep 0.1
done
grep -q "input delay" "$out/join.log" || fail "the session did not start"

# Each player flies and fires; keys are held long enough for any frame to see them.
hold "$host_window" 0.6 Right Z
hold "$join_window" 0.6 Up Right Z
hold "$host_window" 0.4 Down
hold "$join_window" 0.5 Left Z
import -window root "$out/both-playing.png"

# The joiner stops answering for a second: the host waits, showing its last frame.
kill -STOP "${pids[1]}"
sleep 0.8
import -window "$host_window" "$out/host-waiting.png"
kill -CONT "${pids[1]}"
hold "$join_window" 0.4 Down Z

for pid in "${pids[@]}"; do
  status=0
  wait "$pid" || status=$?
  [ $status = 0 ] || fail "a game of the session ended with status $status"
done
pids=()
for side in host join; do
  [ -s "$out/$side.png" ] || fail "no picture from the $side"
  grep -q "online: delay" "$out/$side.log" || fail "the $side played no session"
done
if ! cmp -s "$out/host.png" "$out/join.png"; then
  differ=$(compare -metric AE "$out/host.png" "$out/join.png" null: 2>&1 || true)
  fail "the two games show different pictures at frame $frames ($differ pixels differ)"
fi
grep -h "online: delay" "$out/host.log" "$out/join.log"
# Each window saved the session; each replay plays back headless to the same hashes.
for side in host join; do
  replay=$(ls "$out/$side"/replays/*.vrp 2>/dev/null | head -1)
  [ -n "$replay" ] || fail "the $side saved no replay"
  (cd "$out/$side" && "$build/velmora" --replay "$replay" --verify) >>"$out/$side.log" 2>&1 ||
    fail "the $side's replay does not verify"
done
# The held frame with its note, when the host had to wait that long.
grep -q "online: delay.*, [1-9][0-9]* waited" "$out/host.log" || fail "the host never waited"

# A name no host has: the notice, then the title, in a window that answers.
(cd "$out/absent" && exec "$build/velmora" --windowed --join no-such-host.invalid --code "$code" \
   --frames 200 --screenshot "$out/absent-title.png") >"$out/absent.log" 2>&1 &
pids+=($!)
absent_window=$(game_window "${pids[0]}")
[ -n "$absent_window" ] || fail "the third window did not show"
for _ in $(seq 1 100); do grep -q "online: no host" "$out/absent.log" && break; sleep 0.1; done
sleep 0.5
# The window is looked up again before each press: on a busy machine the one
# found first may be gone by now. Shot leaves the notice; the title then runs
# out its frames.
for _ in 1 2 3 4 5; do
  absent_window=$(game_window "${pids[0]}")
  [ -s "$out/absent-notice.png" ] || import -window "$absent_window" "$out/absent-notice.png"
  hold "$absent_window" 0.2 Z
  for _ in $(seq 1 100); do kill -0 "${pids[0]}" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "${pids[0]}" 2>/dev/null && fail "the game that found no host did not leave its notice"
wait "${pids[0]}" || fail "the game that found no host ended with status $?"
pids=()
grep -q "no host of that name is known (no-such-host.invalid" "$out/absent.log" ||
  fail "no word of the unknown host"
[ -s "$out/absent-title.png" ] || fail "no picture of the title after the unknown host"
echo "online check: both windows show the same frame $frames; the unknown host goes to the title"
