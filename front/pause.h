// Pause, continue and game over.
#pragma once

#include <cstdint>

struct World;

// Enters the pause state when slot 0's pause button reads 1.
void CheckPause(World& world, int32_t pauseState);
