// The command line as one table: each row names an option, what it takes, its
// line of help and the routine that stores it. Usage and parsing read the table.
#include "game/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef VELMORA_BUILD_ID_HEADER
#include "build_id.h"
#endif
#ifndef VELMORA_VERSION
#define VELMORA_VERSION "unknown"
#endif
#ifndef VELMORA_BUILD_ID
#define VELMORA_BUILD_ID "unknown"
#endif

namespace {

constexpr int64_t kLargestScale = 16;

bool ParseNumber(const char* text, int64_t min, int64_t max, int64_t* value) {
  if (text == nullptr || *text == 0) return false;
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != 0 || parsed < min || parsed > max) return false;
  *value = parsed;
  return true;
}

// A routine stores one option; value is null for a flag. False when the value
// is unfit (the table row says what it needs).
using OptionStore = bool (*)(LaunchOptions&, const char* value);

struct OptionRow {
  const char* name;
  const char* argument;   // shown in the usage; null for a flag
  const char* help;
  OptionStore store;
};

bool StoreWindowed(LaunchOptions& o, const char*) {
  o.screen = LaunchOptions::Screen::kWindowed;
  return true;
}
bool StoreFullscreen(LaunchOptions& o, const char*) {
  o.screen = LaunchOptions::Screen::kFullscreen;
  return true;
}
bool StoreScale(LaunchOptions& o, const char* v) {
  int64_t scale = 0;
  if (!ParseNumber(v, 1, kLargestScale, &scale)) return false;
  o.scale = static_cast<int32_t>(scale);
  return true;
}
bool StoreHeadless(LaunchOptions& o, const char*) { return o.headless = true; }
bool StoreFrames(LaunchOptions& o, const char* v) {
  return ParseNumber(v, 0, INT64_MAX, &o.frames);
}
bool StoreSeed(LaunchOptions& o, const char* v) {
  int64_t seed = 0;
  if (!ParseNumber(v, 0, INT64_MAX, &seed)) return false;
  o.seed = static_cast<uint64_t>(seed);
  o.seeded = true;
  return true;
}
bool StoreFile(std::string& into, const char* v) {
  if (*v == 0) return false;
  into = v;
  return true;
}
bool StoreScript(LaunchOptions& o, const char* v) { return StoreFile(o.script, v); }
bool StoreDump(LaunchOptions& o, const char* v) { return StoreFile(o.dump, v); }
bool StoreScreenshot(LaunchOptions& o, const char* v) { return StoreFile(o.screenshot, v); }
bool StorePlayers(LaunchOptions& o, const char* v) {
  if (std::strcmp(v, "1") != 0 && std::strcmp(v, "2") != 0) return false;
  o.players = v[0] - '0';
  return true;
}
bool StoreExtra(LaunchOptions& o, const char*) { return o.extra = true; }
bool StorePractice(LaunchOptions& o, const char*) { return o.practice = true; }
bool StoreBoss(LaunchOptions& o, const char*) { return o.boss = true; }
bool StoreHelp(LaunchOptions& o, const char*) { return o.help = true; }
bool StoreVersion(LaunchOptions& o, const char*) { return o.version = true; }

// One row an option, in the order the usage lists them.
constexpr OptionRow kOptionTable[] = {
    {"--windowed", nullptr, "play in a window without asking", StoreWindowed},
    {"--fullscreen", nullptr, "play full screen without asking", StoreFullscreen},
    {"--scale", "N", "open the window at N times 640x480 (1 to 16)", StoreScale},
    {"--headless", nullptr, "no window and no sound; runs as fast as it can", StoreHeadless},
    {"--frames", "N", "stop after N frames", StoreFrames},
    {"--seed", "S", "seed the random numbers", StoreSeed},
    {"--script", "FILE", "take the input from a script (see README)", StoreScript},
    {"--dump", "FILE", "write the game state as JSON when the program ends", StoreDump},
    {"--screenshot", "FILE", "save the last frame as a PNG (needs --frames)", StoreScreenshot},
    {"--players", "1|2", "start a run at once, as the main menu would", StorePlayers},
    {"--extra", nullptr, "start the extra stage (two players unless --players)", StoreExtra},
    {"--practice", nullptr, "go straight to the stage (one player unless --players)",
     StorePractice},
    {"--boss", nullptr, "start at the boss fight, the characters at power 60", StoreBoss},
    {"--help", nullptr, "show this text", StoreHelp},
    {"--version", nullptr, "show the version and build", StoreVersion},
};

// What a bad value of an option's argument should have been.
const char* Needs(const OptionRow& row) {
  const char* argument = row.argument;
  if (std::strcmp(row.name, "--scale") == 0) return "a whole number from 1 to 16";
  if (std::strcmp(argument, "N") == 0) return "a number of frames";
  if (std::strcmp(argument, "S") == 0) return "a non-negative number";
  if (std::strcmp(argument, "FILE") == 0) return "a file name";
  if (std::strcmp(argument, "1|2") == 0) return "1 or 2";
  return argument;
}

const OptionRow* FindOption(const char* name) {
  for (const OptionRow& row : kOptionTable) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

std::string BuildUsage() {
  std::string text = "usage: velmora [options]\n";
  for (const OptionRow& row : kOptionTable) {
    std::string left = std::string("  ") + row.name;
    if (row.argument != nullptr) left += std::string(" ") + row.argument;
    left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
    text += left + row.help + "\n";
  }
  return text;
}

}  // namespace

const char* UsageText() {
  static const std::string usage = BuildUsage();
  return usage.c_str();
}

const char* VersionText() {
  return "velmora " VELMORA_VERSION " (build " VELMORA_BUILD_ID ")\n";
}

bool ParseOptions(int argc, char** argv, LaunchOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const OptionRow* row = FindOption(argv[i]);
    if (row == nullptr) {
      *error = std::string("unknown option ") + argv[i];
      return false;
    }
    const char* value = nullptr;
    if (row->argument != nullptr) {
      value = i + 1 < argc ? argv[++i] : nullptr;
      if (value == nullptr || !row->store(*options, value)) {
        *error = std::string(row->name) + " needs " + Needs(*row);
        return false;
      }
    } else {
      row->store(*options, nullptr);
    }
  }
  if (!options->screenshot.empty() && options->frames < 0) {
    *error = "--screenshot needs --frames";
    return false;
  }
  return true;
}

bool LaunchRun(const LaunchOptions& options, int32_t* playerCount, int32_t* stageIndex,
               int32_t* practice) {
  if (options.players == 0 && !options.extra && !options.practice && !options.boss) {
    return false;
  }
  *practice = options.boss ? 2 : options.practice ? 1 : 0;
  // The menu's extra-stage item is a two-player run.
  const int32_t fallback = options.extra ? 2 : 1;
  *playerCount = options.players != 0 ? options.players : fallback;
  *stageIndex = options.extra ? 6 : 0;
  return true;
}
