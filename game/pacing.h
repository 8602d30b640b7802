// Frame pacing: 60 frames a second on a schedule that restarts every 60 frames
// from the real time of frame 0, so lateness never carries into the next cycle.
#pragma once

#include <cstdint>

struct World;

constexpr double kFramePeriodMs = 1000.0 / 60.0;

// Sleeps until the frame's due time, logs the wait and advances the cycle.
void WaitForNextFrame(World& world);
