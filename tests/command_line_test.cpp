// The command line: what each option accepts and what it turns away; what the
// replay options need, what a replay excludes, and that verifying needs no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options.h"

namespace {

bool Parse(std::vector<std::string> args, LaunchOptions* options, std::string* error) {
  args.insert(args.begin(), "velmora");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLine, RendererAndVerboseChooseTheDrawingPathAndTheReport) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    bool accepted;
    const char* renderer;
    bool verbose;
  };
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
    LaunchOptions options;
    std::string error;
    EXPECT_EQ(Parse(c.args, &options, &error), c.accepted) << c.rule;
    if (!c.accepted) {
      EXPECT_NE(error.find("--renderer"), std::string::npos) << c.rule << ": " << error;
      continue;
    }
    EXPECT_EQ(options.renderer, c.renderer) << c.rule;
    EXPECT_EQ(options.verbose, c.verbose) << c.rule;
  }
}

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
