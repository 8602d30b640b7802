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
// Calls the attack kind of the enemy's running shot group (the enemy group step
// calls it before the group counter advances).
void RunAttackKind(World& world, EnemyRecord& enemy);
// The player the aiming rule picks from (x, y): the one playing if exactly one
// is, otherwise the nearer one, the first on a tie.
const PlayerRecord& PickTargetPlayer(const World& world, double x, double y);
// The direction from (x, y) to that player.
double TargetPlayer(const World& world, double x, double y);

// The dump sections "enemies" (live enemies and dead ones whose bullets still
// fly), "WaveTable" (rows with a time) and, through the effects, "effects",
// "effectSequences", "screenShake" and "items".
void DumpEnemies(JsonWriter& json, World& world);
