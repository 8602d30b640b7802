// The enemies' shot groups: the slot search, the group step of the 64 enemy
// slots (attack routine, motion, removal, group end) and drawing. A group
// outlives its enemy: the bullets fly on until they leave.
#include "enemy/shot_groups.h"

#include <iterator>

#include "bullet/bullet_flight.h"
#include "effect/effects.h"
#include "enemy/attacks.h"
#include "platform/platform.h"
#include "world/world.h"

namespace {

void StepEnemyGroup(World& world, EnemyRecord& enemy) {
  ShotGroupHeader& header = enemy.shotGroup.header;
  if (enemy.active == 0) {
    header.state = kShotGroupOwnerGone;
  } else if (header.state == kShotGroupRunning) {
    // The attack routine sees counter 0 on the group's first frame.
    if (header.kind >= 0) RunAttackKind(world, enemy);
    header.counter += 1;
  }
  // A group with nothing in flight ends, even if its enemy meant to fire again.
  if (!MoveBullets<kEnemyGroupBullets>(enemy.shotGroup.slots)) header.state = kShotGroupIdle;
}

}  // namespace

int FindFreeBulletSlot(const EnemyRecord& enemy) {
  return LowestFreeSlot(enemy.shotGroup.slots);
}

void StepEnemyShotGroups(World& world) {
  for (EnemyRecord& enemy : world.run.enemies) StepEnemyGroup(world, enemy);
}

void ClearEnemyBullets(World& world) {
  for (EnemyRecord& enemy : world.run.enemies) {
    for (BulletRecord& bullet : enemy.shotGroup.slots) {
      if (bullet.active == 0) continue;
      bullet.active = 0;
      SpawnSparkEffect(world, bullet.x, bullet.y);
    }
    enemy.shotGroup.header.state = kShotGroupIdle;
  }
}

void DrawEnemyBullets(World& world) {
  Platform& platform = *world.platform;
  const AssetHandles& assets = world.process.assets;
  for (const EnemyRecord& enemy : world.run.enemies) {
    for (const BulletRecord& bullet : enemy.shotGroup.slots) {
      if (bullet.active == 0) continue;
      if (bullet.blend != kBlendNone) platform.SetDrawBlendMode(bullet.blend, bullet.blendAmount);
      // A colour or set outside the table draws nothing rather than reading past it.
      const int index = bullet.imageSet * 10 + bullet.colour;
      const bool known =
          index >= 0 && index < static_cast<int>(std::size(assets.enemyBulletImages));
      const int32_t handle = known ? assets.enemyBulletImages[index] : 0;
      const DrawPoint at = Shaken(world, bullet.x, bullet.y);
      platform.DrawRotated(at.x, at.y, bullet.scale, bullet.drawAngle, handle, true, false);
      if (bullet.blend != kBlendNone) platform.SetDrawBlendMode(kBlendNone, 0);
    }
  }
}
