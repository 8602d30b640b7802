// The one loop of the program: input, one scene step, show, wait.
#pragma once

#include <cstdint>

class InputScript;
struct World;

struct LoopOptions {
  int64_t maxFrames = -1;                 // stop after this many passes; -1 runs on
  const InputScript* script = nullptr;    // replaces the keyboard and joypads
  const char* screenshotPath = nullptr;   // the last shown frame, as a PNG
};

// Reads the keyboard and both joypads (or the script) into the hold counters.
void PollInput(World& world, const InputScript* script);
// The one way a frame's input reaches the hold counters, whoever supplied it
// (the keyboard and joypads, a script, or an online session): 256 key states
// and the bits of joypads 1 and 2.
void ApplyFrameInput(World& world, const uint8_t keys[256], const int32_t pads[2]);

// Runs until the window closes, the screen cannot be cleared, the game quits or
// the frame limit is reached.
void RunMainLoop(World& world, const LoopOptions& options);
