// The enemy pool: spawning from the wave table on the stage clock, movement,
// damage from the players' shots, death with its effect, sound and drop, drawing.
#include "enemy/enemies.h"

#include "world/exact_math.h"
#include "world/world.h"
#include "effect/effects.h"
#include "effect/items.h"
#include "enemy/movement.h"
#include "world/sound_requests.h"
#include "platform/platform.h"

namespace {

// Enemies leave the pool silently beyond this margin around the screen.
constexpr double kBoundLeft = -200;
constexpr double kBoundRight = 840;
constexpr double kBoundTop = -200;
constexpr double kBoundBottom = 680;

void SpawnFromRow(World& world, const WaveRow& row, int slot) {
  EnemyRecord& e = world.run.enemies[slot];
  // Clearing the whole record also erases bullets a previous enemy left flying.
  e = EnemyRecord{};
  e.movementPattern = row.movementPattern;
  e.hitPoints = row.hitPoints;
  e.imageKind = row.imageKind;
  e.fireTime = row.fireTime;
  e.attackKind = row.attackKind;
  e.itemKind = row.itemKind;
  e.hitWidth = row.hitWidth;
  e.hitHeight = row.hitHeight;
  e.x = row.x;
  e.y = row.y;
  e.active = 1;
  e.drawScale = 1;
  e.rect = CentredRect(e.x, e.y, e.hitWidth, e.hitHeight);
  SpawnEnemyAppearEffect(world, e.x, e.y, slot);
}

double StepX(const EnemyRecord& e) { return e.vx + ExactCos(e.angle) * e.speed; }
double StepY(const EnemyRecord& e) { return e.vy + ExactSin(e.angle) * e.speed; }

bool OutOfBounds(const EnemyRecord& e) {
  return e.x < kBoundLeft || e.x > kBoundRight || e.y < kBoundTop || e.y > kBoundBottom;
}

void StartShotGroup(EnemyRecord& e) {
  e.shotGroup = EnemyShotGroup{};
  e.shotGroup.header.state = kShotGroupRunning;
  e.shotGroup.header.counter = 0;
  e.shotGroup.header.kind = e.attackKind;
}

void MoveOneEnemy(World& world, EnemyRecord& e) {
  RunMovementPattern(world, e);
  e.x += StepX(e);
  e.y += StepY(e);
  e.age += 1;
  e.animationFrame = (e.age % 18) / 6;
  if (OutOfBounds(e)) e.active = 0;
  // Every enemy still alive on the stage's last enemy frame vanishes.
  if (world.stage.stageClock == world.stage.stageLength - 1) e.active = 0;
  // Runs even for an enemy just removed: the group step then sees it gone.
  if (e.age == e.fireTime && e.shotGroup.header.state == kShotGroupIdle) StartShotGroup(e);
}

bool ShotHitsEnemy(const ShotRecord& shot, const EnemyRecord& e) {
  return shot.active > 0 && RectsOverlap(shot.rect, e.rect);
}

// A shot that hits is used up, so a lower enemy slot shields the higher ones.
void TakeShot(World& world, ShotRecord& shot, EnemyRecord& e) {
  if (!ShotHitsEnemy(shot, e)) return;
  e.hitPoints -= shot.damage;
  shot.active = 0;
  RequestSound(world, kSoundDamage);
}

// A special stays on the field and hurts on every frame of overlap.
void TakeSpecial(World& world, const ShotRecord& special, EnemyRecord& e) {
  if (!ShotHitsEnemy(special, e)) return;
  e.hitPoints -= special.damage;
  RequestSound(world, kSoundDamage);
}

}  // namespace

int FindFreeEnemySlot(const World& world) {
  return LowestFreeSlot(world.run.enemies);
}

void SpawnDueEnemies(World& world) {
  for (const WaveRow& row : world.run.waveTable) {
    if (row.time != world.stage.stageClock) continue;
    int slot = FindFreeEnemySlot(world);
    // A full pool loses the row for good; it does not wait for a free slot.
    if (slot < 0) continue;
    SpawnFromRow(world, row, slot);
  }
}

void MoveEnemies(World& world) {
  for (EnemyRecord& e : world.run.enemies) {
    if (e.active) MoveOneEnemy(world, e);
  }
}

void MoveEnemyHitRects(World& world) {
  for (EnemyRecord& e : world.run.enemies) {
    if (!e.active) continue;
    double dx = StepX(e);
    double dy = StepY(e);
    MoveRect(e.rect, dx, dy);
  }
}

void DamageEnemy(World& world, EnemyRecord& enemy) {
  if (!enemy.active) return;
  PlayerRecord& first = world.run.players[kFirstPlayer];
  PlayerRecord& second = world.run.players[kSecondPlayer];
  // Option shots beyond the first sixteen pass through enemies.
  for (int i = 0; i < kOptionShotsTestedByField; ++i) {
    TakeShot(world, first.mainShots[i], enemy);
    TakeShot(world, first.optionShots[i], enemy);
    TakeShot(world, second.mainShots[i], enemy);
    TakeShot(world, second.optionShots[i], enemy);
  }
  TakeSpecial(world, first.special, enemy);
  TakeSpecial(world, second.special, enemy);
}

void KillDeadEnemies(World& world) {
  for (EnemyRecord& e : world.run.enemies) {
    // Exactly zero hit points survives.
    if (!e.active || e.hitPoints >= 0) continue;
    e.active = 0;
    SpawnEnemyDeathEffect(world, e.x, e.y);
    DropItem(world, e);
    RequestSound(world, kSoundEnemyDeath);
  }
}

void DrawEnemies(World& world) {
  Platform& platform = *world.platform;
  const int32_t* images = world.process.assets.enemyImages;
  for (const EnemyRecord& e : world.run.enemies) {
    if (!e.active) continue;
    // The wave reader admits image sets 0-4 only; the guard keeps any other
    // enemy from reading outside the table.
    if (e.imageKind < 0 || e.imageKind > 4 || e.animationFrame < 0 || e.animationFrame > 3) {
      continue;
    }
    int image = e.imageKind * 4 + e.animationFrame;
    const DrawPoint at = Shaken(world, e.x, e.y);
    platform.DrawRotated(at.x, at.y, e.drawScale, e.drawAngle, images[image], true, false);
  }
}
