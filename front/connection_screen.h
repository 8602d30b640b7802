// The screen shown while an online session is set up, and the notice when one
// ends early: what is happening, the measured round trip, the input delay, and
// how to leave; and the note shown in play while the partner is late. It draws
// plain values; the session itself is the driver's.
#pragma once

#include <cstdint>

struct World;

enum class ConnectionStep {
  kWaiting,     // host: waiting on the port
  kConnecting,  // joiner: no answer yet
  kMeasuring,   // connected; timing the round trip
  kStarting,    // the delay is decided
  kEnded,       // the session ended early; the notice says why
  kNotStarted,  // no session came about (no host, a refusal); the notice says why
};

struct ConnectionView {
  ConnectionStep step = ConnectionStep::kWaiting;
  int32_t port = 0;
  const char* address = "";  // joiner: the host asked for
  const char* code = "";     // host: the join code to give the partner
  int32_t roundTripMs = -1;  // -1: not measured yet
  int32_t delay = 0;         // 0: not decided yet
  const char* notice = "";   // kEnded: why, in the log's words
};

// Draws the screen into the cleared frame.
void DrawConnectionScreen(World& world, const ConnectionView& view);

// The note over a frame held while the partner's input is late.
constexpr const char kPartnerWaitNote[] = "相手を待っています";
void DrawPartnerWaitNote(World& world);
