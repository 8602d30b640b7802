// The replay options of the command line: what each needs, what a replay
// excludes, and that verifying needs no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options.h"

namespace {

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
      {{"--replay"}, "--replay needs a file name"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("velmora")};
    for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
    LaunchOptions options;
    std::string error;
    const bool ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error);
    const std::string line = c.args.empty() ? "" : std::string(c.args[0]) + " ...";
    if (c.error == nullptr) {
      EXPECT_TRUE(ok) << line << ": " << error;
    } else {
      EXPECT_FALSE(ok) << line;
      EXPECT_EQ(error.find(c.error), 0u) << line << ": " << error;
    }
  }
  LaunchOptions verify;
  std::string error;
  char* argv[] = {const_cast<char*>("velmora"), const_cast<char*>("--replay"),
                  const_cast<char*>("a.vrp"), const_cast<char*>("--verify")};
  ASSERT_TRUE(ParseOptions(4, argv, &verify, &error));
  EXPECT_TRUE(verify.headless);
}

}  // namespace
