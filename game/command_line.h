// The command line: with no arguments the game asks about full screen and plays;
// the options serve testing, tools and convenience.
#pragma once

#include <cstdint>
#include <string>

#include <optional>

#include "net/join_code.h"
#include "world/world.h"

// The port online play uses unless told otherwise.
constexpr uint16_t kOnlinePort = 7781;

struct LaunchOptions {
  enum class Screen { kAsk, kWindowed, kFullscreen };
  Screen screen = Screen::kAsk;
  bool headless = false;
  int32_t scale = 0;   // whole multiple of the window; 0 takes the largest that fits
  // How the window is drawn: "" lets the platform choose, "cpu" or "gpu" forces it.
  std::string renderer;
  // The language of this start; unset leaves it to the saved choice and the system.
  std::optional<Language> language;
  int64_t frames = -1;
  bool seeded = false;
  uint64_t seed = 0;
  std::string script;
  std::string dump;
  std::string screenshot;
  std::string hashes;
  // A run started as the main menu would start it: 0 when the menu decides.
  int32_t players = 0;
  bool extra = false;
  bool practice = false;
  bool boss = false;   // start at the boss entry (a practice run)
  // Replays: a run in the window is saved into the replay folder; every run to
  // record when given.
  std::string record;
  std::string replay;         // play this replay instead of live input
  bool verify = false;        // check its hashes headless; the exit status tells
  int64_t dumpAt = -1;        // dump the world at this frame of the replay
  bool verbose = false;       // say on standard error how the frame is drawn
  // Online play: host (player 1) on hostPort, or join joinHost:joinPort (player 2),
  // with the session's join code (the host makes one when none is given).
  bool host = false;
  uint16_t hostPort = 0;
  std::string joinHost;
  uint16_t joinPort = 0;
  bool hasCode = false;
  JoinCode code;
  bool help = false;
  bool version = false;
};

// False with a message in error for a bad command line.
bool ParseOptions(int argc, char** argv, LaunchOptions* options, std::string* error);

// A line or two an option, generated from the option table.
const char* UsageText();
// The version and the build it came from (commit, build type).
const char* VersionText();

// Whether finished runs go into the player's replay folder: a window's do; a
// headless game's (a test's, a tool's) only where --record says.
bool SavesIntoReplayFolder(const LaunchOptions& options);

// The language of this start: --language, else the saved choice, else the
// system's. A headless game speaks Japanese unless told, whatever the machine's
// locale, so that its output is the same everywhere.
Language StartLanguage(const LaunchOptions& options, std::optional<Language> saved,
                       const std::string& systemTag);

// The run the options ask for: player count, stage number and practice kind
// (0 none, 1 the stage, 2 the boss); false when they leave the choice to the menu.
bool LaunchRun(const LaunchOptions& options, int32_t* playerCount, int32_t* stageIndex,
               PracticeKind* practice);
