// Online play from the driver's side: the game's first frame, the connection
// screen while the session is set up, then frames in lockstep until the run
// leaves for the title, the frame limit is reached or the session breaks off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/main_loop.h"
#include "net/join_code.h"
#include "net/online_stats.h"
#include "net/shared_run.h"

class DatagramSocket;
class PartnerLink;
struct World;

struct OnlinePlayOptions {
  NetRole role = kRoleHost;
  int32_t port = 0;                      // host: the port to wait on; joiner: the host's
  std::string address;                   // joiner: the host, as asked for
  JoinCode code;                         // the host's (a blank one makes a new code)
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

// Opens the network (a socket, the host's name looked up, the join code's key
// made) with the connection screen answering meanwhile, then plays. The host
// says its join code on standard error at once.
OnlineEnd RunOnlinePlay(World& world, const OnlinePlayOptions& options, OnlineStats* stats);
// The two halves of RunOnlinePlay, for a caller that must know the socket
// opened (the port free) before it changes anything: the socket the options
// ask for (null with why), and the session played over it.
std::unique_ptr<DatagramSocket> OpenOnlineSocket(const OnlinePlayOptions& options,
                                                 std::string* error);
OnlineEnd RunOnlinePlayOn(World& world, DatagramSocket& socket, const OnlinePlayOptions& options,
                          OnlineStats* stats);
// The same over a link already open (tests and benchmarks).
OnlineEnd RunOnlinePlayOver(World& world, PartnerLink& link, const OnlinePlayOptions& options,
                            OnlineStats* stats);

// A headless game's exit status after a session, besides 0 for a session that
// played to its end or its frame limit (README and --help list them).
constexpr int kExitNoSession = 4;        // none ever started
constexpr int kExitPartnerLeft = 5;      // the partner left before the end
constexpr int kExitPartnerSilent = 6;    // the partner fell silent
constexpr int kExitProtocolFault = 7;    // the partner broke the protocol
constexpr int kExitWorldsDiffered = 8;   // the two worlds differed
int OnlineExitStatus(OnlineEnd end, const OnlineStats& stats);
