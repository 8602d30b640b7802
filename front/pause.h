// Pause, continue and game over.
#pragma once

#include <cstdint>

struct World;

// Enters the pause state when slot 0's pause button reads 1, keeping a copy of
// the frame just drawn to show behind the pause menu.
void CheckPause(World& world, int32_t pauseState);
// One frame of the pause menu (states 40 and 41); resumeState is 20 or 24.
void StepPause(World& world, int32_t resumeState);
// One frame of the game-over screen (state 38).
void StepGameOver(World& world);
