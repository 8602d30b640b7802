#!/usr/bin/env bash
# The window as a player meets it, inside a virtual display of 1920 x 1080 with
# openbox as the window manager (bare Xvfb resizes nothing to full screen):
#   - the window opens at 1280 x 960, the largest whole multiple that fits;
#   - F12 writes a 640 x 480 PNG into screenshots/ that is the picture shown;
#   - Shift+F12 writes one at the window's size, also after a resize by hand;
#   - Alt+Enter and F11 switch to full screen and back;
#   - losing the focus during a stage opens the pause menu (kScenePauseStage, 40);
#   - the window's size is remembered in dat/config/window.cfg for the next start;
#   - minimised, the mixer holds the music (the game's --verbose report says so).
# Usage (from the source folder): xvfb-run -s "-screen 0 1920x1080x24" scripts/window_check.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
work=$(mktemp -d)
trap 'kill $game_pid $wm_pid 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$build/dat" "$work/dat"
rm -f "$work/dat/config/window.cfg"
cd "$work"
export SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "window check: $*"; failures=$((failures + 1)); }
press() {  # press KEYS...: held for 100 ms, as a player's finger would, into the focused window
  xdotool keydown "$@"; sleep 0.1; xdotool keyup "$@"
  sleep 0.3
}
size_of() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
png_size() { file "$1" | sed -n 's/.*PNG image data, \([0-9]*\) x \([0-9]*\).*/\1x\2/p'; }
start_game() {  # start_game ARGS...: sets game_pid and window
  "$build/velmora" "$@" >>game.log 2>&1 &
  game_pid=$!
  window=$(game_window "$game_pid")
  [ -n "$window" ] || { fail "no window appeared"; exit 1; }
  sleep 1.5
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.3
}
close_game() {
  "$build/tests/close_window" "$window"
  for _ in $(seq 1 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$game_pid" || fail "the game ended with status $?"
}
# The frame-timing log grows a line a frame and reaches the disk 4 KiB at a
# time: once it has, several hundred frames have been played.
wait_for_frames() {
  for _ in $(seq 1 600); do
    [ "$(stat -c %s txt.txt 2>/dev/null || echo 0)" -ge 4096 ] && return 0
    sleep 0.1
  done
  fail "the game did not play its frames"
}
newest_shot() { ls -t screenshots/*.png 2>/dev/null | head -1; }

openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# ---- Size, screenshots, full screen ----
# The pause menu is a picture that stands still: the script pauses at frame 120.
printf '120: Escape\n121:\n' > pause.txt
start_game --windowed --practice --players 1 --script pause.txt
[ "$(size_of)" = "1280x960" ] || fail "the window opened at $(size_of), not 1280x960"
wait_for_frames
press F12
sleep 0.5
shot=$(newest_shot)
[ -n "$shot" ] || fail "F12 wrote no screenshot"
press F12                            # taken while the first one's notice shows
sleep 2.5                            # the notice has gone from the window
second=$(newest_shot)
[ "$second" != "$shot" ] || fail "a second F12 in the same second overwrote the first"
[ "$(png_size "$second")" = "640x480" ] || fail "F12 gave $(png_size "$second")"
"$build/tests/window_matches_shot" "$window" "$second" || fail "the screenshot is not the picture shown"
xdotool windowsize --sync "$window" 1000 700; sleep 0.5
press shift+F12; sleep 0.5
[ "$(png_size "$(newest_shot)")" = "1000x700" ] || fail "Shift+F12 gave $(png_size "$(newest_shot)") after a resize to 1000x700"
press alt+Return; sleep 0.5
[ "$(size_of)" = "1920x1080" ] || fail "Alt+Enter gave $(size_of), not full screen"
press F11; sleep 0.5
[ "$(size_of)" = "1000x700" ] || fail "F11 back from full screen gave $(size_of)"
close_game
rm -f txt.txt
grep -q '^width=1000$' dat/config/window.cfg && grep -q '^height=700$' dat/config/window.cfg ||
  fail "window.cfg did not keep the size: $(tr '\n' ' ' < dat/config/window.cfg)"

# ---- Remembered, and focus ----
rm -f txt.txt
start_game --windowed --practice --players 1 --dump focus.json
[ "$(size_of)" = "1000x700" ] || fail "the second start opened at $(size_of), not the remembered 1000x700"
wait_for_frames
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
sleep 1
close_game
grep -q '"sceneState": 40' focus.json || fail "losing the focus in a stage did not pause: $(grep -o '"sceneState": [0-9]*' focus.json)"

# ---- Minimised: the mixer holds the music, and lets it go on when restored ----
: >game.log
rm -f txt.txt
start_game --windowed --practice --players 1 --verbose
wait_for_frames
xdotool windowminimize --sync "$window"
sleep 1
grep -q "window minimised: .* music paused" game.log || fail "minimising did not pause the music"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap "$window"
sleep 1
grep -q "window restored: .* music not paused" game.log || fail "restoring did not let the music go on"
close_game

if [ "$failures" -gt 0 ]; then
  echo "window check: $failures failed; the game said:"; cat game.log
  exit 1
fi
echo "window check: opens at 1280x960, screenshots match, full screen toggles, focus pauses, size remembered, minimised holds the music"
