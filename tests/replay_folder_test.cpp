// The replay folder: automatic names a person can read, the newest fifty of them
// kept and the player's renamed ones never touched, and a save that is killed
// half-way leaves no file or a whole one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/player_files.h"
#include "replay/replay_file.h"
#include "replay/replay_folder.h"
#include "tests/test_support.h"

namespace {

TEST(ReplayNames, AutomaticNamesSayWhenWhatAndHowItEnded) {
  const LocalDateTime t{2026, 12, 13, 21, 4, 59};
  EXPECT_EQ(AutomaticReplayName(t, 0, 2, ReplayEnding::kCleared),
            "2026-12-13_2104_stage0_2p_cleared.vrp");
  EXPECT_EQ(AutomaticReplayName(t, 6, 1, ReplayEnding::kAbandoned, 3),
            "2026-12-13_2104_stage6_1p_abandoned_3.vrp");

  struct Case {
    const char* name;
    bool automatic;
  };
  const Case cases[] = {
      {"2026-12-13_2104_stage0_2p_cleared.vrp", true},
      {"2026-12-13_2104_stage6_1p_gameover_12.vrp", true},
      {"1999-01-02_0000_stage0_1p_closed.vrp", true},
      {"2026-12-13_2104_stage0_2p_cleared.vrp.tmp", false},
      {"2026-12-13_2104_stage0_2p_best run ever.vrp", false},
      {"my boss no-hit.vrp", false},
      {"2026-12-13_2104_stage0_2p_cleared (copy).vrp", false},
      {"2026-12-13_2104_stage0_3p_cleared.vrp", false},
      {"2026-12-13_2104_stage0_2p_cleared_.vrp", false},
      {"2026-12-13_2104_stage0_2p_won.vrp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAutomaticReplayName(c.name), c.automatic) << c.name;
}

TEST(ReplayFolder, TheNewestFiftyAutomaticReplaysAreKeptAndRenamedOnesNever) {
  ScratchDir dir;
  const std::filesystem::path folder = dir.path();
  auto write = [&](const std::string& name, int ageMinutes) {
    std::ofstream(folder / name) << "x";
    std::filesystem::last_write_time(
        folder / name, std::filesystem::file_time_type::clock::now() -
                           std::chrono::minutes(ageMinutes));
  };
  for (int k = 0; k < 53; ++k) {
    // Older files have later names here: the time written decides, not the name.
    write(AutomaticReplayName({2026, 1, 1 + k % 28, k % 24, k % 60, 0}, 0, 1,
                              ReplayEnding::kGameOver, 1 + k),
          k);
  }
  write("my favourite.vrp", 1000);
  write("2026-01-01_0000_stage0_1p_gameover.vrp.tmp", 0);
  PruneAutomaticReplays(folder.string(), kKeptAutomaticReplays);

  std::set<std::string> left;
  for (const FolderEntry& entry : ListFolder(folder.string())) left.insert(entry.name);
  EXPECT_EQ(left.size(), 51u);
  EXPECT_TRUE(left.count("my favourite.vrp"));
  for (int k = 50; k < 53; ++k) {
    EXPECT_FALSE(left.count(AutomaticReplayName({2026, 1, 1 + k % 28, k % 24, k % 60, 0}, 0, 1,
                                                ReplayEnding::kGameOver, 1 + k)))
        << "the " << k << "th oldest";
  }
  EXPECT_FALSE(left.count("2026-01-01_0000_stage0_1p_gameover.vrp.tmp"));
}

// A child saves a large replay over and over and is killed at a different
// moment each time: the file is then absent or the whole replay, never a part.
TEST(ReplayFolder, ASaveKilledHalfWayLeavesNoFileOrAWholeOne) {
  ScratchDir dir;
  const std::string path = dir.path() + "/killed.vrp";
  Replay replay;
  replay.build = "test";
  replay.recordedAt = "2026-12-13 21:04:05";
  replay.frames = 600;
  replay.input.assign(600 * 2, 1);   // wholeness is checked here, not meaning
  replay.hashes.assign(11, 0);
  replay.runStart.assign(size_t{8} << 20, 0);   // large enough to be caught mid-write
  const std::vector<uint8_t> bytes = SerializeReplay(replay);

  int interrupted = 0;   // kills that found a save under way
  for (int attempt = 0; attempt < 12; ++attempt) {
    std::filesystem::remove(path);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) WriteReplayFile(path, bytes);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * attempt));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (std::filesystem::exists(path + ".tmp")) ++interrupted;
    if (!std::filesystem::exists(path)) continue;
    std::vector<uint8_t> found;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, kReplayMaxBytes, &found, &error)) << error;
    ASSERT_TRUE(found == bytes) << "attempt " << attempt << ": a part of a replay";
  }
  EXPECT_GT(interrupted, 0) << "no kill landed during a save";
}

}  // namespace
