// The boss record's per-frame steps: phases and movement with the wall bounce,
// the hit rectangle, damage from the players' shots, and the four shot groups
// with their bullets' motion, removal and end.
#include <cstring>

#include "world/exact_math.h"
#include "world/world.h"
#include "boss/boss.h"
#include "boss/boss_shared.h"
#include "bullet/bullet_flight.h"
#include "effect/effects.h"
#include "world/sound_requests.h"

namespace {

// Player 1's special and player 2's anchors always deal this much to a boss.
constexpr int32_t kHeavyShotDamage = 50;

double BossStepX(const BossRecord& boss) {
  return boss.vx + ExactCos(boss.moveAngle) * boss.moveSpeed;
}
double BossStepY(const BossRecord& boss) {
  return boss.vy + ExactSin(boss.moveAngle) * boss.moveSpeed;
}

// The position is not pulled back: a boss past a wall turns and walks out of it.
void BounceOffWalls(BossRecord& boss) {
  if (boss.x >= kFieldWidth - boss.width / 2 || boss.x < boss.width / 2) boss.vx = -boss.vx;
  if (boss.y >= kFieldHeight - boss.height / 2 || boss.y < boss.height / 2) boss.vy = -boss.vy;
}

bool ShotHitsBoss(const ShotRecord& shot, const BossRecord& boss) {
  return shot.active > 0 && RectsOverlap(shot.rect, boss.rect);
}

void HurtBoss(World& world, BossRecord& boss, ShotRecord& shot, int32_t damage) {
  boss.hp -= damage;
  shot.active = 0;  // one shot hits one boss once
  SpawnHitSpark(world, boss.x, boss.y);
  RequestSound(world, kSoundDamage);
}

template <int N>
void TestShots(World& world, BossRecord& boss, ShotRecord (&shots)[N], bool anchors) {
  for (ShotRecord& shot : shots) {
    if (!ShotHitsBoss(shot, boss)) continue;
    const bool anchor = anchors && shot.attached != 0;
    HurtBoss(world, boss, shot, anchor ? kHeavyShotDamage : shot.damage);
  }
}

// A defeated boss's bullets vanish where they are.
void MoveGroupBullets(BossShotGroup& group, bool bossDefeated) {
  if (!bossDefeated) {
    MoveBullets<kBossGroupBullets>(group.slots);
    return;
  }
  for (BulletRecord& b : group.slots) b.active = 0;
}

}  // namespace

int FindFreeBossShotGroup(const BossRecord& boss) {
  for (int g = 0; g < kBossGroupCount; ++g) {
    if (boss.groups[g].header.state == kShotGroupIdle) return g;
  }
  return -1;
}

int FindFreeBossBulletSlot(const BossRecord& boss, int group) {
  if (group < 0 || group >= kBossGroupCount) return -1;
  return LowestFreeSlot(boss.groups[group].slots);
}

void StartBossShotGroup(BossRecord& boss, int kind, int duration) {
  const int g = FindFreeBossShotGroup(boss);
  if (g < 0) return;
  // The slots need no clearing: a group ends only by being cleared whole.
  ShotGroupHeader& header = boss.groups[g].header;
  header.state = kShotGroupRunning;
  header.counter = 0;
  header.doneFlag = 0;
  header.kind = kind;
  header.duration = duration;
}

void StepBossPhases(World& world) {
  for (BossRecord& boss : world.run.bosses) {
    if (boss.state != kBossFighting) continue;
    RunBossPhase(world, boss);
    boss.x += BossStepX(boss);
    boss.y += BossStepY(boss);
    BounceOffWalls(boss);
    boss.counter += 1;
    boss.animationFrame = (boss.counter % 20) / 5;
  }
}

// The rectangle is placed around the centre rather than moved with it: moved by
// the velocity after a wall bounce, it would part from the boss by twice the
// turned component on every bounce and never come back.
void MoveBossHitRects(World& world) {
  for (BossRecord& boss : world.run.bosses) {
    if (boss.state != kBossFighting) continue;
    boss.rect = CentredRect(boss.x, boss.y, boss.width, boss.height);
  }
}

void DamageBoss(World& world, int slot) {
  if (slot < 0 || slot >= kBossSlotCount) return;
  BossRecord& boss = world.run.bosses[slot];
  if (boss.state != kBossFighting) return;
  PlayerRecord& first = world.run.players[kFirstPlayer];
  PlayerRecord& second = world.run.players[kSecondPlayer];
  TestShots(world, boss, first.mainShots, false);
  TestShots(world, boss, first.optionShots, false);
  if (ShotHitsBoss(first.special, boss)) HurtBoss(world, boss, first.special, kHeavyShotDamage);
  // The second character's special area is not tested against bosses; its
  // anchors are main shots.
  TestShots(world, boss, second.mainShots, true);
  TestShots(world, boss, second.optionShots, false);
}

void StepBossShotGroups(World& world) {
  for (BossRecord& boss : world.run.bosses) {
    for (int g = 0; g < kBossGroupCount; ++g) {
      BossShotGroup& group = boss.groups[g];
      if (group.header.state == kShotGroupIdle) continue;
      // A defeated boss's groups run out their durations, but its emitters
      // start nothing more: no bullets, sparks or shot sounds from the wreck.
      if (boss.state != kBossDefeated) RunBossEmitter(world, boss, g);
      MoveGroupBullets(group, boss.state == kBossDefeated);
      if (group.header.counter >= group.header.duration) std::memset(&group, 0, sizeof group);
      group.header.counter += 1;
    }
  }
}

void MoveBossBulletRects(World& world) {
  for (BossRecord& boss : world.run.bosses) {
    for (BossShotGroup& group : boss.groups) {
      if (group.header.state != kShotGroupIdle) MoveBulletRects<kBossGroupBullets>(group.slots);
    }
  }
}
