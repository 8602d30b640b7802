// The boss fight: the two boss slots with their shot groups, entry, phases,
// emitters, damage, defeat and drawing.
#pragma once

#include "world/records.h"

struct World;

constexpr int kBossEntryTableSize = 10;
constexpr int kBossPhaseTableSize = 30;
constexpr int kBossEmitterTableSize = 60;

// Places the stage's bosses (the entry routine of StageIndex).
void EnterStageBosses(World& world);
void StepBossPhases(World& world);
void MoveBossHitRects(World& world);
void DamageBoss(World& world, int slot);
void StepBossShotGroups(World& world);
void MoveBossBulletRects(World& world);
void CheckBossDefeat(World& world);
void DrawBosses(World& world);
void DrawBossBullets(World& world);

// Lowest idle group (0-3) of the boss, or -1 when all four run.
int FindFreeBossShotGroup(const BossRecord& boss);
// Lowest free bullet slot of the group, or -1 when all 1000 fly.
int FindFreeBossBulletSlot(const BossRecord& boss, int group);
// Starts a volley run by the emitter `kind` for `duration` frames in the lowest
// idle group; with all four groups running the volley is lost.
void StartBossShotGroup(BossRecord& boss, int kind, int duration);
