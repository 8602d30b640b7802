// Hostile bullets: the strict contact rule, the spawner every owner fires
// through, the mover with each owner's bounds, the enemy group's slot search and
// step (motion, removal bounds, group states) and the bullets' drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "bullet/bullet.h"
#include "bullet/bullet_flight.h"
#include "enemy/shot_groups.h"
#include "platform/platform.h"
#include "tests/stage_support.h"

namespace {

// Below(v) and Above(v): the neighbouring doubles, one step from an edge.
double Below(double v) { return std::nextafter(v, -1e300); }
// nextafter toward ±1e300 moves by exactly one representable double. A case just past an edge
// therefore differs from the edge case by the smallest step the mover can tell apart.
double Above(double v) { return std::nextafter(v, 1e300); }

// The movers of the owners, by the owner's number as the case tables name them.
bool MoveAs(BulletOwner owner, std::span<BulletRecord> slots, double originX, double originY) {
  // The switch turns a runtime owner into the template argument MoveBullets needs at compile time,
  // so one case table can drive all three movers.
  switch (owner) {
    case kEnemyGroupBullets: return MoveBullets<kEnemyGroupBullets>(slots, originX, originY);
    case kBossGroupBullets: return MoveBullets<kBossGroupBullets>(slots, originX, originY);
    case kTurretBullets: return MoveBullets<kTurretBullets>(slots, originX, originY);
  }
  // Reached only for an owner value other than the three listed, which reports no bullet in
  // flight.
  return false;
}
// Enemy-group bullets get no separate rectangle pass, because their own step moves the rectangle,
// as the motion test's table records. Only boss and turret owners call MoveBulletRects here.
void MoveRectsAs(BulletOwner owner, std::span<BulletRecord> slots) {
  if (owner == kBossGroupBullets) MoveBulletRects<kBossGroupBullets>(slots);
  if (owner == kTurretBullets) MoveBulletRects<kTurretBullets>(slots);
}

// A bullet centred at 95 spans 90 to 100, so its right edge equals the target's left edge at 100,
// and that counts as no hit. At 95.001 the right edge is 100.001, which overlaps by 0.001 and
// hits. Both axes use strict inequality.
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

// Slot 0 is flying, and slot 1 is free but keeps the stale age 77 and speed 9 of an earlier
// bullet. The spawn must choose slot 1 and overwrite every field, so age returns to 0 and speed
// becomes the shot's 3.
TEST(SpawnBullet, FillsTheLowestFreeSlotWholeFromTheShot) {
  BulletRecord slots[kEnemyBulletCount] = {};
  slots[0].active = 1;
  // The slot to be reused still holds its last bullet.
  PlaceBullet(slots[1], 7, 8, 30, 30, 4, 4);
  slots[1].active = 0;
  slots[1].age = 77;
  slots[1].speed = 9;
  const BulletRecord* b = SpawnBullet(
      slots, {.x = 100, .y = 50, .angle = 0.5, .speed = 3, .set = 2, .colour = 7,
              .blend = kBlendAdd, .amount = 120, .scale = 1.5, .w = 12, .h = 8, .mode = 4,
              .window = 30, .drawAngle = 1.25, .vx = -1, .vy = 2, .turn = 1, .emitterInt = 6,
              .emitterReal = 0.25});
  ASSERT_EQ(b, &slots[1]);
  EXPECT_EQ(b->active, 1);
  EXPECT_EQ(b->age, 0);
  EXPECT_EQ(b->imageSet, 2);
  EXPECT_EQ(b->colour, 7);
  EXPECT_EQ(b->mode, 4);
  EXPECT_EQ(b->blend, kBlendAdd);
  EXPECT_EQ(b->blendAmount, 120);
  EXPECT_EQ(b->removalWindow, 30);
  EXPECT_EQ(b->turn, 1);
  EXPECT_EQ(b->angle, 0.5);
  EXPECT_EQ(b->drawAngle, 1.25);
  EXPECT_EQ(b->speed, 3.0);
  EXPECT_EQ(b->scale, 1.5);
  EXPECT_EQ(b->x, 100.0);
  EXPECT_EQ(b->y, 50.0);
  EXPECT_EQ(b->vx, -1.0);
  EXPECT_EQ(b->vy, 2.0);
  EXPECT_EQ(b->hitWidth, 12.0);
  EXPECT_EQ(b->hitHeight, 8.0);
  EXPECT_EQ(b->emitterInt, 6);
  EXPECT_EQ(b->emitterReal, 0.25);
  // The rectangle is centred on the position using the hit size: 100 ± 12/2 gives 94 to 106, and
  // 50 ± 8/2 gives 46 to 54.
  EXPECT_EQ(b->rect.left, 94.0);
  EXPECT_EQ(b->rect.top, 46.0);
  EXPECT_EQ(b->rect.right, 106.0);
  EXPECT_EQ(b->rect.bottom, 54.0);
}

// The shot gives only position, angle and speed. The draw angle follows the flight angle 2.5,
// scale resets to 1 over the stale 4, the removal window defaults to 100, blend is none with
// amount 0 over the stale 9, and velocity and turn are zero.
TEST(SpawnBullet, AnOrdinaryShotIsDrawnAtItsFlightAngleAndBoundForAHundredFrames) {
  BulletRecord slots[1] = {};
  slots[0].scale = 4;
  slots[0].blendAmount = 9;
  const BulletRecord* b = SpawnBullet(slots, {.x = 10, .y = 20, .angle = 2.5, .speed = 1});
  ASSERT_EQ(b, &slots[0]);
  EXPECT_EQ(b->drawAngle, 2.5);
  EXPECT_EQ(b->scale, 1.0);
  EXPECT_EQ(b->removalWindow, 100);
  EXPECT_EQ(b->blend, kBlendNone);
  EXPECT_EQ(b->blendAmount, 0);
  EXPECT_EQ(b->vx, 0.0);
  EXPECT_EQ(b->turn, 0);
  // With zero hit width and height the rectangle collapses onto the centre, so its left equals x,
  // which is 10.
  EXPECT_EQ(b->rect.left, 10.0);  // no hit size
}

// Each case marks some of the ten slots as flying at x = 300 + k with image set 0. The shot, which
// has image set 3, must land in the lowest unmarked slot, or return nullptr when none is free.
TEST(SpawnBullet, TakesTheLowestFreeSlotAndAFullPoolSkipsTheShot) {
  struct Case {
    const char* name;
    std::vector<int> flying;
    int expected;   // -1: skipped
  };
  const Case cases[] = {
      {"an empty pool: the first slot", {}, 0},
      {"the lowest of two gaps", {0, 1, 2, 4, 5, 6, 7, 8, 9}, 3},
      {"a gap below a flying slot", {0, 2}, 1},
      {"only the last slot free", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
      {"all ten flying", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1},
  };
  for (const Case& c : cases) {
    BulletRecord slots[kEnemyBulletCount] = {};
    for (int k : c.flying) PlaceBullet(slots[k], 300 + k, 200);
    const BulletRecord* b = SpawnBullet(slots, {.x = 1, .y = 2, .set = 3});
    if (c.expected < 0) {
      EXPECT_EQ(b, nullptr) << c.name;
    } else {
      EXPECT_EQ(b, &slots[c.expected]) << c.name;
    }
    // The bullets in flight are untouched, whether or not the shot found a slot.
    for (int k : c.flying) {
      EXPECT_EQ(slots[k].x, 300.0 + k) << c.name;
      // An image set still at 0 shows that the shot's set 3 was written over no flying bullet.
      EXPECT_EQ(slots[k].imageSet, 0) << c.name;
    }
  }
}

// Each edge has a pair of cases: one exactly on the edge and one a single double beyond it. A
// bullet exactly on the enemy right edge (660), the boss right edge (700) or the boss bottom edge
// (540) is freed, so the kept case there is Below(edge). The turret bounds are the scroll minus 10
// (990, 190) and plus 650 and 490 (1650, 690).
TEST(MoveBullets, EachOwnerKeepsABulletOnItsLastValueInsideAndFreesItOneStepOut) {
  struct Case {
    const char* edge;
    BulletOwner owner;
    double x, y;   // where the still bullet lies
    bool stays;
  };
  // Enemy groups: x in [-20, 660), y in [-20, 500]. Boss groups: x in [-60, 700),
  // y in [-60, 540), within the removal window. Turrets: 10 pixels round the
  // screen in field coordinates; the scroll is (1000, 200).
  const Case cases[] = {
      {"enemy left", kEnemyGroupBullets, -20, 240, true},
      {"enemy left", kEnemyGroupBullets, Below(-20), 240, false},
      {"enemy top", kEnemyGroupBullets, 320, -20, true},
      {"enemy top", kEnemyGroupBullets, 320, Below(-20), false},
      {"enemy right", kEnemyGroupBullets, Below(660), 240, true},
      {"enemy right", kEnemyGroupBullets, 660, 240, false},
      {"enemy bottom", kEnemyGroupBullets, 320, 500, true},
      {"enemy bottom", kEnemyGroupBullets, 320, Above(500), false},
      {"boss left", kBossGroupBullets, -60, 240, true},
      {"boss left", kBossGroupBullets, Below(-60), 240, false},
      {"boss top", kBossGroupBullets, 320, -60, true},
      {"boss top", kBossGroupBullets, 320, Below(-60), false},
      {"boss right", kBossGroupBullets, Below(700), 240, true},
      {"boss right", kBossGroupBullets, 700, 240, false},
      {"boss bottom", kBossGroupBullets, 320, Below(540), true},
      {"boss bottom", kBossGroupBullets, 320, 540, false},
      {"turret left", kTurretBullets, 990, 400, true},
      {"turret left", kTurretBullets, Below(990), 400, false},
      {"turret top", kTurretBullets, 1300, 190, true},
      {"turret top", kTurretBullets, 1300, Below(190), false},
      {"turret right", kTurretBullets, 1650, 400, true},
      {"turret right", kTurretBullets, Above(1650), 400, false},
      {"turret bottom", kTurretBullets, 1300, 690, true},
      {"turret bottom", kTurretBullets, 1300, Above(690), false},
  };
  for (const Case& c : cases) {
    BulletRecord slots[kEnemyBulletCount] = {};
    BulletRecord& bullet = slots[4];
    PlaceBullet(bullet, c.x, c.y);
    // Boss-group bullets are kept only within their removal window. A window of 100 lets a fresh
    // bullet be judged by position alone.
    bullet.removalWindow = 100;
    // Only turret bounds read the origin. The other owners get (0, 0), so their bounds stay in
    // screen coordinates.
    const bool origin = c.owner == kTurretBullets;
    const bool inFlight = MoveAs(c.owner, slots, origin ? 1000 : 0, origin ? 200 : 0);
    EXPECT_EQ(bullet.active != 0, c.stays) << c.edge << " at " << c.x << "," << c.y;
    EXPECT_EQ(inFlight, c.stays) << c.edge;
    // Age rises by one whether the bullet stays or is freed, so the step ages a bullet even on the
    // frame that frees it.
    EXPECT_EQ(bullet.age, 1) << c.edge;
  }
}

// The velocity is (1, -0.5), the angle 0.5 and the speed 3. Enemy and boss groups add the polar
// step, cos(0.5)·3 ≈ 2.633 and sin(0.5)·3 ≈ 1.438, to the velocity. Turrets move by velocity
// alone, so they land at (301, 199.5).
TEST(MoveBullets, EachOwnerStepsByItsOwnMotionAndMovesTheRectangleWhenItsRowSays) {
  struct Case {
    BulletOwner owner;
    bool polar;           // the angle and speed count, besides the velocity
    bool rectInTheStep;   // else MoveBulletRects moves it
  };
  const Case cases[] = {
      {kEnemyGroupBullets, true, true},
      {kBossGroupBullets, true, false},
      {kTurretBullets, false, false},
  };
  for (const Case& c : cases) {
    BulletRecord slots[kEnemyBulletCount] = {};
    BulletRecord& bullet = slots[0];
    PlaceBullet(bullet, 300, 200, 10, 10, 1.0, -0.5);
    bullet.angle = 0.5;
    bullet.speed = 3.0;
    bullet.removalWindow = 100;
    const double dx = c.polar ? 1.0 + std::cos(0.5) * 3.0 : 1.0;
    const double dy = c.polar ? -0.5 + std::sin(0.5) * 3.0 : -0.5;
    MoveAs(c.owner, slots, 0, 0);
    EXPECT_DOUBLE_EQ(bullet.x, 300 + dx) << c.owner;
    EXPECT_DOUBLE_EQ(bullet.y, 200 + dy) << c.owner;
    // For boss and turret bullets the rectangle is still at 295 after MoveBullets. Callers must
    // follow with MoveBulletRects, or the rectangle stays one step behind the position.
    EXPECT_DOUBLE_EQ(bullet.rect.left, c.rectInTheStep ? 295 + dx : 295) << c.owner;
    if (c.rectInTheStep) continue;
    MoveRectsAs(c.owner, slots);
    EXPECT_DOUBLE_EQ(bullet.rect.left, 295 + dx) << c.owner;
    EXPECT_DOUBLE_EQ(bullet.rect.bottom, 205 + dy) << c.owner;
  }
}

// With slots 3 and 7 freed, the search returns the lower one, 3. With every slot active it returns
// -1.
TEST(FindFreeBulletSlot, LowestFreeSlotOrMinusOneWhenAllTenFly) {
  EnemyRecord enemy{};
  EXPECT_EQ(FindFreeBulletSlot(enemy), 0);
  for (BulletRecord& bullet : enemy.shotGroup.slots) bullet.active = 1;
  EXPECT_EQ(FindFreeBulletSlot(enemy), -1);
  enemy.shotGroup.slots[7].active = 0;
  enemy.shotGroup.slots[3].active = 0;
  EXPECT_EQ(FindFreeBulletSlot(enemy), 3);
}

// Only the bullet is placed; the enemy and group are left as StageGame made them. One step moves
// the bullet by velocity plus the polar step, carries the rectangle along, and ages it from 0 to
// 1.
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

// The bullet starts one (1, 1) step short of the listed point, so removal is judged on the moved
// position. The right edge at 660 is exclusive, while left -20, top -20 and bottom 500 are
// inclusive, matching the enemy row of the mover test.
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

// A running group counts up from 5 to 6, while every other state leaves the counter at 5. A dead
// enemy marks its group owner-gone while a bullet still flies, even if the group was idle. With
// nothing in flight, the group ends idle whatever the enemy's state.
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

// The kind -1 group is running with a bullet out, and its counter still goes from 0 to 1, so a
// negative kind does not stop frame counting.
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

// Images 500 to 509 are indexed by colour, so colour 4 draws handle 504 and colour 9 draws 509.
// The shake (3, -2) is added to each centre: 100.25 + 3 = 103.25 and 50.5 − 2 = 48.5 for the first
// bullet, and 203 and 58 for the second. Draws come in enemy order, 2 before 7.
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
  // The blend is reset and earlier records are cleared, so the two recorded draws and their blend
  // values come only from DrawEnemyBullets.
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
