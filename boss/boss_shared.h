// What the boss units share among themselves: the routine signatures of the
// phase and emitter families, the table dispatchers and the bullet fill every
// emitter goes through.
#pragma once

#include <optional>

#include "platform/platform.h"
#include "world/geometry.h"
#include "world/random.h"
#include "world/records.h"

struct World;

constexpr int kFieldWidth = 640;
constexpr int kFieldHeight = 480;

using BossPhase = void (*)(World&, BossRecord&);
using BossEmitter = void (*)(World&, BossRecord&, int group);

// Calls the phase routine named by the boss's phase field (nothing for an
// empty or out-of-range entry).
void RunBossPhase(World& world, BossRecord& boss);
// Calls the emitter named by the group's kind (nothing for an empty or
// out-of-range entry).
void RunBossEmitter(World& world, BossRecord& boss, int group);

// One boss bullet as an emitter describes it. Unlisted values are those of an
// ordinary shot: drawn at its flight angle, no Cartesian velocity, not mirrored.
struct BossShot {
  double x = 0, y = 0;
  double angle = 0;
  double speed = 0;
  int32_t set = 0, colour = 0;
  BlendMode blend = kBlendNone;
  int32_t amount = 0;
  double scale = 1;
  double w = 0, h = 0;
  int32_t mode = 0;
  int32_t window = 100;
  std::optional<double> drawAngle = std::nullopt;
  double vx = 0, vy = 0;
  uint8_t turn = 0;
  int32_t emitterInt = 0;
  double emitterReal = 0;
  bool spark = false;   // a spark effect where the bullet appears
};

// Fills the lowest free slot of the group with the shot, its rectangle centred
// on it; returns the bullet, or nullptr when the group is full (the shot is
// skipped, and so is its spark).
BulletRecord* FireBossBullet(World& world, BossRecord& boss, int group, const BossShot& shot);

// Places the hit rectangle around the bullet's centre from its hit size.
void CentreBulletRect(BulletRecord& bullet);
// The bullet moves with the boss's Cartesian velocity.
inline void FollowBoss(BulletRecord& bullet, const BossRecord& boss) {
  bullet.vx = boss.vx;
  bullet.vy = boss.vy;
}

// Visits every active bullet of the group in slot order, with its slot index.
// Bullets fired during the visit into later slots are visited too.
template <typename Visit>
void ForEachActiveBullet(BossShotGroup& group, Visit visit) {
  for (int k = 0; k < kBossBulletCount; ++k) {
    if (group.slots[k].active != 0) visit(group.slots[k], k);
  }
}
