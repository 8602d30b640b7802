// The command line as one table: each row names an option, what it takes, its
// help and the routine that stores it. Usage and parsing read the table; the
// checks after it look at the options together.
#include "game/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "front/language.h"
#include "velmora_build_identity.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "unknown"
#endif
#ifndef VELMORA_BUILD_TYPE
#define VELMORA_BUILD_TYPE "unknown"
#endif

namespace {

constexpr int64_t kLargestScale = 16;
// The usage's option column, then its help.
constexpr size_t kHelpColumn = 22;

// Base ten only, and the whole text must be the number: strtoll stops at the first character it
// cannot use, so "12x" leaves end on 'x' and is refused, while null and "" are refused before any
// parse. The bounds are inclusive, and *value is written only on success, so a refused option
// keeps whatever the field held.
bool ParseNumber(const char* text, int64_t min, int64_t max, int64_t* value) {
  if (text == nullptr || *text == 0) return false;
  // strtoll sets errno only when it overflows, so a stale errno from earlier code would otherwise
  // refuse good text.
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != 0 || parsed < min || parsed > max) return false;
  *value = parsed;
  return true;
}

// "7781" as a port: 1 .. 65535.
bool ParsePort(const char* text, uint16_t* port) {
  // Zero is below the range, so "--host 0" is refused rather than read as "any port".
  int64_t value = 0;
  if (!ParseNumber(text, 1, 65535, &value)) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

// A routine stores one option. value is null for a flag, for an argument missing
// at the end of the line and for an optional one not given. It returns null when
// the value fits, else what the option needs ("--frames needs a number of frames").
using OptionStore = const char* (*)(LaunchOptions&, const char* value);

// kOptionalNumber takes the next argument only when it starts with a digit (see TakeValue); kValue
// always takes the next one if there is one.
enum class Takes { kNothing, kValue, kOptionalNumber };

struct OptionRow {
  const char* name;
  const char* argument;   // shown in the usage; null for a flag
  Takes takes;
  const char* help;       // a '\n' goes on in the help column of the next line
  OptionStore store;
};

// Turns a yes/no check into the routines' rule: null when it fits, else the text of what is
// needed.
const char* Fits(bool ok, const char* needs) { return ok ? nullptr : needs; }

const char* StoreWindowed(LaunchOptions& o, const char*) {
  o.screen = LaunchOptions::Screen::kWindowed;
  return nullptr;
}
const char* StoreFullscreen(LaunchOptions& o, const char*) {
  o.screen = LaunchOptions::Screen::kFullscreen;
  return nullptr;
}
const char* StoreScale(LaunchOptions& o, const char* v) {
  int64_t scale = 0;
  // The range in this message must follow kLargestScale and the table's help for --scale, which
  // spell out 16 too.
  if (!ParseNumber(v, 1, kLargestScale, &scale)) return "a whole number from 1 to 16";
  o.scale = static_cast<int32_t>(scale);
  return nullptr;
}
const char* StoreLanguage(LaunchOptions& o, const char* v) {
  Language language = Language::kJapanese;
  // v is null when --language is the last argument, and that gets the same message as a word that
  // is not a language.
  if (v == nullptr || !ParseLanguage(v, &language)) return "en or ja";
  o.language = language;
  return nullptr;
}
const char* StoreRenderer(LaunchOptions& o, const char* v) {
  if (v == nullptr || (std::strcmp(v, "cpu") != 0 && std::strcmp(v, "gpu") != 0)) {
    return "cpu or gpu";
  }
  o.renderer = v;
  return nullptr;
}
const char* StoreVerbose(LaunchOptions& o, const char*) {
  o.verbose = true;
  return nullptr;
}
const char* StoreHeadless(LaunchOptions& o, const char*) {
  o.headless = true;
  return nullptr;
}
const char* StoreFrames(LaunchOptions& o, const char* v) {
  // ParseNumber writes o.frames only on success, so a refused value leaves the -1 that means "no
  // limit" for the check in ParseOptions.
  return Fits(ParseNumber(v, 0, INT64_MAX, &o.frames), "a number of frames");
}
const char* StoreSeed(LaunchOptions& o, const char* v) {
  int64_t seed = 0;
  // Only 0 .. INT64_MAX can be given, so seeds in the top half of uint64_t cannot come from the
  // command line.
  if (!ParseNumber(v, 0, INT64_MAX, &seed)) return "a non-negative number";
  o.seed = static_cast<uint64_t>(seed);
  // A separate flag because 0 is a seed like any other; the replay and online checks read this
  // flag, not the seed.
  o.seeded = true;
  return nullptr;
}
const char* StoreFile(std::string& into, const char* v) {
  if (v == nullptr || *v == 0) return "a file name";
  into = v;
  return nullptr;
}
const char* StoreScript(LaunchOptions& o, const char* v) { return StoreFile(o.script, v); }
const char* StoreDump(LaunchOptions& o, const char* v) { return StoreFile(o.dump, v); }
const char* StoreScreenshot(LaunchOptions& o, const char* v) { return StoreFile(o.screenshot, v); }
const char* StoreHashes(LaunchOptions& o, const char* v) { return StoreFile(o.hashes, v); }
const char* StorePlayers(LaunchOptions& o, const char* v) {
  if (v == nullptr || (std::strcmp(v, "1") != 0 && std::strcmp(v, "2") != 0)) return "1 or 2";
  // The value is exactly "1" or "2" here, so its first character less '0' is the count.
  o.players = v[0] - '0';
  return nullptr;
}
const char* StoreExtra(LaunchOptions& o, const char*) {
  o.extra = true;
  return nullptr;
}
const char* StorePractice(LaunchOptions& o, const char*) {
  o.practice = true;
  return nullptr;
}
const char* StoreBoss(LaunchOptions& o, const char*) {
  o.boss = true;
  return nullptr;
}
const char* StoreRecord(LaunchOptions& o, const char* v) { return StoreFile(o.record, v); }
const char* StoreReplay(LaunchOptions& o, const char* v) { return StoreFile(o.replay, v); }
const char* StoreVerify(LaunchOptions& o, const char*) {
  o.verify = true;
  return nullptr;
}
const char* StoreDumpAt(LaunchOptions& o, const char* v) {
  return Fits(ParseNumber(v, 0, INT64_MAX, &o.dumpAt), "a frame number");
}
const char* StoreHost(LaunchOptions& o, const char* v) {
  // The default port is stored first, so "--host" alone gives 7781 and passes Fits through v ==
  // nullptr; "--host 8000" replaces it, while "--host 70000" is refused.
  o.host = true;
  o.hostPort = kOnlinePort;
  return Fits(v == nullptr || ParsePort(v, &o.hostPort), "a port 1 .. 65535");
}
// HOST[:PORT]; a value that looks like an option is no host.
const char* StoreJoin(LaunchOptions& o, const char* v) {
  // A leading '-' is refused so that "--join --code X" reports the missing host instead of taking
  // "--code" as one.
  if (v == nullptr || *v == 0 || *v == '-') return "HOST[:PORT]";
  std::string address = v;
  o.joinPort = kOnlinePort;
  // The last colon splits off the port: "box:7790" gives host "box" and port 7790, "a:b:7790"
  // gives host "a:b", and "box:" fails because the empty port does not parse.
  const size_t colon = address.rfind(':');
  if (colon != std::string::npos) {
    if (!ParsePort(address.c_str() + colon + 1, &o.joinPort)) {
      return "a port 1 .. 65535 after the colon";
    }
    address.resize(colon);
  }
  // ":7790" leaves nothing before the colon.
  if (address.empty()) return "a host name";
  o.joinHost = address;
  return nullptr;
}
const char* StoreCode(LaunchOptions& o, const char* v) {
  if (v == nullptr || !ParseJoinCode(v, &o.code)) {
    return "a join code as the host shows it (ten letters and digits, XXXXX-XXXXX)";
  }
  // Set only once the code has parsed, so CheckOnlineOptions sees a code only when one was given
  // that fits.
  o.hasCode = true;
  return nullptr;
}
const char* StoreHelp(LaunchOptions& o, const char*) {
  o.help = true;
  return nullptr;
}
const char* StoreVersion(LaunchOptions& o, const char*) {
  o.version = true;
  return nullptr;
}

constexpr Takes kFlag = Takes::kNothing;
constexpr Takes kValue = Takes::kValue;

// One row an option, in the order the usage lists them.
constexpr OptionRow kOptionTable[] = {
    {"--windowed", nullptr, kFlag, "play in a window without asking", StoreWindowed},
    {"--fullscreen", nullptr, kFlag, "play full screen without asking", StoreFullscreen},
    {"--scale", "N", kValue, "open the window at N times 640x480 (1 to 16)", StoreScale},
    {"--renderer", "cpu|gpu", kValue,
     "draw on the CPU, or with SDL's accelerated renderer\n(by default the options screen's "
     "choice, else the CPU\nunless there is a real graphics card)",
     StoreRenderer},
    {"--language", "en|ja", kValue,
     "speak English or Japanese this time (by default the\nchosen language, else the system's)",
     StoreLanguage},
    {"--verbose", nullptr, kFlag, "say how the frame is drawn (CPU or graphics card, and why)",
     StoreVerbose},
    {"--headless", nullptr, kFlag, "no window and no sound; runs as fast as it can",
     StoreHeadless},
    {"--frames", "N", kValue, "stop after N frames", StoreFrames},
    {"--seed", "S", kValue, "seed the random numbers", StoreSeed},
    {"--script", "FILE", kValue, "take the input from a script (see README)", StoreScript},
    {"--dump", "FILE", kValue, "write the game state as JSON when the program ends", StoreDump},
    {"--screenshot", "FILE", kValue, "save the last frame as a PNG (needs --frames)",
     StoreScreenshot},
    {"--hashes", "FILE", kValue,
     "write the frame and world hash every 1000 frames and\nat the last, to compare runs",
     StoreHashes},
    {"--players", "1|2", kValue, "start a run at once, as the main menu would", StorePlayers},
    {"--extra", nullptr, kFlag, "start the extra stage (two players unless --players)",
     StoreExtra},
    {"--practice", nullptr, kFlag,
     "go straight to the stage, without the first dialogue\n(one player unless --players)",
     StorePractice},
    {"--boss", nullptr, kFlag, "start at the boss fight, the characters at power 60", StoreBoss},
    {"--record", "FILE", kValue, "write the replay of each run to FILE (a window's runs\ngo into replays/ too; a headless run's only to FILE)",
     StoreRecord},
    {"--replay", "FILE", kValue,
     "play a replay (hold skip or Tab to fast-forward, pause\nto pause); headless, it exits 3 "
     "when the world differs",
     StoreReplay},
    {"--verify", nullptr, kFlag,
     "check a replay headless: 0 when every hash matches, 3\nnaming the first frame that "
     "differs, 2 for a bad file",
     StoreVerify},
    {"--dump-at", "N", kValue, "with --replay and --dump: dump the world at frame N",
     StoreDumpAt},
    {"--host", "[PORT]", Takes::kOptionalNumber,
     "play online as player 1, waiting on PORT (7781)", StoreHost},
    {"--join", "HOST[:PORT]", kValue,
     "play online as player 2 with the game hosting there\n(needs --code)", StoreJoin},
    {"--code", "CODE", kValue,
     "the session's join code: the host's to give, which the\njoiner must give (the host makes "
     "one unless given)",
     StoreCode},
    {"--help", nullptr, kFlag, "show this text", StoreHelp},
    {"--version", nullptr, kFlag, "show the version and build", StoreVersion},
};

// Names are compared whole, so "--scale=2" is an unknown option; the value must be the next
// argument.
const OptionRow* FindOption(const char* name) {
  for (const OptionRow& row : kOptionTable) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

// What a headless game's exit status says; the online ones are game/online_play.h's.
constexpr const char kExitStatuses[] =
    "exit status: 0 played to the end or to --frames; 2 a bad command line or replay;\n"
    "  3 --verify found a difference; online, headless: 4 no session started\n"
    "  (refused, no host, busy, cancelled); 5 the partner left before the end;\n"
    "  6 the partner fell silent; 7 the partner broke the protocol; 8 the two worlds\n"
    "  differed\n";

// Each row's option and argument are padded to kHelpColumn before its help. "  --scale N" is 11
// characters and gets 11 spaces; a left part of 22 or more characters gets a single space instead,
// so the help still starts apart from it.
std::string BuildUsage() {
  std::string text = "usage: velmora [options]\n";
  for (const OptionRow& row : kOptionTable) {
    std::string left = std::string("  ") + row.name;
    if (row.argument != nullptr) left += std::string(" ") + row.argument;
    left.resize(left.size() < kHelpColumn ? kHelpColumn : left.size() + 1, ' ');
    text += left;
    for (const char* c = row.help; *c != 0; ++c) {
      text += *c;
      // A '\n' in the help starts the next line in the help column, so the table's line breaks
      // come out aligned.
      if (*c == '\n') text += std::string(kHelpColumn, ' ');
    }
    text += '\n';
  }
  return text + kExitStatuses;
}

// The argument an option takes from argv at *i, advancing *i past it: null for a
// flag, for a missing value and for an optional number not given.
const char* TakeValue(const OptionRow& row, int argc, char** argv, int* i) {
  // At the end of argv *i is not moved and the routine gets null: a kValue option then reports
  // what it needs, and --host keeps its default port.
  if (row.takes == Takes::kNothing || *i + 1 >= argc) return nullptr;
  const char* next = argv[*i + 1];
  // "--host --verbose" leaves --verbose to be read as its own option, while "--host 8000" takes
  // the number.
  if (row.takes == Takes::kOptionalNumber && !(next[0] >= '0' && next[0] <= '9')) return nullptr;
  // Moves past the value so that ParseOptions's loop does not read it as an option.
  ++*i;
  return next;
}

// A replay brings its own run and input; verifying needs no window.
bool CheckReplayOptions(LaunchOptions* options, std::string* error) {
  const bool replay = !options->replay.empty();
  // dumpAt and frames start at -1 and only take values of 0 or more, so ">= 0" means the option
  // was given.
  if (!replay && (options->verify || options->dumpAt >= 0)) {
    *error = std::string(options->verify ? "--verify" : "--dump-at") + " needs --replay FILE";
    return false;
  }
  if (options->dumpAt >= 0 && options->dump.empty()) {
    *error = "--dump-at needs --dump FILE";
    return false;
  }
  if (replay && (options->players != 0 || options->extra || options->practice ||
                 options->boss || options->seeded || !options->script.empty() ||
                 options->frames >= 0 || !options->record.empty())) {
    *error = "--replay brings its own run: no --players, --extra, --practice, --boss, --seed, "
             "--script, --frames or --record with it";
    return false;
  }
  // Set after the checks, so that later readers of headless (StartLanguage, SavesIntoReplayFolder)
  // treat a verification as headless.
  if (options->verify) options->headless = true;
  return true;
}

// The joiner plays the host's run; the run's choices belong on the host's line.
bool CheckOnlineOptions(const LaunchOptions& options, std::string* error) {
  const bool online = options.host || !options.joinHost.empty();
  const char* why = nullptr;
  // Only the first reason in this order is reported, so a line with several faults names one at a
  // time.
  if (options.host && !options.joinHost.empty()) {
    why = "--host and --join exclude each other";
  } else if (online && !options.replay.empty()) {
    why = "--replay and online play exclude each other";
  } else if (online && options.players == 1) {
    why = "online play is a two-player run";
  } else if (!options.joinHost.empty() &&
             (options.extra || options.practice || options.boss || options.seeded)) {
    why = "--extra, --practice, --boss and --seed go on the host's command line";
  } else if (!options.joinHost.empty() && !options.hasCode) {
    why = "--join needs --code CODE, the join code the host shows";
  } else if (options.hasCode && !online) {
    why = "--code goes with --host or --join";
  }
  if (why != nullptr) *error = why;
  return why == nullptr;
}

}  // namespace

const char* UsageText() {
  // Built once, on the first call; the string never changes afterwards, so the pointer it returns
  // stays good for the whole run.
  static const std::string usage = BuildUsage();
  return usage.c_str();
}

const char* VersionText() {
  // Adjacent literals join at compile time, so each of the three macros must expand to a string
  // literal.
  return "velmora " VELMORA_VERSION " (build " VELMORA_BUILD_COMMIT ", " VELMORA_BUILD_TYPE ")\n";
}

Language StartLanguage(const LaunchOptions& options, std::optional<Language> saved,
                       const std::string& systemTag) {
  // Headless ignores both the saved choice and the system tag, so the same command gives the same
  // output on any machine.
  if (options.headless) return options.language.value_or(Language::kJapanese);
  return ChooseLanguage(options.language, saved, systemTag);
}

// Options may come in any order, and a later one overwrites an earlier one ("--windowed
// --fullscreen" ends full screen). Parsing stops at the first fault with the options before it
// already stored, and the checks that read several options together run only once every argument
// is in.
bool ParseOptions(int argc, char** argv, LaunchOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const OptionRow* row = FindOption(argv[i]);
    if (row == nullptr) {
      *error = std::string("unknown option ") + argv[i];
      return false;
    }
    const char* needs = row->store(*options, TakeValue(*row, argc, argv, &i));
    if (needs != nullptr) {
      *error = std::string(row->name) + " needs " + needs;
      return false;
    }
  }
  if (!options->screenshot.empty() && options->frames < 0) {
    *error = "--screenshot needs --frames";
    return false;
  }
  // The online checks run only when the replay checks pass, and they see headless as the replay
  // checks left it.
  return CheckReplayOptions(options, error) && CheckOnlineOptions(*options, error);
}

bool SavesIntoReplayFolder(const LaunchOptions& options) { return !options.headless; }

bool LaunchRun(const LaunchOptions& options, int32_t* playerCount, int32_t* stageIndex,
               PracticeKind* practice) {
  // With none of these given, the outputs are left untouched and the menu decides.
  if (options.players == 0 && !options.extra && !options.practice && !options.boss) {
    return false;
  }
  *practice = options.boss ? kPracticeBoss : options.practice ? kPracticeStage : kPracticeNone;
  // The menu's extra-stage item is a two-player run.
  const int32_t fallback = options.extra ? 2 : 1;
  *playerCount = options.players != 0 ? options.players : fallback;
  *stageIndex = options.extra ? kExtraStage : 0;
  return true;
}
