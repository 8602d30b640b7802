#!/usr/bin/env bash
# Online play between two headless games on this machine, one case a run:
#   online_sessions.sh BUILD_DIR RELAY CASE
# Every game is given the same join code; a joiner without it is not let in.
# loopback  each side plays its half of the stage-0 two-player run for 3 000
#           frames: both end with the same world, the one the local run pins,
#           and each side's replay verifies as a local two-player run
# relay     the same through a relay that delays datagrams 0-120 ms (so they
#           overtake each other) and drops 10 %: the same world, no hang
# kill      the host is killed mid-run: the joiner says so within the silence
#           limit, is back at the title and ends with status 6
# impostor  a joiner with another code: the host never answers it and logs the
#           attempt with its address, the joiner gives up with status 4, and a
#           joiner with the code then plays
# refuse    the joiner's stage data differs: both refuse at the handshake, and
#           being headless, end with status 4
# absent    joining a port nobody listens on, and a name no host has: each
#           joiner says so within the time to connect and ends with status 4
# pause     the joiner pauses and chooses the title in the pause menu: the
#           session ends on both sides at the same frame, and both go on alike
set -euo pipefail
build=$(cd "$1" && pwd)
relay_bin=$(realpath "$2")
case_name=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
pids=()
relay_pid=""
cleanup() {
  for pid in "${pids[@]}" $relay_pid; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.err; do echo "== $f"; cat "$f"; done; exit 1; }

# The local run's script, split: player 1's keys stay, player 2's become the
# joiner's own player-1 keys.
run=$source_dir/tests/fixtures/runs/stage0_two_players.txt
# "Left Shift" is one key of two words.
awk '/^#/ {next} { gsub(/Left Shift/, "Left_Shift"); line=$1
       for (i=2;i<=NF;i++) if ($i ~ /^(Left|Right|Up|Down|Z|Left_Shift|Escape|Space|X)$/) line=line" "$i
       gsub(/_/, " ", line); print line }' "$run" >"$work/host.txt"
awk 'BEGIN { m["J"]="Left"; m["I"]="Up"; m["L"]="Right"; m["K"]="Down"; m["S"]="Z"; m["A"]="Left Shift"
             m["W"]="Space"; m["Q"]="Escape"; m["D"]="X" }
     /^#/ {next} { line=$1; for (i=2;i<=NF;i++) if ($i in m) line=line" "m[$i]; print line }' "$run" >"$work/join.txt"

# Each game plays in a folder of its own, over the built data but with the
# shipped configuration and records, so that neither the player's files in the
# build folder nor the other game's writes reach the run.
play_folder() {  # play_folder NAME
  mkdir -p "$work/$1/dat"
  for entry in "$build"/dat/*; do
    case ${entry##*/} in config | control) cp -r "$source_dir/data/dat/${entry##*/}" "$work/$1/dat/" ;;
                         *) ln -s "$entry" "$work/$1/dat/" ;; esac
  done
}
for side in host join; do play_folder $side; done

port=$((20000 + RANDOM % 20000))
code=K7M2Q-9XHTP
host() {  # host FRAMES EXTRA...
  local frames=$1; shift
  cd "$work/host"
  "$build/velmora" --headless --host "$port" --code "$code" --practice --seed 1 --frames "$frames" \
    --script "$work/host.txt" --dump "$work/host.json" "$@" 2>"$work/host.err" &
  pids+=($!)
  cd "$work"
}
join() {  # join FRAMES ADDRESS_PORT EXTRA...
  local frames=$1 address=$2; shift 2
  cd "$work/join"
  "$build/velmora" --headless --join "127.0.0.1:$address" --code "$code" --frames "$frames" \
    --script "$work/join.txt" --dump "$work/join.json" "$@" 2>"$work/join.err" &
  pids+=($!)
  cd "$work"
}
hash_of() { grep -o '"hash": *"[0-9a-f]*"' "$1" | grep -o '[0-9a-f]\{16\}'; }
wait_all() {  # every game ends well within SECONDS with 0; one that fails ends the wait
  local deadline=$((SECONDS + $1)) running=1
  while [ $running = 1 ]; do
    running=0
    for pid in "${pids[@]}"; do
      if kill -0 "$pid" 2>/dev/null; then
        running=1
      elif ! wait "$pid"; then
        fail "a game ended with status $?"
      fi
    done
    [ $SECONDS -lt $deadline ] || fail "a game still runs after $1 s"
    sleep 0.2
  done
  pids=()
}
pinned=$(awk '$1 == "stage0_two_players" && $2 == 3000 { print $3 }' \
  "$source_dir/tests/fixtures/runs/hashes.txt")

case $case_name in
  loopback)
    host 3000 --record "$work/host.vrp" --hashes "$work/host-hashes.txt"
    join 3000 "$port" --record "$work/join.vrp" --hashes "$work/join-hashes.txt"
    wait_all 120
    [ "$(hash_of "$work/host.json")" = "$(hash_of "$work/join.json")" ] || fail "the worlds differ"
    [ "$(hash_of "$work/host.json")" = "$pinned" ] || fail "not the local run's world"
    # The hash lists: every 1 000 frames and the last, alike on both sides.
    [ "$(awk '{print $1}' "$work/host-hashes.txt" | tr '\n' ' ')" = "1000 2000 3000 " ] ||
      fail "the host's hash list is not every 1 000 frames"
    cmp -s "$work/host-hashes.txt" "$work/join-hashes.txt" || fail "the hash lists differ"
    [ "$(awk 'END {print $2}' "$work/host-hashes.txt")" = "$pinned" ] || fail "the list ends elsewhere"
    for side in host join; do
      (cd "$work/$side" && "$build/velmora" --replay "$work/$side.vrp" --verify) >"$work/$side-verify.out" 2>&1 ||
        { cat "$work/$side-verify.out"; fail "the $side's replay does not verify"; }
    done
    cat "$work/host-verify.out"
    grep -h "online:" "$work"/*.err
    ;;
  relay)
    relay_port=$((port + 1))
    "$relay_bin" "$relay_port" "$port" 0 120 10 7 >"$work/relay.out" &
    relay_pid=$!
    until grep -q "relay: ready" "$work/relay.out" 2>/dev/null; do
      kill -0 "$relay_pid" 2>/dev/null || fail "the relay did not start"
      sleep 0.1
    done
    host 3000
    join 3000 "$relay_port"
    wait_all 240
    kill -TERM "$relay_pid"
    wait "$relay_pid" || true
    [ "$(hash_of "$work/host.json")" = "$(hash_of "$work/join.json")" ] || fail "the worlds differ"
    grep -h "online:" "$work"/*.err
    cat "$work/relay.out"
    ;;
  kill)
    host 1000000
    join 30000 "$port"
    host_pid=${pids[0]}
    started=$SECONDS
    until grep -q "input delay" "$work/join.err" 2>/dev/null; do
      [ $((SECONDS - started)) -lt 60 ] || fail "the session did not start"
      sleep 0.1
    done
    sleep 0.5
    kill -9 "$host_pid"
    killed=$(date +%s%N)
    while ! grep -q "nothing from the partner" "$work/join.err"; do
      [ $(( ($(date +%s%N) - killed) / 1000000 )) -lt 10000 ] || fail "no word of the partner's end"
      sleep 0.05
    done
    reported=$(( ($(date +%s%N) - killed) / 1000000 ))
    status=0
    wait "${pids[1]}" || status=$?
    pids=()
    [ $status = 6 ] || fail "the joiner of a silent host ended with status $status, not 6"
    echo "the partner's end was reported $reported ms after the kill"
    # 5 s of silence end a session; the rest is room for a loaded machine.
    [ "$reported" -le 7000 ] || fail "reported after $reported ms"
    # The title, or the main menu it leads to when no key is pressed.
    grep -q '"sceneState": *[46],' "$work/join.json" || fail "the joiner is not at the title"
    ;;
  refuse)
    # The other game's data: the same but for one stage control file.
    play_folder other
    rm "$work/other/dat/stc"
    cp -r "$build/dat/stc" "$work/other/dat/stc"
    printf '\n' >>"$work/other/dat/stc/stage_0.stc"
    host 10
    (cd "$work/other" && "$build/velmora" --headless --join "127.0.0.1:$port" --code "$code" --frames 10 \
       2>"$work/join.err") &
    pids+=($!)
    for pid in "${pids[@]}"; do
      status=0
      wait "$pid" || status=$?
      [ $status = 4 ] || fail "a refused game ended with status $status, not 4"
    done
    pids=()
    for side in host join; do
      grep -q "refused: the two games have different game data" "$work/$side.err" ||
        fail "the $side did not refuse"
    done
    ;;
  absent)
    # Both at once: the port is free (nothing was started on it), the name is
    # one no name server knows.
    started=$SECONDS
    for target in "127.0.0.1:$port" "no-such-host.invalid"; do
      (cd "$work/join" && "$build/velmora" --headless --join "$target" --code "$code" --frames 10) \
        2>"$work/${target%%[.:]*}.err" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do
      status=0
      wait "$pid" || status=$?
      [ $status = 4 ] || fail "a joiner with no host ended with status $status, not 4"
    done
    pids=()
    took=$((SECONDS - started))
    echo "both joiners gave up after $took s"
    grep -q "online: the host does not answer (127.0.0.1, port $port)" "$work/127.err" ||
      fail "no word of the silent port"
    grep -q "online: no host of that name is known (no-such-host.invalid, port 7781)" \
      "$work/no-such-host.err" || fail "no word of the unknown name"
    # 15 s to connect; the rest is room for a loaded machine (a sanitizer build
    # under load took 24 s).
    [ "$took" -le 30 ] || fail "gave up after $took s"
    ;;
  impostor)
    host 300
    (cd "$work/join" && "$build/velmora" --headless --join "127.0.0.1:$port" --code 23456-789AB \
       --frames 10 2>"$work/impostor.err") &
    impostor=$!
    status=0
    wait "$impostor" || status=$?
    [ $status = 4 ] || fail "the impostor ended with status $status, not 4"
    grep -q "the host does not answer (127.0.0.1, port $port); is the join code right?" \
      "$work/impostor.err" || fail "the impostor was not told why"
    grep -q "a join without the right code from 127.0.0.1:" "$work/host.err" ||
      fail "the host did not log the impostor"
    grep -q "input delay" "$work/host.err" && fail "the host started a session with the impostor"
    join 300 "$port"
    wait_all 120
    [ "$(hash_of "$work/host.json")" = "$(hash_of "$work/join.json")" ] || fail "the worlds differ"
    grep -h "online:" "$work"/*.err
    ;;
  pause)
    printf '0:\n' >"$work/host.txt"
    printf '0:\n100: Escape\n101:\n110: Down\n111:\n120: Z\n121:\n' >"$work/join.txt"
    host 400
    join 400 "$port"
    wait_all 120
    for side in host join; do
      grep -q "the run is over; back to the title" "$work/$side.err" || fail "the $side played on"
      grep -q '"sceneState": *[46],' "$work/$side.json" || fail "the $side is not at the title"
    done
    [ "$(grep -ho 'ms, [0-9]* frames,' "$work"/*.err | sort -u | wc -l)" = 1 ] ||
      fail "the session ended at different frames"
    [ "$(hash_of "$work/host.json")" = "$(hash_of "$work/join.json")" ] || fail "the worlds differ"
    grep -h "online:" "$work"/*.err
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
echo "ok: $case_name"
