// The command line: with no arguments the game asks about full screen and plays;
// the options serve testing, tools and convenience.
#pragma once

#include <cstdint>
#include <string>

struct LaunchOptions {
  enum class Screen { kAsk, kWindowed, kFullscreen };
  Screen screen = Screen::kAsk;
  bool headless = false;
  int64_t frames = -1;
  bool seeded = false;
  uint64_t seed = 0;
  std::string script;
  std::string dump;
  std::string screenshot;
  bool help = false;
};

// False with a message in error for a bad command line.
bool ParseOptions(int argc, char** argv, LaunchOptions* options, std::string* error);

const char* UsageText();
