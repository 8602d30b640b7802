#!/usr/bin/env bash
# Checks the Windows package as a player would get it: unpacks
# dist/velmora-windows-x64.zip into a folder whose name has spaces and Japanese
# characters and runs the real velmora.exe under Wine (installed when missing):
#   1. headless, the two long scripted runs of tests/fixtures/runs (stage 0
#      through both bosses, the extra stage through its boss): every world hash,
#      one each 1000 frames, is the one the Linux build pins in hashes.txt (the
#      input script and the lists named in Japanese), and a dump is written to
#      a full path named in Japanese;
#   2. windowed in a virtual display for 300 frames, on the title and in the
#      first story scene (with the bundled font, and with the game's face
#      installed for the user instead): exits 0, and the screenshot has the
#      same pixels as the Linux build's of the same frame, both drawn on the
#      CPU (--renderer cpu), and the title also both drawn by SDL's software
#      renderer (--renderer gpu with SDL_RENDER_DRIVER=software);
#   3. the start-up question, a missing dat\config\config.cfg and a missing
#      font show their message boxes, which are answered, and the game goes on
#      and ends with 0;
#   4. online play: a headless session of 600 frames between the packaged
#      velmora.exe and the Linux build over loopback, each way round (Windows
#      hosts and Linux joins, then Linux hosts and Windows joins), with a join
#      code given on both command lines: both sides end with 0 and write the
#      same world hashes;
#   5. started from another folder, the game plays beside velmora.exe and a
#      file named on its command line lands where it was named; with dat\
#      read-only (a bind mount) it plays in %APPDATA%\Velmora over a copy.
#
# Run scripts/build-windows.sh first.
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# The Linux build to compare with, from the sources or by a full path.
linux_game="$(realpath -m "${LINUX_BUILD_DIR:-build}/velmora")"

seed=20240611
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

passed=0
failed=0
pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

missing=()
command -v wine > /dev/null || missing+=(wine)
command -v python3 > /dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing ${missing[*]} =="
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" > /dev/null
fi

# A Wine prefix of our own, kept between runs; no Mono or Gecko prompts.
export WINEPREFIX="${VELMORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy
# The same renderer on both systems, so that both draw the same pixels: the
# screenshots name the drawing path with --renderer, and "gpu" is then SDL's
# software renderer on both.
export SDL_RENDER_DRIVER=software
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  echo "== creating the Wine prefix =="
  mkdir -p "$(dirname "$WINEPREFIX")"
  timeout 300 wineboot --init > /dev/null 2>&1
  wineserver --wait
fi

work="$(mktemp -d "/tmp/velmora wine XXXXXX")"
evidence="$root/dist/windows-test"
rm -rf "$evidence"
mkdir -p "$evidence"
# The screenshots stay in dist/windows-test/ to look at.
keep() { cp "$game"/*.png "$evidence/" 2>/dev/null; }
unmount() { mountpoint -q "$game/dat" 2> /dev/null && $sudo umount "$game/dat"; }
trap 'keep; wineserver --kill > /dev/null 2>&1; unmount; rm -rf "$work"' EXIT
folder="$work/ゲーム フォルダ"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$root/dist/velmora-windows-x64.zip")
game="$folder/velmora"
[ -f "$game/velmora.exe" ] || { echo "FAIL: no velmora.exe in the package"; exit 1; }
echo "unpacked into $game"

check_hash() {
  echo "== 1. the long scripted runs through the boss fights: the world hashes of hashes.txt =="
  # The package's velmora.exe where it was unpacked, playing fresh copies of the
  # hand-written data as the golden test does.
  if REFERENCE_GAME="$linux_game" "$root/scripts/same_world.sh" \
       "windows=$game/velmora.exe"; then
    pass "every world hash of both long runs as on Linux"
  else
    fail "the world on Windows parts from the Linux one (dumps in dist/same-world/)"
  fi
  # A dump by full Windows path into another folder named in Japanese.
  mkdir -p "$work/ダンプ 先"
  local dump
  dump="$(winepath -w "$work/ダンプ 先/世界.json" 2> /dev/null)"
  (cd "$game" && timeout 300 wine velmora.exe --headless --frames 60 --dump "$dump" > /dev/null 2>&1)
  if grep -q '"hash"' "$work/ダンプ 先/世界.json" 2> /dev/null; then
    pass "the dump was written to $dump"
  else
    fail "no dump at $dump"
  fi
}

# One windowed run of 300 frames on each system; $1 names it, $2 is the
# drawing path both take (cpu or gpu), the rest are extra arguments.
compare_screens() {
  local name="$1" path="$2"; shift 2
  name="$name-$path"
  local shot=(--windowed --renderer "$path" --frames 300 --seed "$seed" "$@")
  (cd "$game" && timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
     "$linux_game" "${shot[@]}" --screenshot "linux-$name.png" > /dev/null 2>&1)
  wineserver --wait
  (cd "$game" && timeout 300 xvfb-run -a -s "-screen 0 800x600x24" \
     wine velmora.exe "${shot[@]}" --screenshot "windows-$name.png" > /dev/null 2>&1)
  local status=$?
  [ "$status" -eq 0 ] && pass "$name: the windowed run ended with 0" ||
    fail "$name: the windowed run ended with $status"
  if python3 "$root/scripts/windows/same_picture.py" "$game/linux-$name.png" \
       "$game/windows-$name.png"; then
    pass "$name: the screenshots have the same pixels"
  else
    fail "$name: the screenshots differ (both are kept in dist/windows-test/)"
  fi
}

# The game's face installed for the user, as Windows keeps it in the registry
# (with a Japanese name and a full path), instead of the bundled copy.
with_installed_face() {
  local key='HKCU\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
  local name='HGPｺﾞｼｯｸE (TrueType)'
  mkdir -p "$work/installed fonts"
  mv "$game/fonts/ipagp.ttf" "$work/installed fonts/ゴシック.ttf"
  wine reg add "$key" /v "$name" /t REG_SZ /f \
    /d "$(winepath -w "$work/installed fonts/ゴシック.ttf")" > /dev/null 2>&1
  "$@"
  wine reg delete "$key" /v "$name" /f > /dev/null 2>&1
  mv "$work/installed fonts/ゴシック.ttf" "$game/fonts/ipagp.ttf"
}

check_screenshots() {
  echo "== 2. 300 frames in a window, screenshots against the Linux build =="
  compare_screens title cpu                # the title's images
  compare_screens title gpu
  compare_screens dialogue cpu --players 2  # the first story scene's Japanese text
  with_installed_face compare_screens installed-font cpu --players 2
}

# Runs the game in a virtual display, answers the box titled $1 with key $2 and
# checks that the game then ends by itself with 0.
answer_box() {
  local title="$1" key="$2"; shift 2
  # Each virtual display gets a Wine session of its own, not the last one's.
  wineserver --wait
  (cd "$game" && timeout 300 xvfb-run -a -s "-screen 0 800x600x24" \
     bash "$root/scripts/windows/answer_box.sh" "$title" "$key" wine velmora.exe "$@")
}

check_message_boxes() {
  echo "== 3. message boxes =="
  # The box speaks the language asked for (else the system's, which Wine's
  # locale decides): the Japanese and the English one.
  answer_box "スクリーン設定" n --language ja --frames 120 &&
    pass "the start-up question was answered in Japanese and the game ended with 0" ||
    fail "the start-up question in Japanese"
  answer_box "Screen settings" n --language en --frames 120 &&
    pass "the start-up question was answered in English and the game ended with 0" ||
    fail "the start-up question in English"
  mv "$game/dat/config/config.cfg" "$work/config.cfg"
  answer_box "error" Return --windowed --frames 120 &&
    pass "the missing config.cfg was reported and the game ended with 0" ||
    fail "the missing config.cfg"
  mv "$work/config.cfg" "$game/dat/config/config.cfg"
  # Wine has no Japanese font of its own: without the bundled one, none is left.
  mv "$game/fonts/ipagp.ttf" "$work/ipagp.ttf"
  answer_box "error" Return --windowed --frames 120 &&
    pass "the missing font was reported and the game ended with 0" ||
    fail "the missing font"
  mv "$work/ipagp.ttf" "$game/fonts/ipagp.ttf"
}

# The Linux side plays in a folder of its own over the Linux build's data, with
# the shipped configuration and records; the Windows side where it was unpacked.
# Each side's input is its half of the stage-0 two-player run, as
# tests/online_sessions.sh splits it: player 1's keys for the host, player 2's
# as the joiner's own player-1 keys.
prepare_online() {
  local linux_dat run="$root/tests/fixtures/runs/stage0_two_players.txt"
  linux_dat="$(dirname "$linux_game")/dat"
  online_linux="$work/linux online"
  mkdir -p "$online_linux/dat"
  for entry in "$linux_dat"/*; do
    case ${entry##*/} in
      config | control) cp -r "$root/data/dat/${entry##*/}" "$online_linux/dat/" ;;
      *) ln -s "$entry" "$online_linux/dat/" ;;
    esac
  done
  awk '/^#/ {next} { gsub(/Left Shift/, "Left_Shift"); line=$1
         for (i=2;i<=NF;i++) if ($i ~ /^(Left|Right|Up|Down|Z|Left_Shift|Escape|Space|X)$/) line=line" "$i
         gsub(/_/, " ", line); print line }' "$run" > "$work/online-host.txt"
  awk 'BEGIN { m["J"]="Left"; m["I"]="Up"; m["L"]="Right"; m["K"]="Down"; m["S"]="Z"
               m["A"]="Left Shift"; m["W"]="Space"; m["Q"]="Escape"; m["D"]="X" }
       /^#/ {next} { line=$1; for (i=2;i<=NF;i++) if ($i in m) line=line" "m[$i]; print line }' \
    "$run" > "$work/online-join.txt"
}

online_folder() { [ "$1" = windows ] && echo "$game" || echo "$online_linux"; }

# Starts one side in the background: online_side SYSTEM ROLE ARGUMENTS...; it
# writes online-ROLE.err, online-ROLE-hashes.txt and online-ROLE.json in its
# folder and leaves its pid in side_pid.
online_side() {
  local system="$1" role="$2" folder; shift 2
  folder="$(online_folder "$system")"
  local common=(--headless --frames 600 --script "online-$role.txt"
                --hashes "online-$role-hashes.txt" --dump "online-$role.json")
  rm -f "$folder/online-$role.err" "$folder/online-$role-hashes.txt" "$folder/online-$role.json"
  cp "$work/online-$role.txt" "$folder/"
  if [ "$system" = windows ]; then
    (cd "$game" && exec timeout 180 wine velmora.exe "${common[@]}" "$@" 2> "online-$role.err") &
  else
    (cd "$online_linux" && exec timeout 180 "$linux_game" "${common[@]}" "$@" 2> "online-$role.err") &
  fi
  side_pid=$!
}

# One session: online_session HOST_SYSTEM JOIN_SYSTEM.
online_session() {
  local host_system="$1" join_system="$2" code=7KQ2M-XH9TD
  local port=$((20000 + RANDOM % 20000)) name="$1 hosts, $2 joins"
  local host_folder join_folder host_pid join_pid host_status=0 join_status=0
  host_folder="$(online_folder "$host_system")"
  join_folder="$(online_folder "$join_system")"
  online_side "$host_system" host --host "$port" --code "$code" --practice --seed 1
  host_pid=$side_pid
  # The joiner starts once the host waits (Wine takes a while to start).
  local deadline=$((SECONDS + 90))
  until grep -q "join code: $code" "$host_folder/online-host.err" 2> /dev/null; do
    if ! kill -0 "$host_pid" 2> /dev/null || [ $SECONDS -ge $deadline ]; then
      break
    fi
    sleep 0.2
  done
  online_side "$join_system" join --join "127.0.0.1:$port" --code "$code"
  join_pid=$side_pid
  wait "$host_pid" || host_status=$?
  wait "$join_pid" || join_status=$?
  # The hash lists, and the hash of each side's last world as its dump says.
  local host_hashes join_hashes host_dump join_dump
  host_hashes="$(tr -d '\r' < "$host_folder/online-host-hashes.txt" 2> /dev/null)"
  join_hashes="$(tr -d '\r' < "$join_folder/online-join-hashes.txt" 2> /dev/null)"
  host_dump="$(grep -o '"hash": *"[0-9a-f]*"' "$host_folder/online-host.json" 2> /dev/null)"
  join_dump="$(grep -o '"hash": *"[0-9a-f]*"' "$join_folder/online-join.json" 2> /dev/null)"
  if [ "$host_status" -eq 0 ] && [ "$join_status" -eq 0 ] && [ -n "$host_hashes" ] &&
     [ "$host_hashes" = "$join_hashes" ] && [ -n "$host_dump" ] && [ "$host_dump" = "$join_dump" ]; then
    pass "$name: both ended with 0 and the same world hashes ($(tail -1 <<<"$host_hashes"))"
  else
    fail "$name: host status $host_status, joiner status $join_status," \
      "hash lists '$(tail -1 <<<"$host_hashes")' against '$(tail -1 <<<"$join_hashes")'," \
      "dumps '$host_dump' against '$join_dump' (the logs are kept in dist/windows-test/)"
  fi
  local tag="${host_system}-hosts"
  cp "$host_folder/online-host.err" "$evidence/$tag-host.err" 2> /dev/null
  cp "$join_folder/online-join.err" "$evidence/$tag-join.err" 2> /dev/null
}

check_online() {
  echo "== 4. online play =="
  prepare_online
  online_session windows linux
  online_session linux windows
}

check_play_folder() {
  echo "== 5. where the game plays =="
  local elsewhere="$work/別の フォルダ"
  mkdir -p "$elsewhere"
  local output
  output="$(cd "$elsewhere" && timeout 300 wine "$game/velmora.exe" --headless --frames 30 \
              --dump "世界.json" 2>&1)"
  if grep -q '"hash"' "$elsewhere/世界.json" 2> /dev/null && ! grep -q "playing in" <<<"$output"; then
    pass "started from another folder: played beside velmora.exe, the dump where it was named"
  else
    fail "started from another folder: $output"
  fi
  if ! { $sudo mount --bind "$game/dat" "$game/dat" &&
         $sudo mount -o remount,ro,bind "$game/dat"; }; then
    fail "dat could not be made read-only to try the user's folder"
    return
  fi
  output="$(cd "$game" && timeout 300 wine velmora.exe --headless --frames 30 --dump ro.json 2>&1)"
  unmount
  local user unix=""
  user="$(sed -n 's/^velmora: playing in \(.*\) over the data in .*/\1/p' <<<"$output" | tr -d '\r')"
  [ -n "$user" ] && unix="$(winepath -u "$user" 2> /dev/null)"
  if [[ "$user" == *'\Velmora' ]] && [ -f "$unix/dat/config/config.cfg" ] &&
     [ -f "$unix/dat/stc/stage_0.stc" ] && grep -q '"hash"' "$game/ro.json" 2> /dev/null &&
     grep -q '^velmora ' "$unix/dat/.copied-build" 2> /dev/null; then
    pass "with dat read-only: played in $user over a copy of the data, marked with its build"
  else
    fail "with dat read-only: $output"
  fi
  [ -n "$unix" ] && rm -rf "$unix"
  rm -f "$game/ro.json"
}

check_hash
check_screenshots
check_message_boxes
check_online
check_play_folder
echo "windows checks: $passed of $((passed + failed)) passed"
[ "$failed" -eq 0 ]
