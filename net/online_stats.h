// What a session measured, for standard error and the benchmarks: the delay
// and round trip it played at, its frames, how often and how long it waited
// for the partner, and why it ended.
#pragma once

#include <cstdint>
#include <string>

#include "net/session.h"

struct OnlineStats {
  int32_t delay = 0;
  int32_t roundTripMs = -1;
  int64_t frames = 0;        // frames played in lockstep
  int64_t waitedFrames = 0;  // of them, frames that had to wait for the partner
  int64_t waitedMs = 0;      // time spent waiting
  int64_t firstWaited = -1;  // the first of them, counted from the session's first frame
  int64_t longestWaitMs = 0;
  int64_t refusedPackets = 0;    // sealed by the partner, but refused by the reader
  int64_t droppedDatagrams = 0;  // unread or unproven: from strangers, forged, repeated
  SessionEnd end = SessionEnd::kNone;
  std::string endMessage;    // why the session ended, as the log says it
};

// The frame about to be played (the stats.frames-th) waited waitedMs for the
// partner's input.
void CountWait(OnlineStats& stats, int32_t waitedMs);

// One line with the stats.
std::string DescribeOnlineStats(const OnlineStats& stats);
