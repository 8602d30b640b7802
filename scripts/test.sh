#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the reliability checks (a short
# fuzzing of every reader, a 50 000-frame soak under the sanitizers, saves killed
# mid-write, damaged data files), the real binary in a virtual display for a
# few hundred frames, its window on a desktop and the installed game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

echo "== sanitizers =="
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/setup.sh -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
(cd build-asan && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
   ctest --output-on-failure -j"$(nproc)")

echo "== soak: 50 000 frames under the sanitizers, the first 10 000 played twice =="
(cd build-asan && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
   tools/soak/velmora-soak --frames 50000 --seed "${SOAK_SEED:-1}" --dat dat --replay-frames 10000)

echo "== fuzzing: every reader for 10 s =="
scripts/fuzz.sh 10

echo "== saves killed mid-write =="
scripts/kill_saves.sh build 40 10

echo "== damaged data: every stage, story and record file, every 20th media file =="
scripts/damaged_data.sh build 20

echo "== the game in a virtual display =="
(cd build && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
   ./velmora --windowed --frames 300)
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" scripts/close_check.sh build

echo "== the window on a 1920 x 1080 desktop: size, screenshots, full screen, focus =="
timeout 300 xvfb-run -a -s "-screen 0 1920x1080x24" scripts/window_check.sh build

echo "== the installed game =="
scripts/install_check.sh build
echo "all tests passed"
