// Helpers shared by the boss units: random reals, aiming and
// the bullet fill every emitter goes through.
#include "boss/boss_shared.h"

#include <cmath>

#include "world/random.h"
#include "world/world.h"
#include "boss/boss.h"
#include "effect/effects.h"


void CentreBulletRect(BulletRecord& bullet) {
  bullet.rect = CentredRect(bullet.x, bullet.y, bullet.hitWidth, bullet.hitHeight);
}

BulletRecord* FireBossBullet(World& world, BossRecord& boss, int group, const BossShot& shot) {
  const int slot = FindFreeBossBulletSlot(boss, group);
  if (slot < 0) return nullptr;
  BulletRecord& b = boss.groups[group].slots[slot];
  // A reused slot still holds its last bullet: every field is set.
  b = BulletRecord{};
  b.active = 1;
  b.imageSet = shot.set;
  b.colour = shot.colour;
  b.mode = shot.mode;
  b.blend = shot.blend;
  b.blendAmount = shot.amount;
  b.removalWindow = shot.window;
  b.turn = shot.turn;
  b.angle = shot.angle;
  b.drawAngle = shot.drawAngle.value_or(shot.angle);
  b.speed = shot.speed;
  b.scale = shot.scale;
  b.x = shot.x;
  b.y = shot.y;
  b.vx = shot.vx;
  b.vy = shot.vy;
  b.hitWidth = shot.w;
  b.hitHeight = shot.h;
  b.emitterInt = shot.emitterInt;
  b.emitterReal = shot.emitterReal;
  CentreBulletRect(b);
  if (shot.spark) SpawnSparkEffect(world, b.x, b.y);
  return &b;
}
