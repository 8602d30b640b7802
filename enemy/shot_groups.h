// The enemies' shot groups: each enemy owns one group of ten bullets, which an
// attack routine fills and which flies on after its enemy is gone.
#pragma once

#include "world/records.h"

struct World;

// Lowest free slot of an enemy's group, or -1.
int FindFreeBulletSlot(const EnemyRecord& enemy);
// Group step of the 64 enemy slots: attack routines, motion, removal, group end.
void StepEnemyShotGroups(World& world);
void DrawEnemyBullets(World& world);
// Every enemy bullet in flight vanishes in a spark and every group ends: the
// boss fight steps no enemy groups, so a bullet left over would hang in place.
void ClearEnemyBullets(World& world);
