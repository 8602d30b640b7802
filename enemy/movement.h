// Enemy movement patterns: one small routine a pattern number. A routine only
// rewrites the enemy's velocity fields (and sprite turn) at chosen ages; the enemy
// mover integrates the motion after the call.
#pragma once

#include "world/records.h"

struct World;

using MovementRoutine = void (*)(World& world, EnemyRecord& enemy);

// Entries 0-72 hold routines; 73 and 74 are empty and no wave row may name them.
constexpr int kMovementTableSize = 75;
constexpr int kMovementPatternCount = 73;

// True when the number names a routine of the table.
bool IsMovementPattern(int pattern);
// Calls the enemy's pattern; a number without a routine leaves the enemy as it is.
void RunMovementPattern(World& world, EnemyRecord& enemy);
