// Drawing the bosses' sprites and their bullets, with the screen shake.
#include <algorithm>

#include "world/world.h"
#include "boss/boss.h"
#include "effect/effects.h"
#include "boss/boss_shared.h"
#include "platform/platform.h"

namespace {

constexpr int kSaucerSet = 10;
constexpr int kSaucerFrames = 4;

int32_t BossSprite(const World& world, const BossRecord& boss) {
  const AssetHandles& assets = world.process.assets;
  if (boss.character < 0 || boss.character >= kBossCharacters) return 0;
  if (boss.animationFrame < 0 || boss.animationFrame >= 4) return 0;
  return assets.bossCharacterImages[boss.character][boss.animationFrame];
}

int32_t BulletImage(const World& world, const BulletRecord& b) {
  const AssetHandles& assets = world.process.assets;
  if (b.imageSet == kSaucerSet) return assets.saucerImages[(b.age % 40) / 10 % kSaucerFrames];
  const int index = b.imageSet * 10 + b.colour;
  if (b.imageSet < 0 || b.colour < 0 || b.colour > 9 || index >= kBossBulletSets * 10) return 0;
  return assets.bossBulletImages[index];
}

// The beam segments fade below 0 at their end: drawn as 0, as the library would.
int Amount(const BulletRecord& b) { return std::clamp(b.blendAmount, 0, 255); }

}  // namespace

void DrawBosses(World& world) {
  Platform& platform = *world.platform;
  for (const BossRecord& boss : world.run.bosses) {
    if (boss.state != kBossFighting) continue;
    // Left set after the draw, like every brightness the bosses use (255).
    platform.SetDrawBright(boss.brightness, boss.brightness, boss.brightness);
    const DrawPoint at = Shaken(world, boss.x, boss.y);
    platform.DrawRotated(at.x, at.y, boss.drawScale, boss.drawAngle, BossSprite(world, boss), true,
                         boss.turn != 0);
  }
}

// A defeated boss's bullets are still drawn until the next group step frees them.
void DrawBossBullets(World& world) {
  Platform& platform = *world.platform;
  for (const BossRecord& boss : world.run.bosses) {
    for (const BossShotGroup& group : boss.groups) {
      if (group.header.state == kShotGroupIdle) continue;
      for (const BulletRecord& b : group.slots) {
        if (b.active == 0) continue;
        if (b.blend != kBlendNone) platform.SetDrawBlendMode(b.blend, Amount(b));
        const DrawPoint at = Shaken(world, b.x, b.y);
        platform.DrawRotated(at.x, at.y, b.scale, b.drawAngle, BulletImage(world, b), true,
                             b.turn != 0);
        if (b.blend != kBlendNone) platform.SetDrawBlendMode(kBlendNone, 0);
      }
    }
  }
}
