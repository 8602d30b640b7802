// A replay chosen on the replays screen, played as --replay plays it in the
// window: the run set up from the replay's own starting values, the viewer's
// keys (fast-forward, pause) and marks, every stored hash checked, and
// afterwards the player's own settings back and the game at the title.
#pragma once

#include <cstdint>
#include <string>

#include "game/main_loop.h"

struct World;

struct MenuReplayResult {
  LoopEnd end = LoopEnd::kPlaybackDone;  // kPlaybackDone: played to its end; the title follows
  int64_t frames = 0;                    // replay frames played
  int64_t mismatchFrame = -1;            // the first frame whose world differed
};

// Reads the whole replay at path and plays it on the loop's frame limit and
// screenshot; false with why (the world untouched) for a file that is no
// good replay.
bool PlayMenuReplay(World& world, const std::string& path, const LoopOptions& loop,
                    MenuReplayResult* result, std::string* error);
