// The attack table of ordinary enemies: one aimed shot, three aimed shots a
// second apart, or five horizontal shots. The group counter says how many frames
// the attack has run; each routine fires on its own counter values.
#include "enemy/attacks.h"

#include <iterator>

#include "world/random.h"
#include "world/aiming.h"
#include "world/world.h"
#include "bullet/bullet.h"
#include "enemy/enemies.h"
#include "enemy/shot_groups.h"
#include "platform/platform.h"

namespace {

// One enemy bullet at the enemy's centre, in the lowest free slot of its group;
// a full group skips the shot, and draws no colour for it.
void FireEnemyBullet(World& world, EnemyRecord& enemy, double angle, double speed, double vx,
                     double vy) {
  if (FindFreeBulletSlot(enemy) < 0) return;
  const int32_t colour = GetRand(world, 8);
  SpawnBullet(enemy.shotGroup.slots,
              {.x = enemy.x, .y = enemy.y, .angle = angle, .speed = speed, .colour = colour,
               .blend = kBlendAlpha, .amount = 255, .w = 10, .h = 10, .window = 0, .vx = vx,
               .vy = vy});
}

// Aimed when it is fired, so every shot of a volley aims afresh.
void FireAimed(World& world, EnemyRecord& enemy) {
  FireEnemyBullet(world, enemy, TargetPlayer(world, enemy.x, enemy.y), 3, 0, 0);
}

bool EverySecondUpTo(int counter, int last) {
  return counter >= 0 && counter <= last && counter % 60 == 0;
}

void AttackSingleAimed(World& world, EnemyRecord& enemy) {
  if (enemy.shotGroup.header.counter == 0) FireAimed(world, enemy);
}

void AttackThreeAimed(World& world, EnemyRecord& enemy) {
  if (EverySecondUpTo(enemy.shotGroup.header.counter, 120)) FireAimed(world, enemy);
}

void AttackFiveRight(World& world, EnemyRecord& enemy) {
  if (EverySecondUpTo(enemy.shotGroup.header.counter, 240)) {
    FireEnemyBullet(world, enemy, 0, 0, 8, 0);
  }
}

void AttackFiveLeft(World& world, EnemyRecord& enemy) {
  if (EverySecondUpTo(enemy.shotGroup.header.counter, 240)) {
    FireEnemyBullet(world, enemy, 0, 0, -8, 0);
  }
}

constexpr AttackRoutine kAttackTable[] = {
    AttackSingleAimed,  // 0
    AttackThreeAimed,   // 1
    AttackFiveRight,    // 2
    AttackFiveLeft,     // 3
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 4-9 empty
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};  // 10-59 empty
static_assert(std::size(kAttackTable) == kAttackTableSize);

}  // namespace

bool IsAttackKind(int kind) {
  return kind < 0 || (kind < kAttackTableSize && kAttackTable[kind] != nullptr);
}

void RunAttackKind(World& world, EnemyRecord& enemy) {
  int kind = enemy.shotGroup.header.kind;
  // Negative kinds fire nothing; empty entries are refused by the wave reader and
  // never called here whatever placed the enemy.
  if (kind < 0 || kind >= kAttackTableSize || kAttackTable[kind] == nullptr) return;
  kAttackTable[kind](world, enemy);
}
