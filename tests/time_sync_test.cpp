// The time sync's hold-back: nothing without a wait, the wait itself after a
// long one, and at the window's edge the wait plus half of what the delay
// leaves beyond half the round trip, never less than the wait.
#include <gtest/gtest.h>

#include "net/packet.h"
#include "net/time_sync.h"

namespace {

TEST(TimeSync, HoldBackFollowsTheWaitAndTheWindow) {
  const struct {
    const char* rule;
    PartnerWait wait;
    int32_t delay;
    int32_t roundTripMs;
    int32_t holdMs;
  } cases[] = {
      {"no wait holds nothing", {false, 0}, 2, 20, 0},
      {"no wait holds nothing at the largest delay", {false, 0}, kMaxInputDelay, 0, 0},
      {"a wait just past the edge holds itself", {true, kEdgeWaitMs + 1}, 2, 20, kEdgeWaitMs + 1},
      {"a long wait holds itself", {true, 300}, kMaxInputDelay, 0, 300},
      // 2 frames (33.3 ms) less 10 ms of trip leave 23.3 ms; half is 11.
      {"a wait at the edge adds half the window", {true, kEdgeWaitMs}, 2, 20, kEdgeWaitMs + 11},
      {"a wait of no measure adds half the window", {true, 0}, 2, 20, 11},
      {"half the largest window", {true, kEdgeWaitMs}, kMaxInputDelay, 0, kEdgeWaitMs + 125},
      // 16.7 ms less 16.5 ms leave 0.17 ms: half of it is no whole millisecond.
      {"a window just open adds nothing", {true, 1}, kMinInputDelay, 33, 1},
      {"a trip longer than the delay adds nothing", {true, 1}, kMinInputDelay, 100, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoldBackMs(c.wait, c.delay, c.roundTripMs), c.holdMs) << c.rule;
  }
}

}  // namespace
