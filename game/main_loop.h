// The one loop of the program: input, one scene step, show, wait.
#pragma once

#include <cstdint>
#include <cstdio>

class InputScript;
class ReplayPlayback;
class ReplayRecorder;
struct FrameInput;
struct World;

struct LoopOptions {
  int64_t maxFrames = -1;                 // stop after this many passes; -1 runs on
  const InputScript* script = nullptr;    // replaces the keyboard and joypads
  const char* screenshotPath = nullptr;   // the last shown frame, as a PNG
  ReplayRecorder* recorder = nullptr;     // records every run and saves its replay
  // A player's runs (in the window) are saved into the replay folder; a tool's
  // (headless) only where recordPath says.
  bool saveIntoFolder = false;
  const char* recordPath = nullptr;       // each finished replay is written here
  ReplayPlayback* playback = nullptr;     // input from a replay instead
  bool playbackControls = false;          // the viewer may fast-forward and pause it
  bool leaveAfterPlayback = false;        // back to the title and live input after it
  int64_t dumpAt = -1;                    // the replay frame whose world is dumped
  const char* dumpPath = nullptr;
  // "FRAME HASH" lines of the world hash every kHashLogEvery frames and at the
  // last: two runs, builds or systems compare them to find where they part.
  std::FILE* hashLog = nullptr;
};

enum class LoopEnd {
  kClosed,        // the window was closed or the screen could not be cleared
  kQuit,          // the game chose to quit
  kFrameLimit,    // maxFrames passes
  kPlaybackDone,  // the replay has been played
};

constexpr int64_t kHashLogEvery = 1000;

// Reads the keyboard and both joypads (or the script) into the hold counters.
void PollInput(World& world, const InputScript* script);
// One frame whose input comes from elsewhere (an online session): recorded,
// put into the hold counters and stepped as a live frame is. False when the
// game quits.
bool StepGivenFrame(World& world, const LoopOptions& options, const FrameInput& input);

// Runs until the window closes, the screen cannot be cleared, the game quits,
// the frame limit is reached or (unless it leaves for the title) the replay ends.
LoopEnd RunMainLoop(World& world, const LoopOptions& options);
