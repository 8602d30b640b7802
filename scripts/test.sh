#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the reliability checks (a short
# fuzzing of every reader, a 50 000-frame soak under the sanitizers, saves killed
# mid-write, damaged data files), replays carried between an optimised clang build
# and the sanitizer build, the long scripted runs' world hashes from builds of both
# compilers and build types, the real binary in a virtual display (a few hundred
# frames, closing its window, replays in the window, two windows in one online
# session showing the same frame), its window on a desktop (size, screenshots,
# full screen, focus), the installed game, and the Windows package under Wine
# (VELMORA_WINDOWS=0 leaves that out).
#
# The main build lives outside the sources, beside the checkout (SOURCE-build,
# or MAIN_BUILD_DIR), as a player's or a packager's build may: a test or a script
# that looks for build/ inside the sources fails here rather than there.
set -euo pipefail
cd "$(dirname "$0")/.."
main_build="${MAIN_BUILD_DIR:-$(dirname "$PWD")/$(basename "$PWD")-build}"
mkdir -p "$main_build"
main_build="$(cd "$main_build" && pwd)"
echo "== the main build: $main_build =="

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

BUILD_DIR="$main_build" scripts/setup.sh
run_tests "$main_build"

echo "== sanitizers =="
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/setup.sh -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
run_tests build-asan LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

echo "== soak: 50 000 frames under the sanitizers, the first 10 000 played twice =="
(cd build-asan && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
   tools/soak/velmora-soak --frames 50000 --seed "${SOAK_SEED:-1}" --dat dat --replay-frames 10000)

echo "== fuzzing: every reader for 10 s =="
MAIN_BUILD_DIR="$main_build" scripts/fuzz.sh 10

echo "== saves killed mid-write =="
scripts/kill_saves.sh "$main_build" 40 10

echo "== damaged data: every stage, story and record file, every 20th media file =="
scripts/damaged_data.sh "$main_build" 20

echo "== the same world on every build: the long runs' hashes with g++ and clang, optimised and Debug =="
# Two builds of the game alone besides those above: clang as a release is built,
# and clang without optimisation; the fuzzing build gives clang with sanitizers.
for clang_build in build-clang:Release build-clang-debug:Debug; do
  CC=clang CXX=clang++ cmake -S . -B "${clang_build%:*}" -DCMAKE_BUILD_TYPE="${clang_build#*:}" \
    -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_ASSETS=OFF > /dev/null
  cmake --build "${clang_build%:*}" -j"$(nproc)" --target velmora > /dev/null
done
cmake --build build-fuzz -j"$(nproc)" --target velmora > /dev/null
REFERENCE_GAME="$main_build/velmora" scripts/same_world.sh \
  g++-RelWithDebInfo="$main_build/velmora" g++-Debug-sanitizers=build-asan/velmora \
  clang-Release=build-clang/velmora clang-Debug=build-clang-debug/velmora \
  clang-RelWithDebInfo-sanitizers=build-fuzz/velmora
# (The Windows build plays the same runs in its own checks below.)

echo "== replays across builds: clang optimised and g++ with the sanitizers =="
scripts/replay_builds.sh build-clang build-asan "$main_build/dat"

echo "== the game in a virtual display =="
(cd "$main_build" && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" \
   ./velmora --windowed --frames 300)
SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 800x600x24" scripts/close_check.sh "$main_build"
SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -s "-screen 0 800x600x24" scripts/replay_check.sh "$main_build"
SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -s "-screen 0 1400x600x24" scripts/online_window_check.sh "$main_build"

echo "== the window on a 1920 x 1080 desktop: size, screenshots, full screen, focus =="
timeout 300 xvfb-run -a -s "-screen 0 1920x1080x24" scripts/window_check.sh "$main_build"

echo "== the installed game =="
scripts/install_check.sh "$main_build"

if [ "${VELMORA_WINDOWS:-1}" != 0 ]; then
  echo "== the Windows package under Wine =="
  LINUX_BUILD_DIR="$main_build" scripts/build-windows.sh
  LINUX_BUILD_DIR="$main_build" scripts/test-windows.sh
fi
echo "all tests passed"
