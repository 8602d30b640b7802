#include "net/time_sync.h"

#include <algorithm>

// A side that had to wait is ahead of its partner: its frames are due later by
// the wait from now on rather than hurried to catch up. A long wait is mostly
// the partner's hiccup, which it catches up on, and the wait alone evens that
// out. A wait of a millisecond or two means this side stands at the very edge
// of the delay's window, where any hiccup makes it wait again (it did, every
// few frames): it holds back by half the window less the trip as well. Half,
// not all of it: the same short wait also follows a partner's hiccup just
// longer than the window, and a whole window's step would then put the partner
// at the edge in turn.
int32_t HoldBackMs(const PartnerWait& wait, int32_t delay, int32_t roundTripMs) {
  if (!wait.waited) return 0;
  if (wait.ms > kEdgeWaitMs) return wait.ms;
  const double window = delay * kFrameMs - roundTripMs / 2.0;
  return wait.ms + std::max(0, static_cast<int32_t>(window / 2));
}
