// Online play from the driver's side: the game's first frame, the connection
// screen while the session is set up, then frames in lockstep until the run
// leaves for the title, the frame limit is reached or the session breaks off.
#pragma once

#include <cstdint>
#include <string>

#include "game/main_loop.h"
#include "net/shared_run.h"

class NetLink;
struct World;

struct OnlinePlayOptions {
  NetRole role = kRoleHost;
  int32_t port = 0;                      // shown while waiting or connecting
  std::string address;                   // joiner: the host, as asked for
  SessionRun run;                        // host: the run to play
  std::string build;                     // this game's build identity
  // maxFrames (both sides stop after that game frame), script (this player's
  // input instead of its keys), screenshotPath, and the recorder that saves the
  // session as a replay of a local two-player run.
  LoopOptions loop;
  bool notices = true;                   // show why a session ended until a key is pressed
  bool realTime = false;                 // pace 60 frames a second by the real clock
};

struct OnlineStats {
  int32_t delay = 0;
  int32_t roundTripMs = -1;
  int64_t frames = 0;        // frames played in lockstep
  int64_t waitedFrames = 0;  // of them, frames that had to wait for the partner
  int64_t waitedMs = 0;      // time spent waiting
  int64_t firstWaited = -1;  // the first of them, counted from the session's first frame
  int64_t longestWaitMs = 0;
  int64_t refusedPackets = 0;
  std::string endMessage;    // why the session ended, as the log says it
};

enum class OnlineEnd {
  kFrameLimit,  // maxFrames reached
  kTitle,       // the session is over; the game goes on at the title
  kNoSession,   // none started (no host there, a refusal); the game goes on at the title
  kClosed,      // the window was closed
  kQuit,        // the game quit
};

OnlineEnd RunOnlinePlay(World& world, NetLink& link, const OnlinePlayOptions& options,
                        OnlineStats* stats);

// One line with the stats, for standard error and the benchmarks.
std::string DescribeOnlineStats(const OnlineStats& stats);
