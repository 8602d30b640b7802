#!/usr/bin/env bash
# Plays the long scripted runs of tests/fixtures/runs (stage 0 for two players
# through the stage and both bosses, the extra stage through its boss) with every
# build given and checks that each writes the world hashes of hashes.txt, one
# every 1000 frames and one at the end: the same world on every compiler, build
# type and system.
#   scripts/same_world.sh NAME=GAME ...
# GAME is a velmora binary; one ending in .exe runs under Wine. Each run plays in
# a fresh folder with a fresh copy of data/dat, as the golden test does; the
# folder and the files given to the game have spaces and Japanese in their names.
# When a build parts from the list, both it and the reference build
# (REFERENCE_GAME, build/velmora) dump the world at the first frame that differs
# into dist/same-world/, and the first lines that differ are shown.
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
runs="$root/tests/fixtures/runs"
reference="$(realpath "${REFERENCE_GAME:-build/velmora}")"
[ $# -gt 0 ] || { echo "usage: scripts/same_world.sh NAME=GAME ..." >&2; exit 2; }

export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export SDL_AUDIODRIVER=dummy
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

work="$(mktemp -d "/tmp/velmora 同じ世界 XXXXXX")"
trap 'rm -rf "$work"' EXIT
evidence="$root/dist/same-world"
rm -rf "$evidence"
# Names outside ASCII for every file the game is given, as a player's folders may have.
script_name="入力 スクリプト.txt"
hashes_name="ハッシュ 一覧.txt"
dump_name="世界 ダンプ.json"

# The runs, in the order of hashes.txt; each script's own comment gives its command line.
mapfile -t long_runs < <(cut -d' ' -f1 "$runs/hashes.txt" | uniq)
run_options() { sed -n 's|^#   \./velmora \(.*\) --script .*|\1|p' "$runs/$1.txt"; }
golden() { sed -n "s/^$1 //p" "$runs/hashes.txt"; }

# play GAME FOLDER RUN [OPTIONS...]: one run in a fresh folder of its own.
play() {
  local game="$1" folder="$2" run="$3"; shift 3
  mkdir -p "$folder"
  cp -r "$root/data/dat" "$folder/dat"
  cp "$runs/$run.txt" "$folder/$script_name"
  local command=("$game")
  [[ "$game" == *.exe ]] && command=(wine "$game")
  # shellcheck disable=SC2046  # the options are words of the script's comment
  (cd "$folder" && timeout 900 "${command[@]}" $(run_options "$run") --script "$script_name" \
     "$@" > log.txt 2>&1)
}

# Dumps the world of GAME at FRAME of RUN into dist/same-world/NAME-RUN.json.
dump_at() {
  local game="$1" name="$2" run="$3" frame="$4"
  mkdir -p "$evidence"
  play "$game" "$work/dump $name $run" "$run" --frames "$frame" --dump "$dump_name"
  tr -d '\r' < "$work/dump $name $run/$dump_name" > "$evidence/$name-$run.json"
}

failed=0
for build in "$@"; do
  name="${build%%=*}"
  game="$(realpath -e "${build#*=}" 2>/dev/null)" ||
    { echo "FAIL: $name: no game at ${build#*=}"; failed=1; continue; }
  for run in "${long_runs[@]}"; do
    folder="$work/$name $run"
    start=$SECONDS
    play "$game" "$folder" "$run" --hashes "$hashes_name"
    status=$?
    got="$({ tr -d '\r' < "$folder/$hashes_name"; } 2>/dev/null)"
    want="$(golden "$run")"
    if [ $status -eq 0 ] && [ "$got" = "$want" ]; then
      echo "PASS: $name $run: $(wc -l <<< "$want") hashes to frame $(tail -1 <<< "$want" | cut -d' ' -f1)" \
           "as in hashes.txt ($((SECONDS - start)) s)"
      continue
    fi
    failed=1
    if [ $status -ne 0 ]; then
      echo "FAIL: $name $run ended with $status; its log:"
      tail -5 "$folder/log.txt"
      continue
    fi
    echo "FAIL: $name $run: its hashes are not those of hashes.txt"
    first="$(diff <(echo "$got") <(echo "$want") | sed -n 's/^> \([0-9]*\) .*/\1/p' | head -1)"
    [ -n "$first" ] || continue
    echo "the hashes part at frame $first (hashes.txt, then $name):"
    diff <(echo "$want") <(echo "$got") | head -4
    dump_at "$game" "$name" "$run" "$first"
    dump_at "$reference" reference "$run" "$first"
    echo "the worlds at frame $first (dist/same-world/reference-$run.json, then $name-$run.json):"
    diff "$evidence/reference-$run.json" "$evidence/$name-$run.json" | head -20
  done
done
exit $failed
