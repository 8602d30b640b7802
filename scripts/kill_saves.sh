#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments while it saves, and checks
# that every saved file is then the old one or a new one, never empty or cut:
#   scripts/kill_saves.sh [BUILD_DIR] [CONFIG_TRIALS] [ENDINGS_TRIALS]
# The configuration: a scripted visit to the key-configuration screen that
# changes the music level and saves, over and over, every few frames. The
# endings record: the extra stage's long run, which clears the stage and writes
# the record once near its end, killed over the last fifth of the run. The same
# kills land on the saving of the run's replay (--record), a few frames later:
# a replay left behind must then verify whole. Ends with:
#   kill test: N trials, M whole, K damaged
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
config_trials=${2:-100}
endings_trials=${3:-20}
game=$build/velmora
[ -x "$game" ] && [ -d "$build/dat" ] || { echo "kill test: build $build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- The configuration save loop ----
# Title, menu (fade in), down to key configuration (item 4), down to the music
# row and its level up once (from the shipped 2 to 3, so that every save differs
# from the old file), then: the level up or down (4 or 3), down twice to "save",
# shot, up twice, and again.
script=$work/save_loop.txt
{
  echo "5: Z"; echo "6:"
  frame=80
  for _ in 1 2 3 4; do echo "$frame: Down"; echo "$((frame + 1)):"; frame=$((frame + 2)); done
  echo "90: Z"; echo "91:"
  frame=170
  for key in Down Down Down Down Down Right; do
    echo "$frame: $key"; echo "$((frame + 1)):"; frame=$((frame + 2))
  done
  for cycle in $(seq 1 400); do
    level_key=Right
    [ $((cycle % 2)) -eq 0 ] && level_key=Left
    for key in "$level_key" Down Down Z Up Up; do
      echo "$frame: $key"; echo "$((frame + 1)):"; frame=$((frame + 2))
    done
  done
} >"$script"
config_frames=$((170 + 12 + 400 * 12))

fresh_data() {  # fresh_data FOLDER: a private copy of dat/ (media linked, not copied)
  rm -rf "$1"
  mkdir -p "$1"
  cp -al "$build/dat" "$1/dat"
  # The files the game writes must be files of their own, not links to the build's.
  for file in config/config.cfg control/sp.cnt; do
    rm "$1/dat/$file"
    cp "$build/dat/$file" "$1/dat/$file"
  done
}

# A configuration file is whole when it is the old one, or the comment line the
# game writes followed by one line of seven values.
comment=$(head -n 1 "$build/dat/config/config.cfg")
config_whole() {
  local file=$1
  cmp -s "$file" "$build/dat/config/config.cfg" && return 0
  [ "$(wc -l <"$file")" -eq 2 ] && [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" = '\n' ] &&
    [ "$(head -n 1 "$file")" = "$comment" ] &&
    sed -n 2p "$file" | grep -Eqx '4,6,4,6,10,[34],1'
}
endings_whole() {
  cmp -s "$1" "$build/dat/control/sp.cnt" && return 0
  [ "$(cat "$1")" = "$(printf '/EX,S,A\n1,0,0')" ] && [ "$(tail -c 1 "$1" | od -An -c | tr -d ' ')" = '\n' ]
}

trials=0
whole=0
damaged=0
changed=0
cut_mid_write=0
# run_and_kill DELAY_SECONDS ARGS...: starts the game in the current folder and
# kills it after the delay (or lets it end first).
run_and_kill() {
  local delay=$1
  shift
  "$game" --headless "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
check() {  # check FILE KIND ORIGINAL
  trials=$((trials + 1))
  [ -e "$1.tmp" ] && cut_mid_write=$((cut_mid_write + 1))
  cmp -s "$1" "$3" || changed=$((changed + 1))
  if "$2_whole" "$1"; then
    whole=$((whole + 1))
  else
    damaged=$((damaged + 1))
    echo "kill test: damaged $1 after a kill:" >&2
    od -c "$1" | head -n 5 >&2
  fi
}
since() {  # since START: seconds from START (date +%s.%N) to now
  awk -v start="$1" -v now="$(date +%s.%N)" 'BEGIN { printf "%.3f", now - start }'
}
random_delay() {  # random_delay LOW HIGH (seconds, as decimals)
  awk -v low="$1" -v high="$2" -v r="$RANDOM" 'BEGIN { printf "%.3f", low + (high - low) * r / 32767 }'
}

# How long the save loop takes: kills spread over its whole length.
fresh_data "$work/run"
start=$(date +%s.%N)
(cd "$work/run" && "$game" --headless --frames "$config_frames" --script "$script" >/dev/null 2>&1)
config_time=$(since "$start")
config_whole "$work/run/dat/config/config.cfg" ||
  { echo "kill test: the save loop did not write a whole configuration" >&2; exit 1; }
cmp -s "$work/run/dat/config/config.cfg" "$build/dat/config/config.cfg" &&
  { echo "kill test: the save loop saved nothing" >&2; exit 1; }
for _ in $(seq 1 "$config_trials"); do
  fresh_data "$work/run"
  (cd "$work/run" && run_and_kill "$(random_delay 0.05 "$config_time")" \
     --frames "$config_frames" --script "$script")
  check "$work/run/dat/config/config.cfg" config "$build/dat/config/config.cfg"
done

# ---- The endings record, written once as the extra stage is cleared ----
run_script=$root/tests/fixtures/runs/extra_two_players.txt
run_args=(--extra --practice --players 2 --seed 2 --frames 2588 --script "$run_script"
          --record run.vrp)
# The record is written twelve frames before the run ends, a few milliseconds:
# kills spread over the last fifth of the run land on both sides of it.
fresh_data "$work/run"
start=$(date +%s.%N)
(cd "$work/run" && "$game" --headless "${run_args[@]}" >/dev/null 2>&1)
endings_time=$(since "$start")
endings_whole "$work/run/dat/control/sp.cnt" &&
  ! cmp -s "$work/run/dat/control/sp.cnt" "$build/dat/control/sp.cnt" ||
  { echo "kill test: the extra stage's run wrote no whole endings record" >&2; exit 1; }
low=$(awk -v t="$endings_time" 'BEGIN { printf "%.3f", t * 0.8 }')
high=$(awk -v t="$endings_time" 'BEGIN { printf "%.3f", t * 1.05 }')
config_new=$changed
replays_saved=0
replays_bad=0
check_replays() {  # the replay a killed run left, if any, must play back to its stored hashes
  local file
  for file in "$work/run/run.vrp"; do
    [ -e "$file" ] || continue
    if (cd "$work/run" && "$game" --replay "$file" --verify >/dev/null 2>&1); then
      replays_saved=$((replays_saved + 1))
    else
      replays_bad=$((replays_bad + 1))
      echo "kill test: damaged replay $file after a kill" >&2
    fi
  done
}
for _ in $(seq 1 "$endings_trials"); do
  fresh_data "$work/run"
  rm -f "$work/run/run.vrp"
  (cd "$work/run" && run_and_kill "$(random_delay "$low" "$high")" "${run_args[@]}")
  check "$work/run/dat/control/sp.cnt" endings "$build/dat/control/sp.cnt"
  check_replays
done

echo "kill test: save loop ${config_time} s, extra stage run ${endings_time} s"
echo "kill test: configuration new after $config_new of $config_trials kills, endings record new" \
  "after $((changed - config_new)) of $endings_trials; $cut_mid_write kills left a .tmp behind"
echo "kill test: replays saved whole in $replays_saved of $endings_trials runs of the extra stage," \
  "$replays_bad damaged"
echo "kill test: $trials trials, $whole whole, $damaged damaged"
[ "$damaged" -eq 0 ] && [ "$replays_bad" -eq 0 ]
