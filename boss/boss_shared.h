// What the boss units share among themselves: the routine signatures of the
// phase and emitter families, the table dispatchers and the firing of a bullet
// every emitter goes through.
#pragma once

#include "bullet/bullet.h"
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

// Fires the shot into the lowest free slot of the group, with its spark when it
// asks for one; returns the bullet, or nullptr when the group is full (the shot
// is skipped, and so is its spark).
BulletRecord* FireBossBullet(World& world, BossRecord& boss, int group, const BulletShot& shot);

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
