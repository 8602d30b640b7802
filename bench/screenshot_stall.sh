#!/usr/bin/env bash
# What F12 costs the frame that takes the screenshot: the window reads the
# 640 x 480 picture back and hands it to the writer thread, which encodes the
# PNG. The game runs a stage in a window twice for 2 100 frames, paused from
# frame 120 on (the pause menu over the stage: cheap, even frames, in which a
# stall stands out), once with F12 pressed every 2 seconds from the fifth second
# and once without. Each frame's time comes from the timing log (txt.txt: the
# frame's cycle index and the milliseconds it waited): 1000/60 ms less what it
# waited, plus the lateness the frame before carried over; the clock counts
# whole ms, and the first 240 frames (the window opening, the stage loading)
# are left out. Printed: the median and 99th percentile of both runs, and for
# the slowest frames of each (as many as screenshots were saved) each frame's
# time beside the median of the ten frames around it.
#   bench/screenshot_stall.sh [BUILD_DIR]     (starts its own virtual display)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
if [ -z "${VELMORA_STALL_DISPLAY:-}" ]; then
  VELMORA_STALL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build"
fi
work=$(mktemp -d)
trap 'kill $wm_pid 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$build/dat" "$work/dat"
cd "$work"
export SDL_AUDIODRIVER=dummy
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1
frames=2100
printf '120: Escape\n121:\n' > pause.txt

play() {  # play NAME PRESSES: one run, F12 PRESSES times 2 s apart; keeps NAME.txt
  local name=$1 presses=$2 game window=""
  rm -f txt.txt
  "$build/velmora" --windowed --scale 1 --practice --players 2 --seed 1 --frames "$frames" \
    --script pause.txt >"$name.log" 2>&1 &
  game=$!
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | tail -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window appeared"; exit 1; }
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 5
  for _ in $(seq 1 "$presses"); do
    xdotool keydown F12; sleep 0.1; xdotool keyup F12
    sleep 1.9
  done
  wait "$game"
  mv txt.txt "$name.txt"
}

echo "load before: $(uptime)"
play with 12
play without 0
echo "load after: $(uptime)"
saved=$(grep -c "saved screenshots" with.log || true)
echo "screenshots saved: $saved of 12 presses"
python3 - "$saved" <<'PY'
import statistics, sys
period = 1000 / 60

def frame_times(name):
    waits = [int(line.split(":")[1]) for line in open(name + ".txt") if ":" in line]
    times = []
    for k in range(1, len(waits)):
        times.append(period - waits[k] + min(waits[k - 1], 0))
    return times[239:]   # the window opening and the stage loading

def report(name, count):
    times = frame_times(name)
    ordered = sorted(times)
    print(f"{name} F12: {len(times)} frames, median {statistics.median(times):.1f} ms, "
          f"99th percentile {ordered[int(len(ordered) * 0.99)]:.1f} ms, slowest {ordered[-1]:.1f} ms")
    slowest = sorted(range(len(times)), key=lambda k: times[k], reverse=True)[:count]
    for k in sorted(slowest):
        around = times[max(0, k - 5):k] + times[k + 1:k + 6]
        print(f"  frame {k + 240:5d}: {times[k]:5.1f} ms, the ten around it {statistics.median(around):.1f} ms")

count = max(int(sys.argv[1]), 1)
report("with", count)
report("without", count)
PY
