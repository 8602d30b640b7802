// Options: up to three satellites per character by power, in three formations,
// firing with the character's volleys.
#pragma once

#include "app/records.h"

struct World;

// One character's option steps in frame order: appear or vanish, place, trail,
// fire on a shot press, move the option shots and their rectangles.
void StepOptions(World& world, int player);
