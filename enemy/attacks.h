// Enemy attack kinds: which frames of a running shot group fire, and how each
// bullet is set up. The shot group step moves the bullets; these only fire.
#pragma once

#include "world/records.h"

struct World;

using AttackRoutine = void (*)(World& world, EnemyRecord& enemy);

// Entries 0-3 hold routines; 4-59 are empty and no wave row may name them.
constexpr int kAttackTableSize = 60;

// True when the number names a routine of the table (negative kinds fire nothing
// and are valid too, see the wave reader).
bool IsAttackKind(int kind);
// Calls the attack kind of the enemy's running shot group (the enemy group step
// calls it before the group counter advances).
void RunAttackKind(World& world, EnemyRecord& enemy);
