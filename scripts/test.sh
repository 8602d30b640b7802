#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the reliability checks (a short
# fuzzing of every reader, a 50 000-frame soak under the sanitizers, saves killed
# mid-write, damaged data files), the long scripted runs' world hashes from builds
# of both compilers and build types, the real binary in a virtual display for a
# few hundred frames, and the Windows package under Wine (VELMORA_WINDOWS=0 leaves
# that out).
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

echo "== the same world on every build: the long runs' hashes with g++ and clang, optimised and Debug =="
# Two builds of the game alone besides those above: clang as a release is built,
# and clang without optimisation; the fuzzing build gives clang with sanitizers.
for clang_build in build-clang:Release build-clang-debug:Debug; do
  CC=clang CXX=clang++ cmake -S . -B "${clang_build%:*}" -DCMAKE_BUILD_TYPE="${clang_build#*:}" \
    -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_ASSETS=OFF > /dev/null
  cmake --build "${clang_build%:*}" -j"$(nproc)" --target velmora > /dev/null
done
cmake --build build-fuzz -j"$(nproc)" --target velmora > /dev/null
scripts/same_world.sh g++-RelWithDebInfo=build/velmora g++-Debug-sanitizers=build-asan/velmora \
  clang-Release=build-clang/velmora clang-Debug=build-clang-debug/velmora \
  clang-RelWithDebInfo-sanitizers=build-fuzz/velmora
# (The Windows build plays the same runs in its own checks below.)

echo "== the game in a virtual display =="
(cd build && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
   ./velmora --windowed --frames 300)
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" scripts/close_check.sh build

if [ "${VELMORA_WINDOWS:-1}" != 0 ]; then
  echo "== the Windows package under Wine =="
  scripts/build-windows.sh
  scripts/test-windows.sh
fi
echo "all tests passed"
