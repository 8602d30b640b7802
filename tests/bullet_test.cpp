// Hostile bullets: the strict contact rule, the slot search, the enemy group
// step (motion, removal bounds, group states) and the bullets' drawing.
#include <gtest/gtest.h>

#include "bullet/bullet.h"
#include "enemy/shot_groups.h"
#include "platform/platform.h"
#include "tests/stage_support.h"

namespace {

TEST(BulletHitsRect, OnlyStrictOverlapCounts) {
  struct Case {
    const char* name;
    double x, y;   // bullet centre; the bullet is 10 x 10, the target (100,100)-(110,110)
    bool hit;
  };
  const Case cases[] = {
      {"inside", 105, 105, true},
      {"right edge touches left", 95, 105, false},
      {"left edge touches right", 115, 105, false},
      {"bottom touches top", 105, 95, false},
      {"top touches bottom", 105, 115, false},
      {"a hair across the left edge", 95.001, 105, true},
      {"corner overlap", 96, 96, true},
      {"apart", 130, 130, false},
  };
  for (const Case& c : cases) {
    BulletRecord bullet;
    PlaceBullet(bullet, c.x, c.y);
    EXPECT_EQ(BulletHitsRect(bullet, {100, 100, 110, 110}), c.hit) << c.name;
  }
}

TEST(FindFreeBulletSlot, LowestFreeSlotOrMinusOneWhenAllTenFly) {
  EnemyRecord enemy{};
  EXPECT_EQ(FindFreeBulletSlot(enemy), 0);
  for (BulletRecord& bullet : enemy.shotGroup.slots) bullet.active = 1;
  EXPECT_EQ(FindFreeBulletSlot(enemy), -1);
  enemy.shotGroup.slots[7].active = 0;
  enemy.shotGroup.slots[3].active = 0;
  EXPECT_EQ(FindFreeBulletSlot(enemy), 3);
}

TEST(StepEnemyShotGroups, BulletMovesByPolarAndCartesianVelocityWithItsRectangle) {
  StageGame game;
  EnemyRecord& enemy = game.w().run.enemies[4];
  BulletRecord& bullet = enemy.shotGroup.slots[2];
  PlaceBullet(bullet, 300, 200, 10, 10, 1.0, -0.5);
  bullet.angle = 0.5;
  bullet.speed = 3.0;
  const double dx = 1.0 + std::cos(0.5) * 3.0;
  const double dy = -0.5 + std::sin(0.5) * 3.0;
  StepEnemyShotGroups(game.w());
  EXPECT_DOUBLE_EQ(bullet.x, 300 + dx);
  EXPECT_DOUBLE_EQ(bullet.y, 200 + dy);
  EXPECT_DOUBLE_EQ(bullet.rect.left, 295 + dx);
  EXPECT_DOUBLE_EQ(bullet.rect.bottom, 205 + dy);
  EXPECT_EQ(bullet.age, 1);
  EXPECT_EQ(bullet.active, 1);
}

TEST(StepEnemyShotGroups, RemovalBoundsAreAsymmetric) {
  struct Case {
    double x, y;   // where the bullet lands this step
    bool stays;
  };
  const Case cases[] = {
      {660.0, 200.0, false}, {659.9, 200.0, true}, {-20.0, 200.0, true},
      {-20.1, 200.0, false}, {300.0, 500.0, true}, {300.0, 500.1, false},
      {300.0, -20.0, true},  {300.0, -20.1, false},
  };
  for (const Case& c : cases) {
    StageGame game;
    EnemyRecord& enemy = game.w().run.enemies[0];
    enemy.active = 1;
    enemy.shotGroup.header.state = kShotGroupRunning;
    // Lands on (c.x, c.y) after one step of (1, 1).
    PlaceBullet(enemy.shotGroup.slots[0], c.x - 1.0, c.y - 1.0, 10, 10, 1.0, 1.0);
    StepEnemyShotGroups(game.w());
    EXPECT_EQ(enemy.shotGroup.slots[0].active != 0, c.stays) << c.x << "," << c.y;
  }
}

TEST(StepEnemyShotGroups, GroupStatesFollowTheEnemyAndTheBulletsInFlight) {
  struct Case {
    const char* name;
    int32_t enemyActive;
    ShotGroupState stateBefore;
    bool bulletInFlight;
    ShotGroupState stateAfter;
    int32_t counterAfter;
  };
  constexpr ShotGroupState kIdle = kShotGroupIdle, kRunning = kShotGroupRunning,
                           kGone = kShotGroupOwnerGone;
  const Case cases[] = {
      {"running with a bullet out", 1, kRunning, true, kRunning, 6},
      {"running with nothing out ends", 1, kRunning, false, kIdle, 6},
      {"enemy gone: owner gone, bullets fly on", 0, kRunning, true, kGone, 5},
      {"enemy gone and nothing out", 0, kRunning, false, kIdle, 5},
      {"idle group of a dead enemy still marked gone", 0, kIdle, true, kGone, 5},
      {"idle group of a live enemy does not count", 1, kIdle, true, kIdle, 5},
  };
  for (const Case& c : cases) {
    StageGame game;
    EnemyRecord& enemy = game.w().run.enemies[9];
    enemy.active = c.enemyActive;
    enemy.shotGroup.header.state = c.stateBefore;
    enemy.shotGroup.header.counter = 5;
    enemy.shotGroup.header.kind = 0;
    if (c.bulletInFlight) PlaceBullet(enemy.shotGroup.slots[6], 300, 200);
    StepEnemyShotGroups(game.w());
    EXPECT_EQ(enemy.shotGroup.header.state, c.stateAfter) << c.name;
    EXPECT_EQ(enemy.shotGroup.header.counter, c.counterAfter) << c.name;
  }
}

TEST(StepEnemyShotGroups, NegativeKindStillCountsFrames) {
  StageGame game;
  EnemyRecord& enemy = game.w().run.enemies[0];
  enemy.active = 1;
  enemy.shotGroup.header.state = kShotGroupRunning;
  enemy.shotGroup.header.kind = -1;
  PlaceBullet(enemy.shotGroup.slots[0], 300, 200);
  StepEnemyShotGroups(game.w());
  EXPECT_EQ(enemy.shotGroup.header.counter, 1);
}

TEST(DrawEnemyBullets, DrawsEveryLiveBulletShakenWithItsBlendIncludingDeadEnemies) {
  StageGame game;
  World& world = game.w();
  for (int k = 0; k < 10; ++k) world.process.assets.enemyBulletImages[k] = 500 + k;
  world.run.shake.shakeX = 3;
  world.run.shake.shakeY = -2;
  BulletRecord& additive = world.run.enemies[2].shotGroup.slots[1];
  PlaceBullet(additive, 100.25, 50.5);
  additive.colour = 4;
  additive.blend = kBlendAdd;
  additive.blendAmount = 120;
  additive.drawAngle = 0.75;
  additive.scale = 1.5;
  BulletRecord& plain = world.run.enemies[7].shotGroup.slots[0];  // its enemy is dead
  PlaceBullet(plain, 200, 60);
  plain.colour = 9;
  game.p().SetDrawBlendMode(kBlendNone, 0);
  game.p().ClearRecords();
  DrawEnemyBullets(world);
  const auto& draws = game.p().draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(FormatDrawCall(draws[0]),
            "rotated h=504 at=(103.25,48.5) scale=1.5 angle=0.75 trans=1 turn=0 blend=1/120 "
            "bright=255,255,255 mode=0");
  EXPECT_EQ(FormatDrawCall(draws[1]),
            "rotated h=509 at=(203,58) scale=1 angle=0 trans=1 turn=0 blend=0/0 "
            "bright=255,255,255 mode=0");
}

}  // namespace
