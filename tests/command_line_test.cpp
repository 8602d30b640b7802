// The command line: every option read into the launch options, each bad
// argument refused with the option it belongs to, what the replay options need
// and exclude, and that verifying needs no window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/command_line.h"
#include "tests/parsed_line.h"

namespace {

// Gives every value option and flag in one command line and checks each lands in its own
// LaunchOptions field, while host, help and version, never named here, stay false.
TEST(CommandLine, EachOptionLandsInItsField) {
  Parsed p = Parse({"--windowed", "--scale", "3", "--headless", "--frames", "120", "--seed", "7",
                    "--script", "a.txt", "--dump", "d.json", "--screenshot", "s.png", "--hashes",
                    "h.txt", "--players", "2", "--extra", "--practice", "--boss", "--record",
                    "r.vrp"});
  // ASSERT stops the test on a refusal and prints the parser's message, so the field checks below
  // never read options from a failed parse.
  ASSERT_TRUE(p.ok) << p.error;
  const LaunchOptions& o = p.options;
  EXPECT_EQ(o.screen, LaunchOptions::Screen::kWindowed);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  // --seed sets both the flag seeded and the value; the flag records that a seed was given, apart
  // from the value, which may be 0 (the range test takes --seed 0).
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dump, "d.json");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.players, 2);
  EXPECT_TRUE(o.extra);
  EXPECT_TRUE(o.practice);
  EXPECT_TRUE(o.boss);
  EXPECT_EQ(o.hashes, "h.txt");
  EXPECT_EQ(o.record, "r.vrp");
  EXPECT_FALSE(o.host);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
}

TEST(CommandLine, NoArgumentsAskAboutFullScreenAndLeaveTheRunToTheMenu) {
  // An empty line must be accepted: screen stays kAsk, and frames is -1, a value no parse can
  // give, since --frames takes 0 upward.
  Parsed p = Parse({});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.screen, LaunchOptions::Screen::kAsk);
  EXPECT_EQ(p.options.frames, -1);
  EXPECT_FALSE(p.options.seeded);
  int32_t players = 0, stage = 0;
  PracticeKind practice = kPracticeNone;
  // LaunchRun reports false when no option asks for a run; its three outputs are still passed as
  // places to write.
  EXPECT_FALSE(LaunchRun(p.options, &players, &stage, &practice));
}

TEST(CommandLine, TheLastScreenChoiceWinsAndHelpAndVersionAreFlags) {
  // Both screen flags are given and the later --fullscreen overrides --windowed; --help and
  // --version are only recorded, and the parse still succeeds.
  Parsed p = Parse({"--windowed", "--fullscreen", "--help", "--version"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.screen, LaunchOptions::Screen::kFullscreen);
  EXPECT_TRUE(p.options.help);
  EXPECT_TRUE(p.options.version);
}

// Each case gives the exact message expected, and the first argument is streamed on failure to say
// which case broke.
TEST(CommandLine, BadArgumentsAreRefusedNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A missing value, a negative number, trailing text ("12x"), a number too large for 64 bits,
  // wrong case ("EN") and an empty file name all give the same message per option; a word without
  // dashes is refused as an unknown option.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"windowed"}, "unknown option windowed"},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "-1"}, "--frames needs a number of frames"},
      {{"--frames", "12x"}, "--frames needs a number of frames"},
      {{"--frames", "99999999999999999999"}, "--frames needs a number of frames"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "17"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "2.5"}, "--scale needs a whole number from 1 to 16"},
      {{"--language", "de"}, "--language needs en or ja"},
      {{"--language", "EN"}, "--language needs en or ja"},
      {{"--language"}, "--language needs en or ja"},
      {{"--seed", "-3"}, "--seed needs a non-negative number"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--dump"}, "--dump needs a file name"},
      {{"--players", "3"}, "--players needs 1 or 2"},
      {{"--players", "12"}, "--players needs 1 or 2"},
      {{"--screenshot", "s.png"}, "--screenshot needs --frames"},
      {{"--hashes"}, "--hashes needs a file name"},
      {{"--record", ""}, "--record needs a file name"},
      {{"--dump-at", "x"}, "--dump-at needs a frame number"},
      {{"--join", ""}, "--join needs HOST[:PORT]"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_FALSE(p.ok) << c.args[0];
    EXPECT_EQ(p.error, c.error) << c.args[0];
  }
}

// Every number the command line takes, at both ends of its range, which are
// kept, and one beyond each end, which is refused naming the option.
TEST(CommandLine, EveryRangeIsTakenAtBothEndsAndRefusedOneBeyond) {
  // One row per numeric option: the arguments it needs to be accepted at all, its two accepted
  // ends as text with the values they must parse to, one text just outside each end, and a getter
  // for the parsed field.
  const struct {
    std::vector<std::string> before;   // what the option needs beside it
    const char* option;
    const char* low;
    const char* high;
    const char* belowLow;
    const char* aboveHigh;
    // A plain function pointer lets fields of different types share one loop; the non-capturing
    // lambdas in the rows convert to it, widening to int64_t.
    int64_t (*kept)(const LaunchOptions&);
    int64_t lowValue, highValue;
  } ranges[] = {
      {{}, "--scale", "1", "16", "0", "17",
       [](const LaunchOptions& o) -> int64_t { return o.scale; }, 1, 16},
      {{}, "--players", "1", "2", "0", "3",
       [](const LaunchOptions& o) -> int64_t { return o.players; }, 1, 2},
      {{}, "--frames", "0", "9223372036854775807", "-1", "9223372036854775808",
       [](const LaunchOptions& o) -> int64_t { return o.frames; }, 0, INT64_MAX},
      {{}, "--seed", "0", "9223372036854775807", "-1", "9223372036854775808",
       [](const LaunchOptions& o) -> int64_t { return static_cast<int64_t>(o.seed); }, 0,
       INT64_MAX},
      {{"--replay", "r.vrp", "--dump", "d.json"}, "--dump-at", "0", "9223372036854775807", "-1",
       "9223372036854775808", [](const LaunchOptions& o) -> int64_t { return o.dumpAt; }, 0,
       INT64_MAX},
      {{}, "--host", "1", "65535", "0", "65536",
       [](const LaunchOptions& o) -> int64_t { return o.hostPort; }, 1, 65535},
  };
  for (const auto& range : ranges) {
    // Builds each test line as the row's prerequisites, then the option, then the value under
    // test.
    const auto line = [&](const char* value) {
      std::vector<std::string> args = range.before;
      args.push_back(range.option);
      args.push_back(value);
      return Parse(args);
    };
    // Both ends must parse and read back exactly; for --seed, held unsigned, 9223372036854775807
    // must come back as INT64_MAX through the cast, and one more, 9223372036854775808, is refused.
    for (const auto& [value, kept] :
         {std::pair{range.low, range.lowValue}, std::pair{range.high, range.highValue}}) {
      const Parsed p = line(value);
      ASSERT_TRUE(p.ok) << range.option << " " << value << ": " << p.error;
      EXPECT_EQ(range.kept(p.options), kept) << range.option << " " << value;
    }
    for (const char* value : {range.belowLow, range.aboveHigh}) {
      const Parsed p = line(value);
      EXPECT_FALSE(p.ok) << range.option << " " << value;
      // rfind with position 0 tests that the message begins with the option's name and " needs ",
      // leaving the rest of the text free.
      EXPECT_EQ(p.error.rfind(std::string(range.option) + " needs ", 0), 0u)
          << range.option << " " << value << ": " << p.error;
    }
  }
  // The port after a joined host's colon, likewise.
  for (const auto& [address, port] : {std::pair{"example.org:1", 1}, std::pair{"example.org:65535", 65535}}) {
    // Each join line carries --code beside --join, and the port after the colon must read back as
    // the number written.
    const Parsed p = Parse({"--join", address, "--code", "23456-789AB"});
    ASSERT_TRUE(p.ok) << address << ": " << p.error;
    EXPECT_EQ(p.options.joinPort, port) << address;
  }
  for (const char* address : {"example.org:0", "example.org:65536"}) {
    // Ports 0 and 65536, one past each end, give the port-specific join message.
    EXPECT_EQ(Parse({"--join", address, "--code", "23456-789AB"}).error,
              "--join needs a port 1 .. 65535 after the colon")
        << address;
  }
}

TEST(CommandLine, AnOptionsValueIsNeverReadAsAnOption) {
  // The word after --script is taken as its value even though it begins with dashes, so --extra is
  // never seen as a flag.
  Parsed p = Parse({"--script", "--extra"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.script, "--extra");
  EXPECT_FALSE(p.options.extra);
}

// Every option has its line; a long help goes on in the help column, so no line
// of the usage is anything but an option's or a continuation.
TEST(CommandLine, TheUsageGivesEveryOptionItsLine) {
  // Checks the usage text line by line: each option's own line, the exit statuses, the width and
  // the indentation of continued help.
  std::string usage = UsageText();
  const char* names[] = {"--windowed", "--fullscreen", "--scale",    "--language", "--renderer",
                         "--verbose",  "--headless",   "--frames",
                         "--seed",     "--script",     "--dump",     "--screenshot", "--hashes",
                         "--players",  "--extra",      "--practice", "--boss",     "--record",
                         "--replay",   "--verify",     "--dump-at",  "--host",     "--join",
                         "--code",     "--help",       "--version"};
  for (const char* name : names) {
    // The trailing space keeps "--dump" from being satisfied by the "--dump-at" line; the newline
    // and two spaces pin the option to the start of a line.
    std::string line = std::string("\n  ") + name + " ";
    EXPECT_NE(usage.find(line), std::string::npos) << name;
  }
  // After the options, what each exit status means.
  const size_t statuses = usage.find("\nexit status: ");
  ASSERT_NE(statuses, std::string::npos) << "the usage does not say what the exit statuses mean";
  const std::string statusText = usage.substr(statuses);
  // Status 0 is sought with the colon after "exit status", the others with a space on each side,
  // so " 2 " can't match a digit inside a longer number.
  for (const char* status : {": 0 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "}) {
    EXPECT_NE(statusText.find(status), std::string::npos) << "no word of exit status" << status;
  }
  // Counts lines that start with "  --"; with every name found above, a count equal to the 26
  // names means no option line exists beyond them.
  size_t optionLines = 0;
  // Starts after the first newline, so the heading line is held to neither rule.
  size_t start = usage.find('\n') + 1;
  while (start < usage.size()) {
    const size_t end = usage.find('\n', start);
    // Every line, the last included, must end in a newline, or the split below could not find its
    // end.
    ASSERT_NE(end, std::string::npos) << "the usage ends without a newline";
    const std::string line = usage.substr(start, end - start);
    // The 80-character limit holds in the status section too.
    EXPECT_LE(line.size(), 80u) << line;
    if (start <= statuses) {
      const bool option = line.rfind("  --", 0) == 0;
      // A continuation is indented exactly 22 spaces, text beginning at index 22, so long help
      // carries on in the help column.
      const bool more = line.rfind(std::string(22, ' '), 0) == 0 && line.size() > 22 &&
                        line[22] != ' ';
      EXPECT_TRUE(option || more) << "[" << line << "]";
      // The bool adds 1 for an option line and 0 for a continuation.
      optionLines += option;
    }
    start = end + 1;
  }
  EXPECT_EQ(optionLines, std::size(names));
}

// LaunchRun maps run options to players, starting stage and practice kind; stage and practice
// start at -1 so an output left unwritten fails.
TEST(CommandLine, RunsStartedFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int32_t players, stage, practice;
  };
  // From the table: --extra alone gives 2 players at stage 6 unless --players overrides it;
  // --practice gives kind 1; --boss gives kind 2 and wins over --practice.
  const Case cases[] = {
      {{"--players", "2"}, 2, 0, 0},
      {{"--practice"}, 1, 0, 1},
      {{"--extra"}, 2, 6, 0},
      {{"--extra", "--players", "1"}, 1, 6, 0},
      {{"--boss"}, 1, 0, 2},
      {{"--boss", "--practice", "--players", "2"}, 2, 0, 2},
      {{"--boss", "--extra"}, 2, 6, 2},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    ASSERT_TRUE(p.ok);
    int32_t players = 0, stage = -1;
    // -1 cast to the enum is a value none of the cases expect.
    auto practice = static_cast<PracticeKind>(-1);
    ASSERT_TRUE(LaunchRun(p.options, &players, &stage, &practice));
    EXPECT_EQ(players, c.players) << c.args[0];
    EXPECT_EQ(stage, c.stage) << c.args[0];
    EXPECT_EQ(practice, c.practice) << c.args[0];
  }
}

TEST(CommandLine, RendererAndVerboseChooseTheDrawingPathAndTheReport) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    bool accepted;
    const char* renderer;
    bool verbose;
  };
  // Each refusal gives the same message; "cpux" shows the name is matched whole, not by prefix.
  const Case cases[] = {
      {"nothing leaves the choice to the platform", {}, true, "", false},
      {"cpu forces the CPU path", {"--renderer", "cpu"}, true, "cpu", false},
      {"gpu forces SDL's renderer", {"--renderer", "gpu", "--verbose"}, true, "gpu", true},
      {"verbose alone", {"--verbose"}, true, "", true},
      {"another renderer is refused", {"--renderer", "vulkan"}, false, "", false},
      {"a renderer must be named", {"--renderer"}, false, "", false},
      {"the name is whole, not a prefix", {"--renderer", "cpux"}, false, "", false},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_EQ(p.ok, c.accepted) << c.rule;
    // For a refusal only the message is checked; the options are not read.
    if (!c.accepted) {
      EXPECT_EQ(p.error, "--renderer needs cpu or gpu") << c.rule;
      continue;
    }
    EXPECT_EQ(p.options.renderer, c.renderer) << c.rule;
    EXPECT_EQ(p.options.verbose, c.verbose) << c.rule;
  }
}

// Calls ParseOptions directly, building argv with a program name first, as a process's own argv
// would have.
TEST(CommandLine, ReplayOptionsNeedWhatTheyWorkOn) {
  struct Case {
    std::vector<const char*> args;
    const char* error;   // null: accepted
  };
  const Case cases[] = {
      {{"--replay", "a.vrp", "--verify"}, nullptr},
      {{"--replay", "a.vrp", "--verify", "--dump", "d.json", "--dump-at", "60"}, nullptr},
      {{"--players", "2", "--record", "mine.vrp"}, nullptr},
      {{"--verify"}, "--verify needs --replay FILE"},
      {{"--dump-at", "5", "--dump", "d.json"}, "--dump-at needs --replay FILE"},
      {{"--replay", "a.vrp", "--dump-at", "5"}, "--dump-at needs --dump FILE"},
      {{"--replay", "a.vrp", "--dump-at", "-1", "--dump", "d"}, "--dump-at needs a frame number"},
      {{"--replay", "a.vrp", "--practice"}, "--replay brings its own run"},
      {{"--replay", "a.vrp", "--seed", "3"}, "--replay brings its own run"},
      {{"--replay", "a.vrp", "--frames", "30"}, "--replay brings its own run"},
      {{"--replay", "a.vrp", "--boss"}, "--replay brings its own run"},
      {{"--replay"}, "--replay needs a file name"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("velmora")};
    // const_cast is needed only because argv is char** while the arguments are string literals.
    for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
    LaunchOptions options;
    std::string error;
    const bool ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error);
    // Names the case by its first argument, or nothing for an empty line.
    const std::string line = c.args.empty() ? "" : std::string(c.args[0]) + " ...";
    if (c.error == nullptr) {
      EXPECT_TRUE(ok) << line << ": " << error;
    } else {
      EXPECT_FALSE(ok) << line;
      // find returning 0 means the message need only begin with the expected text.
      EXPECT_EQ(error.find(c.error), 0u) << line << ": " << error;
    }
  }
  // --replay with --verify turns headless on without --headless being given.
  LaunchOptions verify;
  std::string error;
  char* argv[] = {const_cast<char*>("velmora"), const_cast<char*>("--replay"),
                  const_cast<char*>("a.vrp"), const_cast<char*>("--verify")};
  ASSERT_TRUE(ParseOptions(4, argv, &verify, &error));
  EXPECT_TRUE(verify.headless);
}

// A window's runs are the player's and go into the replay folder; a headless
// game's (tests, tools, online sessions without a window) only where --record says.
TEST(CommandLine, OnlyAWindowsRunsGoIntoTheReplayFolder) {
  // From the table: a window (the default, --windowed or --fullscreen) always saves into the
  // folder, with or without --record; --headless never does, and --verify implies headless, so it
  // stays out too.
  const struct {
    std::vector<const char*> args;
    bool intoFolder;
  } cases[] = {
      {{}, true},
      {{"--windowed", "--record", "x.vrp"}, true},
      {{"--fullscreen", "--host"}, true},
      {{"--headless"}, false},
      {{"--headless", "--record", "x.vrp"}, false},
      {{"--headless", "--host", "--record", "x.vrp"}, false},
      {{"--replay", "a.vrp", "--verify"}, false},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("velmora")};
    for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error)) << error;
    EXPECT_EQ(SavesIntoReplayFolder(options), c.intoFolder) << (c.args.empty() ? "" : c.args[0]);
  }
}

}  // namespace
