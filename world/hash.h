// The world hash, for dumps and replays.
#pragma once

#include <cstdint>

struct World;

// Hash of every game value (process, run and stage state).
uint64_t HashWorld(const World& world);
