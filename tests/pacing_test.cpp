// Frame pacing: the wait of each frame, the timing log and the cycle restart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/pacing.h"
#include "tests/test_support.h"

namespace {

struct Frame {
  int work;   // milliseconds the frame spends before waiting
};

// Runs frames on the virtual clock and returns the log lines.
std::vector<std::string> RunFrames(TestGame& game, const std::vector<Frame>& frames) {
  for (const Frame& frame : frames) {
    game.p().AdvanceClock(frame.work);
    WaitForNextFrame(game.w());
  }
  std::fflush(game.w().timingLog);
  std::ifstream log("txt.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

class Pacing : public ::testing::Test {
 protected:
  ScratchDir dir;
  WorkingDir cwd{dir.path()};
  TestGame game;

  void TearDown() override {
    if (game.w().timingLog != nullptr) std::fclose(game.w().timingLog);
  }
};

TEST_F(Pacing, FirstFrameNeverSleepsAndLogsZeroZero) {
  auto lines = RunFrames(game, {{5}});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "0:0");
  // The clock moved only by the frame's own work.
  EXPECT_EQ(game.p().NowMs(), 1005);
  EXPECT_EQ(game.w().process.pacing.cycleStartTime, 1005);
}

TEST_F(Pacing, FramesAreReleasedOnTheCycleSchedule) {
  // Frame 0 ends at 1000; frame k is due at trunc(1000 + k * 16.67).
  auto lines = RunFrames(game, {{0}, {0}, {0}, {3}});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "1:16");
  EXPECT_EQ(lines[2], "2:17");   // due 1033, now 1016
  EXPECT_EQ(lines[3], "3:14");   // due 1050, now 1036
  EXPECT_EQ(game.p().NowMs(), 1050);
}

TEST_F(Pacing, LateFrameGetsNoSleepAndLaterFramesCatchUp) {
  auto lines = RunFrames(game, {{0}, {40}, {0}});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "1:-24");  // due 1016, now 1040
  EXPECT_EQ(game.p().NowMs(), 1040);
  EXPECT_EQ(lines[2], "2:-7");   // due 1033, still late
}

TEST_F(Pacing, CycleRestartsFromTheRealTimeOfFrameZero) {
  std::vector<Frame> frames(61, Frame{0});
  frames[60].work = 100;  // frame 0 of the second cycle runs late
  auto lines = RunFrames(game, frames);
  ASSERT_EQ(lines.size(), 61u);
  for (size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(lines[i].substr(0, lines[i].find(':')), std::to_string(i));
  }
  // Frame 59 ended at trunc(1000 + 59 * 16.67) = 1983; the next cycle is due at 2000.
  EXPECT_EQ(lines[60], "0:-83");
  EXPECT_EQ(game.w().process.pacing.cycleStartTime, 2083);
  EXPECT_EQ(game.w().process.pacing.frameCycleIndex, 1);
}

// A slower game speed stretches the whole schedule, cycle restart included; a
// speed the options do not offer paces at full speed.
TEST_F(Pacing, GameSpeedStretchesTheSchedule) {
  const struct {
    int32_t speed;
    const char* frame1;   // waited after frame 0 ended at 1000
    const char* frame59;
    const char* frame60;  // frame 0 of the next cycle
    int32_t cycleEnd;     // the clock when the second cycle starts
  } cases[] = {
      {100, "1:16", "59:17", "0:17", 2000},
      {75, "1:22", "59:23", "0:22", 2333},  // frames 22.22 ms apart
      {50, "1:33", "59:33", "0:34", 3000},  // frames 33.33 ms apart
      {0, "1:16", "59:17", "0:17", 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    TestGame paced;
    for (int frame = 0; frame < 61; ++frame) WaitForNextFrame(paced.w(), c.speed);
    std::fclose(paced.w().timingLog);
    paced.w().timingLog = nullptr;
    std::ifstream log("txt.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0], "0:0");
    EXPECT_EQ(lines[1], c.frame1);
    EXPECT_EQ(lines[59], c.frame59);
    EXPECT_EQ(lines[60], c.frame60);
    EXPECT_EQ(paced.p().NowMs(), c.cycleEnd);
    EXPECT_EQ(paced.w().process.pacing.cycleStartTime, c.cycleEnd);
  }
}

}  // namespace
