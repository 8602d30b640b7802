// A session's wait figures: the first frame that waited, the count, the sum and
// the longest.
#include <gtest/gtest.h>

#include "net/online_stats.h"

namespace {

TEST(OnlineStats, WaitsAreCountedFromTheFirstFrameThatWaited) {
  OnlineStats stats;
  const int32_t waitsByFrame[] = {0, 0, 5, 0, 40, 1, 0};
  for (const int32_t waitedMs : waitsByFrame) {
    if (waitedMs > 0) CountWait(stats, waitedMs);
    ++stats.frames;
  }
  EXPECT_EQ(stats.firstWaited, 2);
  EXPECT_EQ(stats.waitedFrames, 3);
  EXPECT_EQ(stats.waitedMs, 46);
  EXPECT_EQ(stats.longestWaitMs, 40);
}

TEST(OnlineStats, AWaitOnTheFirstFrameIsFrameZero) {
  OnlineStats stats;
  CountWait(stats, 0);
  ++stats.frames;
  CountWait(stats, 7);
  EXPECT_EQ(stats.firstWaited, 0);
  EXPECT_EQ(stats.waitedFrames, 2);
  EXPECT_EQ(stats.longestWaitMs, 7);
}

}  // namespace
