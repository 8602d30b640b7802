#!/usr/bin/env bash
# Fuzzes every reader of outside data for SECONDS each (or only the targets
# named), at the lowest priority, and ends with one line:
#   N targets, M runs, K crashes
# (and ", R did not start" when a fuzzer refused to start, which is no crash).
# The exit status is 1 when anything crashed, did not start or ran nothing; the
# crash files and logs stay in build-fuzz/crashes and build-fuzz/logs. The
# corpora grow in build-fuzz/corpus from run to run, seeded from data/dat, the
# test fixtures, and the game and the generated media of the normal build when
# it has made them: build/, or MAIN_BUILD_DIR (from the sources or a full path)
# for a build elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET ...]" >&2
  exit 2
fi
seconds=$1
shift
all_targets=(wave_file stage_control stage_map config records dialogue input_script
             image_load sound_load font_load replay_file net_packet window_settings
             pad_mappings join_code online_settings replay_summary options_file keys_file)
targets=("${@:-${all_targets[@]}}")

build=$root/build-fuzz
main_build=$(realpath -m "${MAIN_BUILD_DIR:-build}")
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_ASSETS=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" >/dev/null

# ---- Seeds ----
seed() {  # seed TARGET FILE...
  local dir=$build/corpus/$1
  shift
  mkdir -p "$dir"
  for file in "$@"; do
    [ -f "$file" ] && cp "$file" "$dir/seed-$(basename "$file")"
  done
  return 0
}
# The smallest files of a folder of the normal build's dat/, at most count of them.
smallest() {  # smallest FOLDER COUNT
  [ -d "$main_build/dat/$1" ] || return 0
  find "$main_build/dat/$1" -type f -printf '%s %p\n' | sort -n | head -n "$2" | cut -d' ' -f2-
}
seed wave_file data/dat/csv/* tests/fixtures/enemies/*.stg
seed stage_control data/dat/stc/*
seed stage_map data/dat/blockmat/*
seed config data/dat/config/*
seed records data/dat/control/*
seed dialogue data/dat/adv/* tests/fixtures/front/*.str
seed input_script tests/fixtures/runs/*_players.txt
seed net_packet tests/fixtures/net/*.pkt
seed window_settings tests/fixtures/window/window.cfg
seed pad_mappings tests/fixtures/window/gamecontrollerdb.txt
seed online_settings tests/fixtures/online/online.cfg
seed options_file tests/fixtures/options/options.cfg
seed keys_file tests/fixtures/keys/keys.cfg
# A code as the host screen writes it.
mkdir -p "$build/corpus/join_code" && printf "7KQ2M-XH9TD" >"$build/corpus/join_code/seed-code"
mapfile -t images < <(smallest img 12)
seed image_load "${images[@]}"
mapfile -t sounds < <(smallest se 6)
seed sound_load "${sounds[@]}"
# Music is long: its first 16 KiB are a well-formed start of an Ogg stream.
mapfile -t music < <(smallest bgm 1)
if [ ${#music[@]} -gt 0 ]; then
  mkdir -p "$build/corpus/sound_load"
  head -c 16384 "${music[0]}" >"$build/corpus/sound_load/seed-music-head"
fi
# A replay recorded now, by the normal build, of a short two-player practice run
# (the stage, a pause): a file of this build's format, whatever it is.
if [ -x "$main_build/velmora" ] && [ -d "$main_build/dat" ]; then
  mkdir -p "$build/corpus/replay_file"
  (cd "$main_build" && ./velmora --headless --practice --players 2 --seed 1 --frames 700 \
     --script "$root/tests/fixtures/runs/stage0_two_players.txt" \
     --record "$build/corpus/replay_file/seed-practice.vrp" >/dev/null 2>&1) || true
fi
# The summary's input: eight bytes of how much larger the file is than the 539
# bytes a summary reads at most, then the same replay.
if [ -f "$build/corpus/replay_file/seed-practice.vrp" ]; then
  mkdir -p "$build/corpus/replay_summary"
  /usr/bin/python3 -c 'import sys, struct
d = open(sys.argv[1], "rb").read()
sys.stdout.buffer.write(struct.pack("<Q", max(0, len(d) - 539)) + d)' \
    "$build/corpus/replay_file/seed-practice.vrp" >"$build/corpus/replay_summary/seed-practice"
fi
# The game's Japanese face cut down to the glyphs of a few of its texts.
font=$(fc-match -f '%{file}' 'IPAGothic' 2>/dev/null || true)
if [ -n "$font" ] && [ -f "$font" ] && [ ! -f "$build/corpus/font_load/seed-game-glyphs.ttf" ]; then
  mkdir -p "$build/corpus/font_load"
  /usr/bin/python3 -m fontTools.subset "$font" --text="ゲームに戻るタイトルへはいいえContinue0123" \
    --output-file="$build/corpus/font_load/seed-game-glyphs.ttf" 2>/dev/null || true
fi

# ---- Runs ----
mkdir -p "$build/logs" "$build/crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-allocator_may_return_null=1}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
total_runs=0
crashes=0
not_started=0
for target in "${targets[@]}"; do
  log=$build/logs/$target.log
  # A target without seeds starts from an empty corpus; libFuzzer refuses a missing one.
  mkdir -p "$build/corpus/$target"
  extra=()
  [ -f "fuzz/dicts/$target.dict" ] && extra+=("-dict=$root/fuzz/dicts/$target.dict")
  case $target in
    # The media libraries warn on standard error for every damaged file.
    image_load | sound_load | font_load) extra+=(-close_fd_mask=3) ;;
    # The long-run scripts are long; short scripts reach every rule of the format.
    input_script) extra+=(-max_len=8192) ;;
    # A replay of a few hundred frames is some kilobytes.
    replay_file) extra+=(-max_len=65536) ;;
  esac
  status=0
  nice -n 19 "$build/fuzz/fuzz_$target" "$build/corpus/$target" "${extra[@]}" \
    -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
    -artifact_prefix="$build/crashes/$target-" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  runs=${runs:-0}
  total_runs=$((total_runs + runs))
  # A crash leaves its input behind; a fuzzer that stopped before running
  # anything and left none refused to start (a bad option, a missing folder),
  # and a target that ran nothing has not been fuzzed: both fail, neither is a crash.
  if grep -q "Test unit written to" "$log" || { [ "$status" -ne 0 ] && [ "$runs" -gt 0 ]; }; then
    crashes=$((crashes + 1))
    echo "== $target crashed (status $status); the end of $log:" >&2
    tail -n 40 "$log" >&2
  elif [ "$runs" -eq 0 ]; then
    not_started=$((not_started + 1))
    echo "== $target did not start (status $status); the end of $log:" >&2
    tail -n 10 "$log" >&2
  fi
  echo "$target: $runs runs in ${seconds} s, status $status"
done
summary="${#targets[@]} targets, $total_runs runs, $crashes crashes"
[ "$not_started" -eq 0 ] || summary+=", $not_started did not start"
echo "$summary"
[ "$crashes" -eq 0 ] && [ "$not_started" -eq 0 ]
