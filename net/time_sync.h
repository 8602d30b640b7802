// The lockstep's time sync: how long a side that had to wait for its partner's
// input holds its next frame back, so that the two clocks settle where neither
// waits (GGPO's time sync, in its simplest form).
#pragma once

#include <cstdint>

// One frame at 60 frames a second.
constexpr double kFrameMs = 1000.0 / 60.0;
// A wait this short found the partner's input just arriving: the edge of the
// delay's window.
constexpr int32_t kEdgeWaitMs = 2;

// How the last frame's inputs came: at once, or after a wait for the partner.
struct PartnerWait {
  bool waited = false;
  int32_t ms = 0;  // how long; 0 for a wait that ended within the clock's millisecond
};

// How much later than its rhythm the next frame is due after the wait, at an
// input delay of delay frames and the measured round trip.
int32_t HoldBackMs(const PartnerWait& wait, int32_t delay, int32_t roundTripMs);
