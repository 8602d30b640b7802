// The window around and within an online session: the connection screen until
// the session plays or ends, the notice of why it ended, and the frame held on
// the screen while the partner's input is late. Each loop keeps the window
// answering; none touches the world's records.
#pragma once

#include <cstdint>

class PartnerLink;
class Session;
struct OnlinePlayOptions;
struct World;

// Shows the connection screen until the session plays or ends; false when the
// window closes. Escape leaves.
bool ShowConnecting(World& world, Session& session, const OnlinePlayOptions& options);

// Says why the session ended on standard error and, when the options ask for
// notices, on the connection screen until the player reads it (shot or Escape,
// or a few seconds).
void ShowEndNotice(World& world, const Session& session, const OnlinePlayOptions& options);

// The frame last played, held on the screen during one wait for the partner.
struct HeldFrame {
  int32_t image = 0;     // the platform's copy of it
  bool holding = false;  // this wait has taken its copy
  uint32_t shownMs = 0;  // when it was last presented (the link's clock)
};

// One pass of a wait that has lasted waitedMs: the frame is presented again at
// the frame rate, and a wait of more than a few frames adds a note over it.
void ShowWhileWaiting(World& world, PartnerLink& link, HeldFrame& held, int32_t waitedMs);
