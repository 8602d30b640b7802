// Frame pacing: 60 frames a second on a schedule that restarts every 60 frames
// from the real time of frame 0, so lateness never carries into the next cycle.
// A slower game speed stretches the schedule: the world still steps once a frame.
#pragma once

#include <cstdint>

struct World;

constexpr double kFramePeriodMs = 1000.0 / 60.0;

constexpr int32_t kFullSpeedPercent = 100;

// Sleeps until the frame's due time, logs the wait and advances the cycle; at a
// speed below 100 % the frames come at that share of 60 a second.
void WaitForNextFrame(World& world, int32_t speedPercent = kFullSpeedPercent);
