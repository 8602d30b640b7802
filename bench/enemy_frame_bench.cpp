// The cost of one stage frame at its busiest for enemies and effects, in the
// headless backend: 64 live enemies with all ten bullets each, a full pool of
// 512 effects (every kind that does not end by itself, a third of them beams),
// 16 items, both characters firing, and the whole painter's order. Prints
// microseconds per frame and frames per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bench/bench_world.h"
#include "game/stage_frame.h"
#include "world/world.h"
#include "effect/effects.h"
#include "input/pad.h"
#include "platform/headless/headless_platform.h"

namespace {

// Enemies stand in a grid on the right and never die; their bullets hang in
// flight (speed 0) so that every group stays full.
void FillEnemies(World& w) {
  for (int i = 0; i < kEnemyPoolSize; ++i) {
    EnemyRecord& e = w.run.enemies[i];
    e = EnemyRecord{};
    e.active = 1;
    e.movementPattern = 39;
    e.hitPoints = 1 << 30;
    e.drawScale = 1;
    e.itemKind = kItemNone;
    e.attackKind = -1;
    e.x = 330 + 36 * (i % 8);
    e.y = 40 + 50 * (i / 8);
    e.hitWidth = 24;
    e.hitHeight = 24;
    e.rect.left = e.x - 12;
    e.rect.right = e.x + 12;
    e.rect.top = e.y - 12;
    e.rect.bottom = e.y + 12;
    e.shotGroup.header.state = kShotGroupRunning;
    e.shotGroup.header.kind = -1;
    for (int k = 0; k < kEnemyBulletCount; ++k) {
      BulletRecord& b = e.shotGroup.slots[k];
      b.active = 1;
      b.blend = kBlendAlpha;
      b.blendAmount = 255;
      b.scale = 1.0;
      b.x = e.x - 8 * k;
      b.y = e.y + 3;
      b.rect.left = b.x - 5;
      b.rect.right = b.x + 5;
      b.rect.top = b.y - 5;
      b.rect.bottom = b.y + 5;
    }
  }
}

void FillItems(World& w) {
  for (int i = 0; i < kItemPoolSize; ++i) {
    ItemRecord& item = w.run.items[i];
    item = ItemRecord{};
    item.active = 1;
    item.kind = static_cast<ItemKind>(i % 3);   // speed, power, life in turn
    item.drawScale = 1;
    item.x = 300 + 20 * i;
    item.y = 450;
    item.rect.left = item.x - 15;
    item.rect.right = item.x + 15;
    item.rect.top = item.y - 15;
    item.rect.bottom = item.y + 15;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 5000;
  HeadlessPlatform platform;
  WorldPtr world = MakeBenchWorld(&platform, kSceneStagePlay);
  World& w = *world;
  FillEnemies(w);
  FillEffects(w);
  FillItems(w);
  // Out of the way of the enemies and their bullets, so that both stay in play.
  for (PlayerRecord& p : w.run.players) {
    p.x = 40.0;
    p.rect.left = 35.0;
    p.rect.right = 45.0;
  }

  uint8_t keys[256] = {};
  int fewestEnemies = kEnemyPoolSize;
  int fewestEffects = kEffectPoolSize;
  int fewestBullets = kEnemyPoolSize * kEnemyBulletCount;
  double seconds = 0;
  for (int f = 0; f < frames; ++f) {
    platform.ClearScreen();
    PollKeyboard(w, keys);
    const int32_t press = f % 2 == 0 ? (1 << 4) : 0;
    PollJoypad(w, 0, press);
    PollJoypad(w, 1, press);
    const auto start = std::chrono::steady_clock::now();
    StageFrame(w);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    w.process.sceneState = kSceneStagePlay;
    // Keep the load steady: refill what the frame used up (outside the timing).
    int enemies = 0;
    int bullets = 0;
    for (const EnemyRecord& e : w.run.enemies) {
      enemies += e.active;
      for (const BulletRecord& b : e.shotGroup.slots) bullets += b.active;
    }
    fewestBullets = std::min(fewestBullets, bullets);
    int effects = kEffectPoolSize;
    for (const EffectRecord& e : w.run.effects) effects -= e.active == 0;
    fewestEnemies = std::min(fewestEnemies, enemies);
    fewestEffects = std::min(fewestEffects, effects);
    FillEffects(w);
    FillItems(w);
  }
  std::printf(
      "%d stage frames with at least %d enemies, %d enemy bullets and %d effects: %.2f us per "
      "frame, %.0f frames per second (%zu draws in the last)\n",
      frames, fewestEnemies, fewestBullets, fewestEffects,
      seconds * 1e6 / frames, frames / seconds, platform.draws().size());
  return 0;
}
