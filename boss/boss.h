// The boss fight: the two boss slots with their shot groups, entry, phases,
// emitters, damage, defeat and drawing.
#pragma once

struct World;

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
