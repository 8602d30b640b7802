// The long scripted runs, stage 0 and the extra stage for two players from start
// to finish, end in the world hashes kept in tests/fixtures/runs/hashes.txt: any
// change to what the game does shows up here and has to be acknowledged. Run
// with VELMORA_REGENERATE_GOLDEN=1 to write the list anew, and say why in the commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "world/random.h"
#include "world/hash.h"
#include "world/world.h"
#include "tests/test_support.h"

namespace {

struct LongRun {
  const char* script;   // in tests/fixtures/runs/, without ".txt"
  uint64_t seed;
  int32_t stage;
  int64_t frames;
};

// The command lines the fixtures' own comments give.
constexpr LongRun kLongRuns[] = {
    {"stage0_two_players", 1, 0, 12976},
    {"extra_two_players", 2, 6, 5260},
};
constexpr int64_t kHashEvery = 1000;

std::filesystem::path RunsDir() {
  return std::filesystem::path(SourceDir()) / "tests/fixtures/runs";
}

// Plays one run headless as `velmora --practice --players 2` does, in a folder of
// its own with a fresh copy of the hand-written data (so that the files the run
// writes, and files a player changed, play no part); one line per hash taken.
std::vector<std::string> PlayAndHash(const LongRun& run) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Load((RunsDir() / (std::string(run.script) + ".txt")).c_str(), &error))
      << error;
  ScratchDir scratch;
  CopyHandWrittenData(scratch);
  WorkingDir cwd(scratch.path());
  TestGame game(HeadlessPlatform::Options{false, false, 1000});
  World& world = game.w();
  SeedRandom(world, run.seed);
  world.process.launchPending = 1;
  world.process.launchPlayerCount = 2;
  world.process.launchStageIndex = run.stage;
  world.process.practice = 1;
  LoopOptions options;
  options.script = &script;
  std::vector<std::string> lines;
  for (int64_t frame = kHashEvery; frame < run.frames + kHashEvery; frame += kHashEvery) {
    options.maxFrames = std::min(frame, run.frames);
    RunMainLoop(world, options);
    char line[96];
    std::snprintf(line, sizeof line, "%s %" PRId64 " %016" PRIx64, run.script,
                  world.process.frame, HashWorld(world));
    lines.push_back(line);
  }
  if (world.timingLog != nullptr) std::fclose(world.timingLog);
  world.timingLog = nullptr;
  return lines;
}

TEST(LongRuns, WorldHashesMatchTheGoldenList) {
  std::vector<std::string> lines;
  for (const LongRun& run : kLongRuns) {
    for (std::string& line : PlayAndHash(run)) lines.push_back(std::move(line));
  }
  const std::filesystem::path golden = RunsDir() / "hashes.txt";
  const char* regenerate = std::getenv("VELMORA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::ofstream out(golden);
    for (const std::string& line : lines) out << line << '\n';
    ASSERT_TRUE(out.good()) << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in.good()) << "missing " << golden;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(lines.size(), expected.size());
  // The first line that differs is where the runs part; later ones follow from it.
  for (size_t k = 0; k < lines.size(); ++k) ASSERT_EQ(lines[k], expected[k]);
}

}  // namespace
