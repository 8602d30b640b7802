// The cost of one stage frame in the headless backend: both characters in play,
// presses every other frame (volleys, charge taps, movement), all 640 enemy
// bullet slots in flight, the status band and the whole painter's order. Prints
// microseconds per frame and frames per second, then the same frames recorded
// for a replay (each frame's input kept, the world hash every 60 frames), with
// the two parts of the recording's cost apart.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_world.h"
#include "game/stage_frame.h"
#include "world/world.h"
#include "input/pad.h"
#include "platform/headless/headless_platform.h"
#include "player/player.h"
#include "replay/input_stream.h"
#include "replay/recorder.h"
#include "world/hash.h"

namespace {

void FillEnemyBullets(World& world) {
  for (int e = 0; e < kEnemyPoolSize; ++e) {
    EnemyRecord& enemy = world.run.enemies[e];
    enemy.shotGroup.header.state = kShotGroupOwnerGone;
    for (int k = 0; k < kEnemyBulletCount; ++k) {
      BulletRecord& b = enemy.shotGroup.slots[k];
      b.active = 1;
      b.x = 620.0 - 9.0 * e;
      b.y = 30.0 + 38.0 * k;
      b.angle = 3.14159263 + 0.01 * k;
      b.speed = 0.0;  // they hang where they are, so the field stays full
      b.scale = 1.0;
      b.rect.left = b.x - 5;
      b.rect.right = b.x + 5;
      b.rect.top = b.y - 5;
      b.rect.bottom = b.y + 5;
    }
  }
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Stage frames with the input of the real loop; recorded when a recorder is given.
void RunFrames(World& w, HeadlessPlatform& platform, int frames, ReplayRecorder* recorder) {
  uint8_t keys[256] = {};
  const auto start = Clock::now();
  for (int f = 0; f < frames; ++f) {
    platform.ClearScreen();
    const int32_t press = f % 2 == 0 ? (1 << 4) : 0;
    const int32_t move = (f / 60) % 2 == 0 ? 1 << 0 : 1 << 3;
    const int32_t pads[2] = {press | move, press | move};
    const FrameInput input = MakeFrameInput(keys, pads);
    if (recorder != nullptr) recorder->RecordInput(w, input);
    uint8_t held[256];
    int32_t padsHeld[2];
    ExpandFrameInput(input, held, padsHeld);
    PollKeyboard(w, held);
    PollJoypad(w, 0, padsHeld[0]);
    PollJoypad(w, 1, padsHeld[1]);
    StageFrame(w);
    if (recorder != nullptr) recorder->AfterStep(w, kSceneStagePlay);
    w.process.sceneState = kSceneStagePlay;
  }
  const double seconds = SecondsSince(start);
  std::printf("%d stage frames%s: %.2f us per frame, %.0f frames per second (%zu draws in the"
              " last; characters in states %d and %d)\n",
              frames, recorder != nullptr ? ", recorded" : "", seconds * 1e6 / frames,
              frames / seconds, platform.draws().size(), w.run.players[kFirstPlayer].state,
              w.run.players[kSecondPlayer].state);
}

// The recording's two costs alone: keeping a frame's input, and one world hash.
void ReportRecordingParts(World& w, int frames) {
  std::vector<uint8_t> buffer(size_t{4} << 20);
  InputEncoder encoder(buffer.data(), buffer.size());
  uint8_t keys[256] = {};
  auto start = Clock::now();
  for (int f = 0; f < frames; ++f) {
    keys[44] = f % 2 == 0;
    const int32_t pads[2] = {(f / 60) % 2, 0};
    encoder.Add(MakeFrameInput(keys, pads));
  }
  const double inputSeconds = SecondsSince(start);
  const int hashes = 20;
  uint64_t sum = 0;
  start = Clock::now();
  for (int k = 0; k < hashes; ++k) sum += HashWorld(w);
  const double hashSeconds = SecondsSince(start) / hashes;
  std::printf("recording: %.3f us per frame for the input; %.2f ms per world hash, %.2f us per"
              " frame at one hash in 60 (%llx)\n",
              inputSeconds * 1e6 / frames, hashSeconds * 1e3, hashSeconds * 1e6 / 60,
              static_cast<unsigned long long>(sum & 0xf));
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 20000;
  HeadlessPlatform platform;
  WorldPtr world = MakeBenchWorld(&platform, kSceneStagePlay);
  World& w = *world;
  FillEnemyBullets(w);
  // Far from the bullets, and blinking never, so every hazard slot is tested.
  for (PlayerRecord& p : w.run.players) {
    p.x = 20.0;
    p.rect.left = 15.0;
    p.rect.right = 25.0;
    p.blinkTimer = 0;
  }

  RunFrames(w, platform, frames, nullptr);
  ReplayRecorder recorder;
  // The recorder starts on a run's set-up frame; the bench world is past it.
  w.process.sceneState = kSceneStartRun;
  recorder.BeforeFrame(w);
  w.process.sceneState = kSceneStagePlay;
  RunFrames(w, platform, frames, &recorder);
  ReportRecordingParts(w, frames);
  return 0;
}
