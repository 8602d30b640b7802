// Helpers for the boss tests: a world with both characters in play and a boss
// placed by hand, and a way to run one emitter without moving its bullets.
#pragma once

#include <vector>

#include "boss/boss.h"
#include "boss/boss_shared.h"
#include "tests/stage_support.h"
#include "world/sound_requests.h"

// A fighting 40 x 40 boss centred on (x, y), its rectangle centred on it.
inline BossRecord& PlaceTestBoss(World& world, int slot, double x, double y, int32_t phase = 14,
                                 int32_t hp = 1000) {
  BossRecord& boss = world.run.bosses[slot];
  boss.state = kBossFighting;
  boss.phase = phase;
  boss.hp = hp;
  boss.slotNumber = slot;
  boss.brightness = 255;
  boss.drawScale = 1;
  boss.x = x;
  boss.y = y;
  boss.width = 40;
  boss.height = 40;
  boss.rect.left = x - 20;
  boss.rect.top = y - 20;
  boss.rect.right = x + 20;
  boss.rect.bottom = y + 20;
  return boss;
}

// The first character at (x1, y1), the second at (x2, y2), both playing.
struct BossGame : StageGame {
  explicit BossGame(double x1 = 100, double y1 = 150, double x2 = 100, double y2 = 330)
      : StageGame(x1, y1, x2, y2) {
    first().y = y1;
    second().y = y2;
    w().process.sceneState = kSceneBossFight;
  }
  BossRecord& boss(int slot = 0) { return w().run.bosses[slot]; }
  BossShotGroup& group(int slot = 0, int g = 0) { return w().run.bosses[slot].groups[g]; }
  bool SoundRequested(int slot) const {
    return (world->process.soundRequests[slot].requested & kSoundPlay) != 0;
  }
};

// Starts `kind` in the boss's lowest idle group and calls its emitter for the
// group's first `frames` counter values without moving anything; returns the
// group index.
inline int RunEmitterFrames(World& world, BossRecord& boss, int kind, int frames,
                            int duration = 5000) {
  const int g = FindFreeBossShotGroup(boss);
  StartBossShotGroup(boss, kind, duration);
  for (int f = 0; f < frames; ++f) {
    RunBossEmitter(world, boss, g);
    boss.groups[g].header.counter += 1;
  }
  return g;
}

// Active effects of one kind, in pool order.
inline std::vector<const EffectRecord*> ActiveEffects(const World& world, int kind) {
  std::vector<const EffectRecord*> out;
  for (const EffectRecord& e : world.run.effects) {
    if (e.active > 0 && e.kind == kind) out.push_back(&e);
  }
  return out;
}

// Active effect sequences of one kind, in pool order.
inline std::vector<const EffectSequence*> ActiveSequences(const World& world, int kind) {
  std::vector<const EffectSequence*> out;
  for (const EffectSequence& s : world.run.sequences) {
    if (s.active > 0 && s.kind == kind) out.push_back(&s);
  }
  return out;
}

inline std::vector<const BulletRecord*> ActiveBullets(const BossShotGroup& group, int mode = -1) {
  std::vector<const BulletRecord*> out;
  for (const BulletRecord& b : group.slots) {
    if (b.active != 0 && (mode < 0 || b.mode == mode)) out.push_back(&b);
  }
  return out;
}
