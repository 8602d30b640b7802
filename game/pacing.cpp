/*
 * Sleeps until the next frame is due, in cycles of 60 frames. Each frame's due time is counted
 * from the cycle's start rather than from the previous frame, so rounding does not build up within
 * a cycle.
 */
#include "game/pacing.h"

#include <cstdio>

#include "world/world.h"
#include "platform/file_open.h"
#include "platform/platform.h"

void WaitForNextFrame(World& world, int32_t speedPercent) {
  if (speedPercent < 1 || speedPercent > kFullSpeedPercent) speedPercent = kFullSpeedPercent;
  // 100000 / (60 x 100) rounds to exactly 1000 / 60: full speed keeps its schedule.
  const double period = 100000.0 / (60.0 * speedPercent);
  const int32_t cycle = 100000 / speedPercent;
  Platform& platform = *world.platform;
  FramePacing& pacing = world.process.pacing;
  if (!world.timingLogOpened) {
    world.timingLogOpened = true;
    // A read-only working folder only loses the log; the pacing does not need it.
    world.timingLog = OpenFile("txt.txt", "w");
  }
  int32_t wait = 0;
  // At 100 percent the period is about 16.67, so frame 30 is due 500 ms after cycleStartTime.
  if (pacing.frameCycleIndex != 0) {
    int32_t now = platform.NowMs();
    double due = pacing.frameCycleIndex * period + pacing.cycleStartTime;
    wait = static_cast<int32_t>(due) - now;
  } else if (pacing.lastFrameTime != 0) {
    int32_t now = platform.NowMs();
    wait = pacing.cycleStartTime + cycle - now;
  }
  if (world.timingLog != nullptr) std::fprintf(world.timingLog, "%d:%d\n", pacing.frameCycleIndex, wait);
  if (wait > 0) platform.SleepMs(wait);
  int32_t t = platform.NowMs();
  if (pacing.frameCycleIndex == 0) pacing.cycleStartTime = t;
  pacing.lastFrameTime = t;
  pacing.frameCycleIndex = (pacing.frameCycleIndex + 1) % 60;
}
