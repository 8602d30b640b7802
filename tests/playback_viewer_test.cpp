// The viewer's keys during a replay in the window: skip (or Tab) held steps the
// scene eight times a shown frame, which changes nothing of the world; the
// pause key stops after the frame it was pressed on and resumes on a new press.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "front/menu_text.h"
#include "game/main_loop.h"
#include "game/playback_viewer.h"

#include "input/key_bindings.h"
#include "platform/keycodes.h"
#include "replay/playback.h"
#include "tests/replay_support.h"

namespace {

TEST(PlaybackViewer, SkipFastForwardsAndPauseStopsUntilPressedAgain) {
  TestGame game;
  ReplayPlayback playback{Replay{}};
  PlaybackViewer viewer;
  HeadlessPlatform& keys = game.p();
  struct Step {
    const char* what;
    int key;         // held during this frame, or -1 for none
    int steps;       // scene steps the frame gets
  };
  const Step steps[] = {
      {"nothing held", -1, 1},
      {"Tab held", kKeyTab, kFastForwardSteps},
      {"skip held", kKeyLeftShift, kFastForwardSteps},
      {"pause pressed: this frame still plays", kKeyEscape, 1},
      {"pause still held", kKeyEscape, 0},
      {"let go", -1, 0},
      {"skip does not step a paused replay", kKeyTab, 0},
      {"pause pressed again", kKeyEscape, 1},
      {"playing on", -1, 1},
  };
  for (const Step& step : steps) {
    keys.ReleaseAllKeys();
    if (step.key >= 0) keys.SetKey(step.key, true);
    EXPECT_EQ(viewer.StepsThisFrame(game.w(), playback), step.steps) << step.what;
    viewer.BeforeShow(game.w());
  }
}

TEST(PlaybackViewer, FastForwardShowsEveryEighthFrameOfTheSameRun) {
  DataFolder folder;
  RecordedRun run;
  run.script = "0:\n40: Z S Up\n41: Up\n100: Z S Down K\n101:\n";
  run.launchPlayers = 2;
  run.practice = kPracticeStage;
  run.frames = 302;
  Replay replay = Record(run);
  ASSERT_EQ(replay.frames, 300);

  TestGame game;
  game.p().SetKey(kKeyTab, true);
  ReplayPlayback playback(replay);
  playback.Prepare(game.w());
  LoopOptions options;
  options.playback = &playback;
  options.playbackControls = true;
  RunMainLoop(game.w(), options);
  if (game.w().timingLog != nullptr) std::fclose(game.w().timingLog);
  EXPECT_TRUE(playback.done());
  EXPECT_EQ(playback.mismatchFrame(), -1);
  // The two frames that load the game and set the run up, then the replay's 300.
  EXPECT_EQ(game.p().frames(), (2 + 300 + kFastForwardSteps - 1) / kFastForwardSteps);
}

// Over the shown frame the viewer says that a replay plays, at what speed, or
// that it is paused, from the frame the pause takes hold until it is let go.
TEST(PlaybackViewer, TheMarkSaysReplayFastForwardOrPaused) {
  TestGame game;
  ReplayPlayback playback{Replay{}};
  PlaybackViewer viewer;
  const std::string replay = Say(game.w(), MenuText::kReplayMark);
  const std::string fast = replay + "  ×" + std::to_string(kFastForwardSteps);
  const std::string paused = replay + "  " + Say(game.w(), MenuText::kReplayPausedMark);
  const struct {
    const char* what;
    int key;   // held during this frame, or -1 for none
    std::string mark;
  } frames[] = {
      {"playing", -1, replay},
      {"Tab held", kKeyTab, fast},
      {"pause pressed", kKeyEscape, paused},
      {"paused, let go", -1, paused},
      {"skip held while paused", kKeyTab, paused},
      {"pause pressed again", kKeyEscape, replay},
      {"playing on", -1, replay},
  };
  for (const auto& frame : frames) {
    game.p().ReleaseAllKeys();
    if (frame.key >= 0) game.p().SetKey(frame.key, true);
    viewer.StepsThisFrame(game.w(), playback);
    viewer.BeforeShow(game.w());
    game.p().ClearScreen();
    viewer.DrawMarks(game.w());
    std::vector<std::string> strings;
    for (const DrawCall& call : game.p().draws()) {
      if (call.op == DrawOp::kString) strings.push_back(call.text);
    }
    EXPECT_EQ(strings, std::vector<std::string>{frame.mark}) << frame.what;
  }
}

// Fast-forward answers the key the player chose for skip, as every other screen
// does; the key it replaced no longer fast-forwards.
TEST(PlaybackViewer, TheChosenSkipKeyFastForwards) {
  TestGame game;
  ReplayPlayback playback{Replay{}};
  ASSERT_TRUE(BindKey(game.w().presentation.keys, kBoundFirstSkip, kKeyC));
  const struct {
    int key;
    int steps;
  } cases[] = {{kKeyC, kFastForwardSteps}, {kKeyLeftShift, 1}};
  for (const auto& c : cases) {
    PlaybackViewer viewer;
    game.p().ReleaseAllKeys();
    game.p().SetKey(c.key, true);
    EXPECT_EQ(viewer.StepsThisFrame(game.w(), playback), c.steps) << c.key;
  }
}

}  // namespace
