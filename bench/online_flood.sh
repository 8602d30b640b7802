#!/usr/bin/env bash
# What a stranger's flood at the host's port costs the host, over loopback:
#   bench/online_flood.sh [BUILD_DIR] [FRAMES] [RATE] [WAIT_SECONDS]
# For each flood (none, then each kind of udp_flood at RATE datagrams a second,
# 10 000 by default), a host and a joiner play their halves of the stage-0
# two-player run for FRAMES frames (12 000 by default: headless games run as
# fast as the lockstep lets them, over loopback some 2 000 frames a second, so
# the flood meets a few seconds of play), the flood starting at the host's port
# once the session has begun. Prints for the host its peak memory (the
# process's high-water mark, set by the code key's Argon2 before any flood),
# the most it held while flooded, the processor seconds it used, how long it
# ran and waited for the partner's inputs, and the stray datagrams it read and
# dropped (the rest of the flood the system dropped for it); both
# sides' exit statuses and whether both ended in the same world. The session
# should end 0 on both sides in the same world under every flood.
# Then a host waits for a joiner under each flood for WAIT_SECONDS (20): its
# resident memory before and after and its processor seconds over that time,
# the stray datagrams it dropped, and whether a joiner with the code, started
# while the flood goes on, still gets in (and how soon) and plays 300 frames
# to the same world.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
frames=${2:-12000}
rate=${3:-10000}
flood_bin=$build/bench/udp_flood
[ -x "$flood_bin" ] || { echo "no $flood_bin: configure with -DVELMORA_BENCH=ON"; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (/usr/bin/time)"; exit 2; }
kinds="quiet junk join data large"
waiting_seconds=${4:-20}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Each side's half of the run: player 1's keys stay, player 2's become the
# joiner's own player-1 keys ("Left Shift" is one key of two words).
run=$source_dir/tests/fixtures/runs/stage0_two_players.txt
awk '/^#/ {next} { gsub(/Left Shift/, "Left_Shift"); line=$1
       for (i=2;i<=NF;i++) if ($i ~ /^(Left|Right|Up|Down|Z|Left_Shift|Escape|Space|X)$/) line=line" "$i
       gsub(/_/, " ", line); print line }' "$run" >"$work/host.txt"
awk 'BEGIN { m["J"]="Left"; m["I"]="Up"; m["L"]="Right"; m["K"]="Down"; m["S"]="Z"; m["A"]="Left Shift"
             m["W"]="Space"; m["Q"]="Escape"; m["D"]="X" }
     /^#/ {next} { line=$1; for (i=2;i<=NF;i++) if ($i in m) line=line" "m[$i]; print line }' "$run" >"$work/join.txt"

# Each game in a folder of its own, over the built data with the shipped
# configuration and records.
for side in host join; do
  mkdir -p "$work/$side/dat"
  for entry in "$build"/dat/*; do
    case ${entry##*/} in config | control) cp -r "$source_dir/data/dat/${entry##*/}" "$work/$side/dat/" ;;
                         *) ln -s "$entry" "$work/$side/dat/" ;; esac
  done
done

code=K7M2Q-9XHTP
port=$((20000 + RANDOM % 20000))

# start_host NAME FRAMES: the host under GNU time (peak memory, processor
# seconds, wall time into NAME.time); host_pid is time's, game_pid the game's.
start_host() {
  (cd "$work/host" && exec /usr/bin/time -f "%M %U %S %e" -o "$work/$1.time" \
     "$build/velmora" --headless --host "$port" --code "$code" --practice --seed 1 --frames "$2" \
     --script "$work/host.txt" --dump "$work/$1-host.json" >"$work/$1-host.out" 2>"$work/$1-host.err") &
  host_pid=$!
  pids+=($host_pid)
  game_pid=""
  while [ -z "$game_pid" ] && kill -0 "$host_pid" 2>/dev/null; do
    game_pid=$(cat "/proc/$host_pid/task/$host_pid/children" 2>/dev/null | awk '{print $1}')
    [ -n "$game_pid" ] || sleep 0.05
  done
}
start_join() {  # start_join NAME FRAMES
  (cd "$work/join" && exec "$build/velmora" --headless --join "127.0.0.1:$port" --code "$code" \
     --frames "$2" --script "$work/join.txt" --dump "$work/$1-join.json" 2>"$work/$1-join.err") &
  join_pid=$!
  pids+=($join_pid)
}
start_flood() {  # start_flood KIND: nothing for quiet
  flood_pid=""
  [ "$1" = quiet ] && return
  "$flood_bin" "$1" 127.0.0.1 "$port" 100000 "$rate" >"$work/$1.flood" 2>&1 &
  flood_pid=$!
  pids+=($flood_pid)
}
stop_flood() {  # stop_flood KIND: sent = the datagrams it sent a second, or -
  sent=-
  [ -n "$flood_pid" ] || return 0
  kill -TERM "$flood_pid" 2>/dev/null || true
  wait "$flood_pid" || true
  sent=$(sed -n 's/.*(\([0-9]*\) a second).*/\1/p' "$work/$1.flood")
}
# The most the game holds now, in KiB (VmHWM: its high-water mark; VmRSS: now).
memory_of() { awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
cpu_of() {  # processor seconds so far (user + system)
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / hz }' \
    "/proc/$1/stat" 2>/dev/null || echo 0
}
# status_of PID SECONDS: status = the exit status, or "hung" after SECONDS
# (then killed). Not in a subshell, which cannot wait for the shell's children.
status_of() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
  if kill -0 "$1" 2>/dev/null; then
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    status=hung
    return
  fi
  status=0
  wait "$1" || status=$?
}
hash_of() { grep -o '"hash": *"[0-9a-f]*"' "$1" 2>/dev/null | grep -o '[0-9a-f]\{16\}' || echo none; }
same_world() {  # same_world NAME
  local a b
  a=$(hash_of "$work/$1-host.json")
  b=$(hash_of "$work/$1-join.json")
  if [ "$a" != none ] && [ "$a" = "$b" ]; then echo yes; else echo "no ($a/$b)"; fi
}
# explain NAME: a row that did not end well is followed by what both sides said.
explain() {
  [ "$host_status" = 0 ] && [ "$join_status" = 0 ] && [ "$(same_world "$1")" = yes ] && return 0
  grep -h "velmora:" "$work/$1-host.err" | sed 's/^/    host: /' | tail -n 6
  grep -h "velmora:" "$work/$1-join.err" | sed 's/^/    joiner: /' | tail -n 6
}
# until_line FILE TEXT SECONDS PID: waits for TEXT in FILE while PID lives; false if it never came.
until_line() {
  local deadline=$((SECONDS + $3))
  until grep -q "$2" "$1" 2>/dev/null; do
    kill -0 "$4" 2>/dev/null && [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

echo "load: $(uptime)"
echo "== a session of $frames frames, flooded at $rate datagrams a second once it started =="
row='%-6s %7s %9s %11s %6s %6s %9s %8s %4s %6s %s\n'
printf "$row" flood "sent/s" "peak KiB" "flooded KiB" "CPU s" "wall s" "waited ms" strays host joiner "same world"
for kind in $kinds; do
  port=$((port + 2))
  start_host "$kind" "$frames"
  start_join "$kind" "$frames"
  flood_pid=""
  flooded=0
  if until_line "$work/$kind-join.err" "input delay" 60 "$join_pid"; then
    start_flood "$kind"
    # The most the game holds while flooded.
    while kill -0 "$game_pid" 2>/dev/null; do
      held=$(memory_of "$game_pid" VmRSS)
      [ "${held:-0}" -le "$flooded" ] || flooded=$held
      sleep 0.2
    done
  fi
  limit=$((frames / 60 * 3 + 60))
  status_of "$host_pid" "$limit"
  host_status=$status
  status_of "$join_pid" 30
  join_status=$status
  stop_flood "$kind"
  read -r peak user system wall <"$work/$kind.time" || true
  cpu=$(awk -v u="${user:-0}" -v s="${system:-0}" 'BEGIN { printf "%.2f", u + s }')
  waited=$(sed -n 's/.* waited (\([0-9]*\) ms).*/\1/p' "$work/$kind-host.err")
  strays=$(sed -n 's/.* \([0-9]*\) stray datagrams dropped.*/\1/p' "$work/$kind-host.err")
  printf "$row" "$kind" "$sent" "${peak:-?}" "$flooded" "$cpu" "${wall:-?}" "${waited:-?}" \
    "${strays:-?}" "$host_status" "$join_status" "$(same_world "$kind")"
  explain "$kind"
  pids=()
done

echo "== a host waiting for a joiner, flooded for $waiting_seconds s; then a joiner with the code =="
row='%-6s %7s %10s %9s %6s %6s %8s %4s %6s %s\n'
printf "$row" flood "sent/s" "KiB before" "KiB after" "CPU s" "join s" strays host joiner "same world"
for kind in $kinds; do
  port=$((port + 2))
  name=wait-$kind
  start_host "$name" 300
  # The host prints its join code, then makes the code key (a few tenths of
  # a second) before it reads anything.
  until_line "$work/$name-host.out" "join code:" 30 "$game_pid" || true
  sleep 2
  before=$(memory_of "$game_pid" VmRSS)
  cpu_before=$(cpu_of "$game_pid")
  start_flood "$kind"
  sleep "$waiting_seconds"
  after=$(memory_of "$game_pid" VmRSS)
  cpu=$(awk -v a="$cpu_before" -v b="$(cpu_of "$game_pid")" 'BEGIN { printf "%.2f", b - a }')
  joined_at=$(date +%s%N)
  start_join "$name" 300
  if until_line "$work/$name-join.err" "input delay" 60 "$join_pid"; then
    took=$(awk -v ns=$(($(date +%s%N) - joined_at)) 'BEGIN { printf "%.1f", ns / 1e9 }')
  else
    took=never
  fi
  status_of "$host_pid" 60
  host_status=$status
  status_of "$join_pid" 30
  join_status=$status
  stop_flood "$kind"
  strays=$(sed -n 's/.* \([0-9]*\) stray datagrams dropped.*/\1/p' "$work/$name-host.err")
  printf "$row" "$kind" "$sent" "$before" "$after" "$cpu" "$took" "${strays:-?}" "$host_status" \
    "$join_status" "$(same_world "$name")"
  explain "$name"
  pids=()
done
echo "load: $(uptime)"
