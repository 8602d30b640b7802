// The firing every boss emitter goes through: the group's slots, the spark.
#include "boss/boss_shared.h"

#include "world/world.h"
#include "effect/effects.h"

BulletRecord* FireBossBullet(World& world, BossRecord& boss, int group, const BulletShot& shot) {
  if (group < 0 || group >= kBossGroupCount) return nullptr;
  BulletRecord* b = SpawnBullet(boss.groups[group].slots, shot);
  if (b != nullptr && shot.spark) SpawnSparkEffect(world, b->x, b->y);
  return b;
}
