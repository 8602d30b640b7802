// Replays in tests: record a headless run in this process and play a replay
// back in a fresh one, in a scratch folder with the hand-written data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/headless/headless_platform.h"
#include "replay/replay_file.h"
#include "tests/test_folders.h"
#include "tests/test_support.h"

// A scratch folder holding a copy of data/dat and the build's generated media,
// as the working folder.
class DataFolder {
 public:
  DataFolder();
  const std::string& path() const { return dir_.path(); }

 private:
  ScratchDir dir_;
  WorkingDir cwd_;
};

struct RecordedRun {
  std::string script;          // input script text
  uint64_t seed = 1;
  int32_t launchPlayers = 0;   // 0: the run starts from the main menu
  PracticeKind practice = kPracticeNone;
  int64_t frames = 0;          // the process stops after these
  HeadlessPlatform::Options platform{false, false, 1000};
  size_t inputBytes = size_t{4} << 20;
  Language language = Language::kJapanese;   // what the players read by
};

// Plays the run with a recorder and returns the replay of the last run it
// recorded (a run still going when the frames are over ends there).
Replay Record(const RecordedRun& run);

struct PlaybackResult {
  bool done = false;
  int64_t frames = 0;          // replay frames played
  int64_t mismatchFrame = -1;
  int64_t lastMatchFrame = 0;
};

// Plays a replay through in a fresh headless game.
PlaybackResult PlayBack(const Replay& replay,
                        HeadlessPlatform::Options platform = {false, false, 1000},
                        Language language = Language::kJapanese);
