// The cost of one stage frame in the headless backend: both characters in play,
// presses every other frame (volleys, charge taps, movement), all 640 enemy
// bullet slots in flight, the status band and the whole painter's order. Prints
// microseconds per frame and frames per second.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_world.h"
#include "game/stage_frame.h"
#include "world/world.h"
#include "input/pad.h"
#include "platform/headless_platform.h"
#include "player/player.h"

namespace {

void FillEnemyBullets(World& world) {
  for (int e = 0; e < kEnemyPoolSize; ++e) {
    EnemyRecord& enemy = world.run.enemies[e];
    enemy.shotGroup.header.state = 2;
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

  uint8_t keys[256] = {};
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    platform.ClearScreen();
    const int32_t press = f % 2 == 0 ? (1 << 4) : 0;
    const int32_t move = (f / 60) % 2 == 0 ? 1 << 0 : 1 << 3;
    PollKeyboard(w, keys);
    PollJoypad(w, 0, press | move);
    PollJoypad(w, 1, press | move);
    StageFrame(w);
    w.process.sceneState = kSceneStagePlay;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d stage frames: %.2f us per frame, %.0f frames per second (%zu draws in the last;"
              " characters in states %d and %d)\n",
              frames, seconds * 1e6 / frames, frames / seconds, platform.draws().size(),
              w.run.players[0].state, w.run.players[1].state);
  return 0;
}
