// The world hash: a 64-bit summary of the simulation, the same for the same run
// on every compiler, build type and system. Replays store it and online play
// exchanges it; a difference names the frame where two runs part.
#pragma once

#include <cstdint>

struct World;

uint64_t HashWorld(const World& world);
