/*
 * Adds up a session's waits and formats the stats as one log line.
 */
#include "net/online_stats.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

void CountWait(OnlineStats& stats, int32_t waitedMs) {
  // Only the first wait records firstWaited, using the frames count at that moment.
  if (stats.waitedFrames++ == 0) stats.firstWaited = stats.frames;
  stats.waitedMs += waitedMs;
  stats.longestWaitMs = std::max<int64_t>(stats.longestWaitMs, waitedMs);
}

std::string DescribeOnlineStats(const OnlineStats& stats) {
  char line[256];
  std::snprintf(line, sizeof line,
                "online: delay %d frames, round trip %d ms, %" PRId64 " frames, %" PRId64
                " waited (%" PRId64 " ms), %" PRId64 " packets refused, %" PRId64
                " stray datagrams dropped",
                stats.delay, stats.roundTripMs, stats.frames, stats.waitedFrames, stats.waitedMs,
                stats.refusedPackets, stats.droppedDatagrams);
  // snprintf cuts the line at 255 characters.
  return line;
}
