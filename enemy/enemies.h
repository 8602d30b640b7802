// The enemy pool: spawning from the wave table, movement, damage, death, drawing.
#pragma once

#include "world/records.h"

class JsonWriter;
struct World;

int FindFreeEnemySlot(const World& world);
void SpawnDueEnemies(World& world);
void MoveEnemies(World& world);
void MoveEnemyHitRects(World& world);
void DamageEnemy(World& world, EnemyRecord& enemy);
void KillDeadEnemies(World& world);
void DrawEnemies(World& world);

// The dump sections "enemies" (live enemies and dead ones whose bullets still
// fly), "WaveTable" (rows with a time) and, through the effects, "effects",
// "effectSequences", "screenShake" and "items".
void DumpEnemies(JsonWriter& json, World& world);
