#!/usr/bin/env bash
# The game in a real window under Xvfb, as a player without a graphics card
# runs it:
#   1. start-up: wall time of runs that draw one frame of the title and quit
#      (loading, the window, the first frame and the way out: an upper bound
#      on the time to the first title frame); the median of five;
#   2. the stage-0 long run's stage and the first minute of its boss fight
#      (frames 0-12122 of tests/fixtures/runs/stage0_two_players.txt): the
#      share of frames after the first 10 that were on time (the frame log
#      txt.txt says a wait above 0 ms), the longest lateness, and the peak
#      memory of the game (its largest resident set).
# Prints the machine's load first: timings taken above a load of the core
# count say little.
# The display is 800 x 600, so the window opens at 640 x 480; WINDOW_BENCH_SCREEN=
# 1920x1080 gives the 1280 x 960 window a player on such a screen gets.
#   [WINDOW_BENCH_LOG=FILE] [WINDOW_BENCH_SCREEN=WxH] bench/window_bench.sh [BUILD_DIR] [cpu|gpu] [FRAMES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
renderer="${2:-cpu}"
frames="${3:-12123}"
script="$root/tests/fixtures/runs/stage0_two_players.txt"
command -v xvfb-run > /dev/null || { echo "window_bench: needs xvfb-run (scripts/setup.sh)"; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A fresh copy of the build's data, so that no player's record changes the run.
cp -r "$build/dat" "$work/dat"
cp "$root/data/dat/control/"*.cnt "$work/dat/control/"
cp "$root/data/dat/config/config.cfg" "$work/dat/config/config.cfg"
# No remembered window: it opens at the size a first start gives.
rm -f "$work/dat/config/window.cfg"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
in_window() { (cd "$work" && xvfb-run -a -s "-screen 0 ${WINDOW_BENCH_SCREEN:-800x600}x24" "$@"); }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg), renderer: $renderer"
starts=()
for _ in 1 2 3 4 5; do
  begin=$(date +%s%N)
  in_window "$build/velmora" --windowed --renderer "$renderer" --frames 1 > /dev/null 2>&1
  starts+=($(( ($(date +%s%N) - begin) / 1000000 )))
done
# xvfb-run's own start is left out: an empty program in the same display.
begin=$(date +%s%N)
in_window true
empty=$(( ($(date +%s%N) - begin) / 1000000 ))
median=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)
echo "start-up to the first title frame and out: $((median - empty)) ms" \
     "(median of ${starts[*]} ms, less $empty ms for the display)"

in_window /usr/bin/time -f "%M" -o "$work/peak" "$build/velmora" --windowed \
  --renderer "$renderer" --practice --players 2 --seed 1 --frames "$frames" \
  --script "$script" > /dev/null 2> "$work/err" || { cat "$work/err"; exit 1; }
awk -F: -v peak="$(cat "$work/peak")" '
  NR > 10 { n++; if ($2 > 0) on++; else if (-$2 > worst) worst = -$2 }
  END {
    printf "frames on time: %d of %d (%.2f %%), the latest %d ms late\n", on, n, 100 * on / n, worst
    printf "peak memory: %.1f MB\n", peak / 1024
  }' "$work/txt.txt"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
# WINDOW_BENCH_LOG=FILE keeps the frame log, to see where the late frames fall.
[ -z "${WINDOW_BENCH_LOG:-}" ] || cp "$work/txt.txt" "$WINDOW_BENCH_LOG"
