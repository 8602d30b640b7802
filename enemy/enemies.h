// The enemy pool: spawning from the wave table, movement, damage, death, drawing.
#pragma once

#include "world/records.h"

struct World;

int FindFreeEnemySlot(const World& world);
void SpawnDueEnemies(World& world);
void MoveEnemies(World& world);
void MoveEnemyHitRects(World& world);
void DamageEnemy(World& world, EnemyRecord& enemy);
void KillDeadEnemies(World& world);
void DrawEnemies(World& world);
