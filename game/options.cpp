#include "game/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseNumber(const char* text, int64_t min, int64_t* value) {
  if (text == nullptr || *text == 0) return false;
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != 0 || parsed < min) return false;
  *value = parsed;
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: velmora [options]\n"
         "  --windowed          play in a 640x480 window without asking\n"
         "  --fullscreen        play full screen without asking\n"
         "  --headless          no window and no sound; runs as fast as it can\n"
         "  --renderer cpu|gpu  draw on the CPU, or with SDL's accelerated renderer\n"
         "                      (by default the CPU unless there is a real graphics card)\n"
         "  --verbose           say how the frame is drawn (CPU or graphics card, and why)\n"
         "  --frames N          stop after N frames\n"
         "  --seed S            seed the random numbers\n"
         "  --script FILE       take the input from a script (see README)\n"
         "  --dump FILE         write the game state as JSON when the program ends\n"
         "  --screenshot FILE   save the last frame as a PNG (needs --frames)\n"
         "  --players 1|2       start a run at once, as the main menu would\n"
         "  --extra             start the extra stage (two players unless --players)\n"
         "  --practice          go straight to the stage, without the first dialogue\n"
         "                      (one player unless --players)\n"
         "  --help              show this text\n";
}

bool ParseOptions(int argc, char** argv, LaunchOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto needs = [&](const char* what) {
      *error = std::string(arg) + " needs " + what;
      return false;
    };
    if (std::strcmp(arg, "--windowed") == 0) {
      options->screen = LaunchOptions::Screen::kWindowed;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      options->screen = LaunchOptions::Screen::kFullscreen;
    } else if (std::strcmp(arg, "--headless") == 0) {
      options->headless = true;
    } else if (std::strcmp(arg, "--renderer") == 0) {
      if (value == nullptr || (std::strcmp(value, "cpu") != 0 && std::strcmp(value, "gpu") != 0)) {
        return needs("cpu or gpu");
      }
      options->renderer = value;
      ++i;
    } else if (std::strcmp(arg, "--frames") == 0) {
      if (!ParseNumber(value, 0, &options->frames)) return needs("a number of frames");
      ++i;
    } else if (std::strcmp(arg, "--seed") == 0) {
      int64_t seed = 0;
      if (!ParseNumber(value, 0, &seed)) return needs("a non-negative number");
      options->seed = static_cast<uint64_t>(seed);
      options->seeded = true;
      ++i;
    } else if (std::strcmp(arg, "--script") == 0 || std::strcmp(arg, "--dump") == 0 ||
               std::strcmp(arg, "--screenshot") == 0) {
      if (value == nullptr || *value == 0) return needs("a file name");
      if (std::strcmp(arg, "--script") == 0) {
        options->script = value;
      } else if (std::strcmp(arg, "--dump") == 0) {
        options->dump = value;
      } else {
        options->screenshot = value;
      }
      ++i;
    } else if (std::strcmp(arg, "--players") == 0) {
      if (value == nullptr || (std::strcmp(value, "1") != 0 && std::strcmp(value, "2") != 0)) {
        return needs("1 or 2");
      }
      options->players = value[0] - '0';
      ++i;
    } else if (std::strcmp(arg, "--extra") == 0) {
      options->extra = true;
    } else if (std::strcmp(arg, "--practice") == 0) {
      options->practice = true;
    } else if (std::strcmp(arg, "--help") == 0) {
      options->help = true;
    } else if (std::strcmp(arg, "--verbose") == 0) {
      options->verbose = true;
    } else {
      *error = std::string("unknown option ") + arg;
      return false;
    }
  }
  if (!options->screenshot.empty() && options->frames < 0) {
    *error = "--screenshot needs --frames";
    return false;
  }
  return true;
}

bool LaunchRun(const LaunchOptions& options, int32_t* playerCount, int32_t* stageIndex) {
  if (options.players == 0 && !options.extra && !options.practice) return false;
  // The menu's extra-stage item is a two-player run.
  const int32_t fallback = options.extra ? 2 : 1;
  *playerCount = options.players != 0 ? options.players : fallback;
  *stageIndex = options.extra ? 6 : 0;
  return true;
}
