#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the real binary in a
# virtual display for a few hundred frames.
set -euo pipefail
cd "$(dirname "$0")/.."

# Runs ctest in a build folder with the given environment. ctest counts a
# skipped test as passed; here a skip is a test that did not run, and fails.
run_tests() {
  local dir=$1
  shift
  (cd "$dir" && env "$@" ctest --output-on-failure -j"$(nproc)") | tee "$dir/ctest.log"
  if grep -E -q '[*]{3}Skipped|[(]Skipped[)]' "$dir/ctest.log"; then
    echo "tests skipped in $dir (a skip is a failure here):" >&2
    grep -E '[*]{3}Skipped' "$dir/ctest.log" >&2
    exit 1
  fi
}

scripts/setup.sh
run_tests build

echo "== sanitizers =="
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/setup.sh -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
run_tests build-asan LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

echo "== the game in a virtual display =="
(cd build && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
   ./velmora --windowed --frames 300)
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" scripts/close_check.sh build
echo "all tests passed"
