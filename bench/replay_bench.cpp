// Replays: how large a ten-minute two-player replay is, and how long verifying
// a whole stage-0 run takes headless. Run it from the build folder, which holds
// dat/, with the stage-0 long run's script:
//
//   ./bench/replay_bench ../tests/fixtures/runs/stage0_two_players.txt
//
// The size is the encoding of ten minutes of that run's input played over and
// over (an autopilot taps shot ten times a second and steers both characters),
// and of ten minutes in which both players change keys on every frame.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "platform/headless/headless_platform.h"
#include "platform/player_files.h"
#include "replay/input_stream.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "world/random.h"
#include "world/world.h"

namespace {

constexpr int64_t kTenMinutes = 10 * 60 * 60;
constexpr int64_t kLongRunFrames = 12976;   // the fixture's own length
constexpr size_t kRunStartBytes = 250;      // about what a run's starting values take

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The file's size for ten minutes of the given input.
template <typename Frame>
size_t TenMinuteReplayBytes(Frame frame) {
  std::vector<uint8_t> buffer(size_t{4} << 20);
  InputEncoder encoder(buffer.data(), buffer.size());
  for (int64_t f = 0; f < kTenMinutes; ++f) encoder.Add(frame(f));
  encoder.Finish();
  const size_t hashes = static_cast<size_t>(kTenMinutes / kReplayHashEvery + 1);
  return kReplayHeaderBytes + 64 + kRunStartBytes + encoder.size() + 8 * hashes;
}

void ReportSizes(const InputScript& script) {
  const size_t autopilot = TenMinuteReplayBytes([&](int64_t f) {
    uint8_t keys[256];
    int32_t pads[2];
    script.StateAt(f % kLongRunFrames, keys, pads);
    return MakeFrameInput(keys, pads);
  });
  std::mt19937 random(1);
  const int kPlayerKeys[] = {44, 31, 200, 203, 205, 208, 23, 36, 37, 38, 42, 30};
  const size_t busiest = TenMinuteReplayBytes([&](int64_t) {
    uint8_t keys[256] = {};
    for (int key : kPlayerKeys) keys[key] = random() & 1;
    const int32_t pads[2] = {0, 0};
    return MakeFrameInput(keys, pads);
  });
  std::printf("ten minutes for two: %.1f KB as the autopilot plays, %.1f KB with keys changing on"
              " every frame\n",
              static_cast<double>(autopilot) / 1024.0, static_cast<double>(busiest) / 1024.0);
}

// Records the long run as `velmora --practice --players 2 --seed 1` plays it.
Replay RecordLongRun(const InputScript& script) {
  HeadlessPlatform platform(HeadlessPlatform::Options{false, false, 1000});
  WorldPtr world = MakeWorld(&platform);
  SeedRandom(*world, 1);
  world->process.launchPending = 1;
  world->process.launchPlayerCount = 2;
  world->process.practice = kPracticeStage;
  ReplayRecorder recorder;
  LoopOptions options;
  options.script = &script;
  options.maxFrames = kLongRunFrames;
  options.recorder = &recorder;
  options.recordPath = "replay_bench.vrp";
  RunMainLoop(*world, options);
  recorder.EndNow(*world, ReplayEnding::kStopped);
  std::vector<uint8_t> bytes;
  std::string error;
  Replay replay;
  if (!ReadWholeFile("replay_bench.vrp", kReplayMaxBytes, &bytes, &error) ||
      !ParseReplay(bytes.data(), bytes.size(), &replay, &error)) {
    std::fprintf(stderr, "replay_bench: %s\n", error.c_str());
  }
  if (world->timingLog != nullptr) std::fclose(world->timingLog);
  return replay;
}

void ReportVerify(const Replay& replay) {
  HeadlessPlatform platform(HeadlessPlatform::Options{false, false, 1000});
  WorldPtr world = MakeWorld(&platform);
  ReplayPlayback playback(replay);
  playback.Prepare(*world);
  LoopOptions options;
  options.playback = &playback;
  const auto start = Clock::now();
  RunMainLoop(*world, options);
  const double seconds = SecondsSince(start);
  std::printf("verifying the stage-0 run (%lld frames, %zu hashes, %s): %.0f ms, %.1f us a frame\n",
              static_cast<long long>(replay.frames), replay.hashes.size(),
              playback.mismatchFrame() < 0 ? "all match" : "MISMATCH", seconds * 1e3,
              seconds * 1e6 / static_cast<double>(replay.frames));
  if (world->timingLog != nullptr) std::fclose(world->timingLog);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: replay_bench STAGE0_SCRIPT (run from the build folder)\n", stderr);
    return 2;
  }
  InputScript script;
  std::string error;
  if (!script.Load(argv[1], &error)) {
    std::fprintf(stderr, "replay_bench: %s\n", error.c_str());
    return 2;
  }
  ReportSizes(script);
  ReportVerify(RecordLongRun(script));
  return 0;
}
