// The cost of one boss frame in the headless backend: both characters in play
// and firing, both stage-0 bosses fighting their timetables, and all 8000 boss
// bullet slots in flight under emitters whose updates visit every bullet (the
// flower, the shimmering fans, the pinwheel's turning arms, the spiral), with
// the whole painter's order. Prints microseconds per frame and frames per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_world.h"
#include "game/stage_frame.h"
#include "world/world.h"
#include "boss/boss.h"
#include "input/pad.h"
#include "platform/headless/headless_platform.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  HeadlessPlatform platform;
  WorldPtr world = MakeBenchWorld(&platform, kSceneBossFight);
  World& w = *world;
  EnterStageBosses(w);
  w.stage.stageClock = 8501;
  w.stage.stageLength = 8500;
  FillBossBullets(w);
  // Far from the bullets, and blinking never, so every hazard slot is tested.
  for (PlayerRecord& p : w.run.players) {
    p.x = 20.0;
    p.rect.left = 15.0;
    p.rect.right = 25.0;
    p.blinkTimer = 0;
  }

  uint8_t keys[256] = {};
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    platform.ClearScreen();
    const int32_t press = f % 2 == 0 ? (1 << 4) : 0;
    PollKeyboard(w, keys);
    PollJoypad(w, 0, press);
    PollJoypad(w, 1, press);
    BossFrame(w);
    w.process.sceneState = kSceneBossFight;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int bullets = 0;
  for (const BossRecord& boss : w.run.bosses) {
    for (const BossShotGroup& group : boss.groups) {
      for (const BulletRecord& b : group.slots) bullets += b.active != 0 ? 1 : 0;
    }
  }
  std::printf("%d boss frames: %.2f us per frame, %.0f frames per second (%d boss bullets and"
              " %zu draws in the last; bosses in states %d and %d)\n",
              frames, seconds * 1e6 / frames, frames / seconds, bullets, platform.draws().size(),
              w.run.bosses[0].state, w.run.bosses[1].state);
  return 0;
}
