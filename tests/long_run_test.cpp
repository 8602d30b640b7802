// The long scripted runs, stage 0 and the extra stage for two players from start
// to finish, end in the world hashes kept in tests/fixtures/runs/hashes.txt: any
// change to what the game does shows up here and has to be acknowledged. Run
// with VELMORA_REGENERATE_GOLDEN=1 to write the list anew, and say why in the commit.
// The hashes are the lines `velmora --hashes` writes, so that scripts/same_world.sh
// holds other compilers, build types and the Windows build against the same list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/input_script.h"
#include "game/main_loop.h"
#include "replay/recorder.h"
#include "world/random.h"
#include "world/hash.h"
#include "world/world.h"
#include "tests/test_support.h"
#include "tests/test_folders.h"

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
    {"extra_two_players", 2, 6, 2588},
};

std::filesystem::path RunsDir() { return SourceDir() / "tests/fixtures/runs"; }

// Plays one run headless as `velmora --practice --players 2` does, in a folder of
// its own with a fresh copy of the hand-written data (so that the files the run
// writes, and files a player changed, play no part); one line per hash taken.
// The runs are there to cover whole stages and boss fights: each must end with
// its bosses beaten, as the name of the replay the game saves says; the extra
// stage's also writes its ending into the endings record.
// The players' presentation choices play no part in the world; the run's time
// on the virtual clock, from the first frame, comes back in elapsedMs.
std::vector<std::string> PlayAndHash(const LongRun& run, const Presentation& shown = {},
                                     int64_t* elapsedMs = nullptr) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(script.Load((RunsDir() / (std::string(run.script) + ".txt")).c_str(), &error))
      << error;
  ScratchDir scratch;
  CopyHandWrittenData(scratch);
  WorkingDir cwd(scratch.path());
  TestGame game(HeadlessPlatform::Options{false, false, 1000});
  World& world = game.w();
  world.presentation = shown;
  SeedRandom(world, run.seed);
  world.process.launchPending = 1;
  world.process.launchPlayerCount = 2;
  world.process.launchStageIndex = run.stage;
  world.process.practice = kPracticeStage;
  // The lines of `velmora --hashes`, as another build or system writes them.
  std::FILE* log = std::tmpfile();
  if (log == nullptr) {
    ADD_FAILURE() << "no temporary file for the hash list";
    return {};
  }
  ReplayRecorder recorder;
  LoopOptions options;
  options.recorder = &recorder;
  options.saveIntoFolder = true;   // as a run in the window saves its replay
  options.script = &script;
  options.maxFrames = run.frames;
  options.hashLog = log;
  const int32_t started = game.p().NowMs();
  RunMainLoop(world, options);
  if (elapsedMs != nullptr) *elapsedMs = game.p().NowMs() - started;
  std::rewind(log);
  std::vector<std::string> lines;
  for (char line[96]; std::fgets(line, sizeof line, log) != nullptr;) {
    lines.push_back(std::string(run.script) + ' ' + std::string(line, std::strcspn(line, "\n")));
  }
  std::fclose(log);
  std::vector<std::string> replays;
  for (const auto& entry : std::filesystem::directory_iterator("replays")) {
    replays.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(replays.size(), 1u) << run.script;
  for (const std::string& name : replays) {
    EXPECT_NE(name.find("_2p_cleared.vrp"), std::string::npos) << run.script << ": " << name;
  }
  if (run.stage == 6) {
    std::ifstream endings("dat/control/sp.cnt");
    std::string header, flags;
    std::getline(endings, header);
    std::getline(endings, flags);
    EXPECT_EQ(flags, "1,0,0") << run.script << " wrote no ending";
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

// The extra stage at half speed with the boss's health bar shown: the frames
// come half as fast and the bar is drawn over the fight, and the world is the
// pinned one frame for frame.
TEST(LongRuns, HalfSpeedWithTheBossBarKeepsThePinnedHashes) {
  std::ifstream in(RunsDir() / "hashes.txt");
  ASSERT_TRUE(in.good());
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("extra_two_players ", 0) == 0) expected.push_back(line);
  }
  ASSERT_FALSE(expected.empty());
  const LongRun& extra = kLongRuns[1];
  ASSERT_STREQ(extra.script, "extra_two_players");
  Presentation shown;
  shown.gameSpeedPercent = 50;
  shown.bossHealthBar = true;
  int64_t elapsed = 0;
  EXPECT_EQ(PlayAndHash(extra, shown, &elapsed), expected);
  // At 30 frames a second the run takes twice its time at full speed.
  EXPECT_GE(elapsed, extra.frames * 100 / 3 - 100);
  EXPECT_LE(elapsed, extra.frames * 100 / 3 + 100);
}

}  // namespace
