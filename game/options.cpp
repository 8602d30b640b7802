/*
 * Turns the command line into LaunchOptions. ParseOptions walks argv once; each option sets its
 * field and, when it takes a value, consumes the next argument. After the walk, three checks run
 * in order: the screenshot rule, the replay rules (which may also switch on headless), then the
 * online rules. The first failure stops parsing and leaves its message in *error, and fields set
 * before it stay set. UsageText is the help text, and LaunchRun turns the players, extra and
 * practice choices into a run to start without the menu.
 */
#include "game/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Decimal only, and the whole text must be used, so "12x" fails at *end. errno catches a value
// beyond long long, and anything below min is refused, so "-1" fails with min 0. Null or empty
// text is false, and *value is left untouched on every failure.
bool ParseNumber(const char* text, int64_t min, int64_t* value) {
  if (text == nullptr || *text == 0) return false;
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != 0 || parsed < min) return false;
  *value = parsed;
  return true;
}

// Names the six options that take a file name. Any other argument gives null, so ParseOptions goes
// on to its later comparisons.
std::string* FileOption(LaunchOptions* options, const char* arg) {
  if (std::strcmp(arg, "--script") == 0) return &options->script;
  if (std::strcmp(arg, "--dump") == 0) return &options->dump;
  if (std::strcmp(arg, "--screenshot") == 0) return &options->screenshot;
  if (std::strcmp(arg, "--record") == 0) return &options->record;
  if (std::strcmp(arg, "--replay") == 0) return &options->replay;
  if (std::strcmp(arg, "--hashes") == 0) return &options->hashes;
  return nullptr;
}

// A replay brings its own run and input; verifying needs no window.
bool CheckReplayOptions(LaunchOptions* options, std::string* error) {
  // --verify and --dump-at both need a replay, and --dump-at also needs a file to write into.
  const bool replay = !options->replay.empty();
  if (!replay && (options->verify || options->dumpAt >= 0)) {
    *error = std::string(options->verify ? "--verify" : "--dump-at") + " needs --replay FILE";
    return false;
  }
  if (options->dumpAt >= 0 && options->dump.empty()) {
    *error = "--dump-at needs --dump FILE";
    return false;
  }
  // frames counts as given once it is zero or more, because --frames refuses negative numbers.
  if (replay && (options->players != 0 || options->extra || options->practice ||
                 options->seeded || !options->script.empty() || options->frames >= 0 ||
                 !options->record.empty())) {
    *error = "--replay brings its own run: no --players, --extra, --practice, --seed, "
             "--script, --frames or --record with it";
    return false;
  }
  // Turning on headless here means --verify never opens a window, whatever the screen options say.
  if (options->verify) options->headless = true;
  return true;
}

// "7781" as a port: 1 .. 65535.
bool ParsePort(const char* text, uint16_t* port) {
  // The minimum of 1 refuses 0, and values above 65535 are refused before the narrowing cast, so
  // 70000 fails instead of wrapping.
  int64_t value = 0;
  if (!ParseNumber(text, 1, &value) || value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

// --host [PORT] and --join HOST[:PORT]; *used is how many arguments were taken.
bool ParseOnlineOption(const char* arg, const char* value, LaunchOptions* options, int* used,
                       std::string* error) {
  *used = 1;
  // The port is optional. It is taken only when the next argument starts with a digit, so "--host
  // --frames 5" keeps kOnlinePort and leaves --frames alone. "80a" starts with a digit and fails
  // rather than being read as an option.
  if (std::strcmp(arg, "--host") == 0) {
    options->host = true;
    options->hostPort = kOnlinePort;
    if (value != nullptr && value[0] >= '0' && value[0] <= '9') {
      if (!ParsePort(value, &options->hostPort)) {
        *error = "--host needs a port 1 .. 65535";
        return false;
      }
      *used = 2;
    }
    return true;
  }
  // A value that starts with '-' is the next option, not a host.
  if (value == nullptr || *value == 0 || *value == '-') {
    *error = "--join needs HOST[:PORT]";
    return false;
  }
  std::string address = value;
  options->joinPort = kOnlinePort;
  // Only the text after the last colon is the port. "box:9000" gives host "box" and port 9000,
  // while "box:" fails because ParseNumber refuses empty text. Without a colon, the port stays
  // kOnlinePort.
  const size_t colon = address.rfind(':');
  if (colon != std::string::npos) {
    if (!ParsePort(address.c_str() + colon + 1, &options->joinPort)) {
      *error = "--join needs a port 1 .. 65535 after the colon";
      return false;
    }
    address.resize(colon);
  }
  // ":9000" leaves no host and is refused.
  if (address.empty()) {
    *error = "--join needs a host name";
    return false;
  }
  options->joinHost = address;
  *used = 2;
  return true;
}

// The joiner plays the host's run; the run's choices belong on the host's line.
bool CheckOnlineOptions(const LaunchOptions& options, std::string* error) {
  // The first conflict that matches is the one reported. players of 0 means not chosen and passes;
  // only an explicit 1 is refused.
  const char* why = nullptr;
  if (options.host && !options.joinHost.empty()) {
    why = "--host and --join exclude each other";
  } else if ((options.host || !options.joinHost.empty()) && !options.replay.empty()) {
    why = "--replay and online play exclude each other";
  } else if ((options.host || !options.joinHost.empty()) && options.players == 1) {
    why = "online play is a two-player run";
  } else if (!options.joinHost.empty() && (options.extra || options.practice || options.seeded)) {
    why = "--extra, --practice and --seed go on the host's command line";
  }
  if (why != nullptr) *error = why;
  return why == nullptr;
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
         "  --hashes FILE       write the frame and world hash every 1000 frames and\n"
         "                      at the last, to compare runs\n"
         "  --players 1|2       start a run at once, as the main menu would\n"
         "  --extra             start the extra stage (two players unless --players)\n"
         "  --practice          go straight to the stage, without the first dialogue\n"
         "                      (one player unless --players)\n"
         "  --record FILE       also write the replay of each run to FILE\n"
         "  --replay FILE       play a replay (hold skip or Tab to fast-forward, pause\n"
         "                      to pause); headless, it exits 3 when the world differs\n"
         "  --verify            check a replay headless: 0 when every hash matches, 3\n"
         "                      naming the first frame that differs, 2 for a bad file\n"
         "  --dump-at N         with --replay and --dump: dump the world at frame N\n"
         "  --host [PORT]       play online as player 1, waiting on PORT (7781)\n"
         "  --join HOST[:PORT]  play online as player 2 with the game hosting there\n"
         "  --help              show this text\n";
}

// value peeks at the next argument, or is null at the end. Options that take a value advance i
// past it, and an option given twice keeps its last value. needs builds messages such as "--frames
// needs a number of frames".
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
      // ParseNumber guarantees the seed is non-negative, so the cast to unsigned keeps its value.
      options->seed = static_cast<uint64_t>(seed);
      options->seeded = true;
      ++i;
    } else if (std::string* file = FileOption(options, arg)) {
      // An empty file name is refused like a missing one.
      if (value == nullptr || *value == 0) return needs("a file name");
      *file = value;
      ++i;
    } else if (std::strcmp(arg, "--dump-at") == 0) {
      if (!ParseNumber(value, 0, &options->dumpAt)) return needs("a frame number");
      ++i;
    } else if (std::strcmp(arg, "--verify") == 0) {
      options->verify = true;
    } else if (std::strcmp(arg, "--players") == 0) {
      if (value == nullptr || (std::strcmp(value, "1") != 0 && std::strcmp(value, "2") != 0)) {
        return needs("1 or 2");
      }
      // value is exactly "1" or "2" here, so subtracting '0' gives 1 or 2.
      options->players = value[0] - '0';
      ++i;
    } else if (std::strcmp(arg, "--extra") == 0) {
      options->extra = true;
    } else if (std::strcmp(arg, "--practice") == 0) {
      options->practice = true;
    } else if (std::strcmp(arg, "--host") == 0 || std::strcmp(arg, "--join") == 0) {
      int used = 1;
      if (!ParseOnlineOption(arg, value, options, &used, error)) return false;
      // used is 2 when the option took its value, so i skips that value.
      i += used - 1;
    } else if (std::strcmp(arg, "--help") == 0) {
      options->help = true;
    } else if (std::strcmp(arg, "--verbose") == 0) {
      options->verbose = true;
    } else {
      *error = std::string("unknown option ") + arg;
      return false;
    }
  }
  // Checked after the walk, so --screenshot and --frames may come in either order.
  if (!options->screenshot.empty() && options->frames < 0) {
    *error = "--screenshot needs --frames";
    return false;
  }
  return CheckReplayOptions(options, error) && CheckOnlineOptions(*options, error);
}

// False means no run was asked for and the menu decides. "--extra" alone gives 2 players and stage
// 6, "--practice" alone gives 1 player and stage 0, and "--players 2 --practice" gives 2 and 0.
bool LaunchRun(const LaunchOptions& options, int32_t* playerCount, int32_t* stageIndex) {
  if (options.players == 0 && !options.extra && !options.practice) return false;
  // The menu's extra-stage item is a two-player run.
  const int32_t fallback = options.extra ? 2 : 1;
  *playerCount = options.players != 0 ? options.players : fallback;
  *stageIndex = options.extra ? 6 : 0;
  return true;
}
