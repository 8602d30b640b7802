// The one loop of the program: input, one scene step, show, wait.
#pragma once

#include <cstdint>
#include <cstdio>

class InputScript;
struct World;

struct LoopOptions {
  int64_t maxFrames = -1;                 // stop after this many passes; -1 runs on
  const InputScript* script = nullptr;    // replaces the keyboard and joypads
  const char* screenshotPath = nullptr;   // the last shown frame, as a PNG
  // "FRAME HASH" lines of the world hash every kHashLogEvery frames and at the
  // last: two runs, builds or systems compare them to find where they part.
  std::FILE* hashLog = nullptr;
};

constexpr int64_t kHashLogEvery = 1000;

// Reads the keyboard and both joypads (or the script) into the hold counters.
void PollInput(World& world, const InputScript* script);

// Runs until the window closes, the screen cannot be cleared, the game quits or
// the frame limit is reached.
void RunMainLoop(World& world, const LoopOptions& options);
