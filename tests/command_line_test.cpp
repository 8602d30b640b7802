// The command line: every option read into the launch options, and each bad
// argument refused with the option it belongs to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options.h"

namespace {

struct Parsed {
  bool ok;
  LaunchOptions options;
  std::string error;
};

Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "velmora");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Parsed parsed;
  parsed.ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), &parsed.options,
                           &parsed.error);
  return parsed;
}

TEST(CommandLine, EachOptionLandsInItsField) {
  Parsed p = Parse({"--windowed", "--scale", "3", "--headless", "--frames", "120", "--seed", "7", "--script",
                    "a.txt", "--dump", "d.json", "--screenshot", "s.png", "--players", "2",
                    "--extra", "--practice"});
  ASSERT_TRUE(p.ok) << p.error;
  const LaunchOptions& o = p.options;
  EXPECT_EQ(o.screen, LaunchOptions::Screen::kWindowed);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.dump, "d.json");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.players, 2);
  EXPECT_TRUE(o.extra);
  EXPECT_TRUE(o.practice);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
}

TEST(CommandLine, NoArgumentsAskAboutFullScreenAndLeaveTheRunToTheMenu) {
  Parsed p = Parse({});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.screen, LaunchOptions::Screen::kAsk);
  EXPECT_EQ(p.options.frames, -1);
  EXPECT_FALSE(p.options.seeded);
  int32_t players = 0, stage = 0, practice = 0;
  EXPECT_FALSE(LaunchRun(p.options, &players, &stage, &practice));
}

TEST(CommandLine, TheLastScreenChoiceWinsAndHelpAndVersionAreFlags) {
  Parsed p = Parse({"--windowed", "--fullscreen", "--help", "--version"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.screen, LaunchOptions::Screen::kFullscreen);
  EXPECT_TRUE(p.options.help);
  EXPECT_TRUE(p.options.version);
}

TEST(CommandLine, BadArgumentsAreRefusedNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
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
      {{"--seed", "-3"}, "--seed needs a non-negative number"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--dump"}, "--dump needs a file name"},
      {{"--players", "3"}, "--players needs 1 or 2"},
      {{"--players", "12"}, "--players needs 1 or 2"},
      {{"--screenshot", "s.png"}, "--screenshot needs --frames"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    EXPECT_FALSE(p.ok) << c.args[0];
    EXPECT_EQ(p.error, c.error) << c.args[0];
  }
}

TEST(CommandLine, AnOptionsValueIsNeverReadAsAnOption) {
  Parsed p = Parse({"--script", "--extra"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.options.script, "--extra");
  EXPECT_FALSE(p.options.extra);
}

TEST(CommandLine, TheUsageGivesEveryOptionOneLine) {
  std::string usage = UsageText();
  const char* names[] = {"--windowed", "--fullscreen", "--scale", "--headless", "--frames",
                         "--seed",     "--script",     "--dump",     "--screenshot",
                         "--players",  "--extra",      "--practice", "--boss",
                         "--help",     "--version"};
  for (const char* name : names) {
    std::string line = std::string("\n  ") + name + " ";
    EXPECT_NE(usage.find(line), std::string::npos) << name;
  }
  size_t lines = 0;
  for (char c : usage) lines += c == '\n';
  EXPECT_EQ(lines, std::size(names) + 1);
}

TEST(CommandLine, RunsStartedFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int32_t players, stage, practice;
  };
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
    int32_t players = 0, stage = -1, practice = -1;
    ASSERT_TRUE(LaunchRun(p.options, &players, &stage, &practice));
    EXPECT_EQ(players, c.players) << c.args[0];
    EXPECT_EQ(stage, c.stage) << c.args[0];
    EXPECT_EQ(practice, c.practice) << c.args[0];
  }
}

}  // namespace
