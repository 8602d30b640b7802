// The command line: what each option accepts and what it turns away.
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

}  // namespace
