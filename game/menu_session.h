// An online session begun from the menu's online screens. The world is first
// set back to a fresh game's start, so that the session begins as one from the
// command line does, whichever way either side came to it; the session is then
// the command line's own (RunOnlinePlay), and afterwards the player's own
// settings are back and the game is at the title.
#pragma once

#include <cstdint>
#include <string>

#include "game/online_play.h"
#include "net/join_code.h"

struct LoopOptions;
struct World;

struct MenuSession {
  NetRole role = kRoleHost;
  uint16_t port = 0;  // host: the port waited on; joiner: the host's
  std::string host;   // joiner: the host's name or address
  JoinCode code;      // host: the code shown; joiner: the code typed
};

// Every value the rules read goes back to what a fresh world holds before its
// first frame (which loads the assets, the configuration and the records), but
// for the random generator's state, from which the host's run is drawn. What
// only the platform reads stays: the asset handles (so nothing loads twice),
// the music playing, the pause picture and the frame pacing.
void SetWorldBackToStart(World& world);

// Opens the link and plays the session; false with why when the link cannot be
// opened, the world then untouched. The loop's recorder saves the session's
// replay as the command line's session does.
bool PlayMenuSession(World& world, const MenuSession& session, const LoopOptions& loop,
                     OnlineEnd* end, std::string* error);
