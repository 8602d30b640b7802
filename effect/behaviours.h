// Effect behaviours: one small routine per effect kind that fades, grows, spins,
// jitters or pins its effect, called once per frame before the effect moves.
#pragma once

#include "world/records.h"

struct World;

using EffectBehaviour = void (*)(World& world, EffectRecord& effect);

// Calls the routine of the effect's kind; a kind without one leaves it as it is.
void RunEffectBehaviour(World& world, EffectRecord& effect);
