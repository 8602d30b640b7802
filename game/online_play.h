// Online play from the driver's side: the game's first frame, the connection
// screen while the session is set up, then frames in lockstep until the run
// leaves for the title, the frame limit is reached or the session breaks off.
#pragma once

#include <cstdint>
#include <string>

#include "game/main_loop.h"
#include "net/online_stats.h"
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

enum class OnlineEnd {
  kFrameLimit,  // maxFrames reached
  kTitle,       // the session is over; the game goes on at the title
  kNoSession,   // none started (no host there, a refusal); the game goes on at the title
  kClosed,      // the window was closed
  kQuit,        // the game quit
};

OnlineEnd RunOnlinePlay(World& world, NetLink& link, const OnlinePlayOptions& options,
                        OnlineStats* stats);
