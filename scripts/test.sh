#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the real binary in a
# virtual display for a few hundred frames.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

echo "== sanitizers =="
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/setup.sh -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
(cd build-asan && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
   ctest --output-on-failure -j"$(nproc)")

echo "== the game in a virtual display =="
(cd build && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
   ./velmora --windowed --frames 300)
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" scripts/close_check.sh build
echo "all tests passed"
