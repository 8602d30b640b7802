# Sourced by the window checks. game_window PID prints the window of the game
# with that process number once it is mapped (waiting up to 20 s), or nothing.
game_window() {
  local window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}
