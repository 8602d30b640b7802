// The world the frame benchmarks start from: two players at the start of a run,
// in the scene being measured, with a stage that never ends.
#pragma once

#include <iterator>

#include "effect/effects.h"
#include "game/stage_frame.h"
#include "input/pad.h"
#include "world/world.h"

inline WorldPtr MakeBenchWorld(Platform* platform, SceneStateNumber scene) {
  WorldPtr world = MakeWorld(platform);
  World& w = *world;
  ResetButtonMap(w);
  w.process.playerCount = 2;
  w.process.stageIndex = 0;
  w.process.sceneState = scene;
  PrepareRun(w);
  w.stage.stageClock = 1;
  w.stage.stageLength = 1 << 30;
  return world;
}

struct GroupFill {
  int kind;
  int mode;
  int age;   // past the kinds' opening frames, so their steady updates run
};

inline constexpr GroupFill kFills[kBossGroupCount] = {
    {12, 1, 100},   // petals: two random draws and the boss's velocity each
    {26, 11, 10},   // fan bodies: a random shimmer each
    {28, 1, 200},   // pinwheel arms: two cosines and two sines each
    {5, 1, 10},     // spiral rings: the cheapest update
};

// All 8000 boss bullet slots in flight under emitters whose updates visit every
// bullet (the flower, the shimmering fans, the pinwheel's turning arms, the spiral).
inline void FillBossBullets(World& world) {
  for (BossRecord& boss : world.run.bosses) {
    boss.hp = 1 << 30;  // nobody wins during the measurement
    for (int g = 0; g < kBossGroupCount; ++g) {
      BossShotGroup& group = boss.groups[g];
      group.header = {kShotGroupRunning, 600, 1 << 30, 1, kFills[g].kind};
      for (int k = 0; k < kBossBulletCount; ++k) {
        BulletRecord& b = group.slots[k];
        b = BulletRecord{};
        b.active = 1;
        b.age = kFills[g].age;
        b.mode = kFills[g].mode;
        b.imageSet = 1;
        b.colour = k % 10;
        b.blend = kBlendAdd;
        b.blendAmount = 200;
        b.scale = 1.0;
        b.x = 200.0 + (k % 40) * 10.5;
        b.y = 30.0 + (k / 40) * 16.0 + g * 2.0;
        b.hitWidth = 10;
        b.hitHeight = 10;
        b.emitterInt = 0;
        b.emitterReal = 4;   // the arms turn on small circles and stay in view
        b.rect.left = b.x - 5;
        b.rect.right = b.x + 5;
        b.rect.top = b.y - 5;
        b.rect.bottom = b.y + 5;
      }
    }
  }
}

// Kinds 8, 9 and 26 end with the characters' charge, so they are left out.
inline constexpr int kSteadyKinds[] = {0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33};

// The whole effect pool, of kinds that live on by themselves.
inline void FillEffects(World& w) {
  for (int i = 0; FindFreeEffectSlot(w) >= 0; ++i) {
    int kind = kSteadyKinds[i % std::size(kSteadyKinds)];
    EffectRecord* e = SpawnEffect(w, {.kind = static_cast<EffectKind>(kind), .group = 2,
                                      .frame = i % 10,
                                      .blend = i % 3 == 0 ? kBlendAdd : kBlendAlpha,
                                      .amount = 150, .scale = i % 2 == 0 ? 1.0 : 0.8});
    e->owner = kind == 4 ? i % kEnemyPoolSize : 0;
    e->x = 20 + (i * 37) % 600;
    e->y = 20 + (i * 53) % 400;
    if (i % 3 == 1) {
      e->drawStyle = kEffectBeam;
      e->beamLength = 200;
      e->beamThickness = 20;
    }
  }
}
