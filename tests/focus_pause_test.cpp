// A window that loses the focus during play opens the pause menu as the first player's
// pause button would, and nowhere else.
#include <gtest/gtest.h>

#include "game/input_script.h"
#include "front/pause.h"
#include "tests/front_helpers.h"

namespace {

// Polls one frame's input after the window lost the focus over scene `state`.
int32_t PauseAfterFocusLoss(FrontGame& game, SceneStateNumber state, bool escapeHeld,
                            const InputScript* script = nullptr) {
  game.w().process.sceneState = state;
  game.p().ReleaseAllKeys();
  game.p().SetKey(kKeyEscape, escapeHeld);
  game.p().LoseFocus();
  PollInput(game.w(), script);
  return CheckAction(game.w(), kFirstPlayer, kActionPause);
}

TEST(FocusPause, TheFirstPlayersPauseReadsPressedOnlyDuringPlay) {
  struct Case {
    const char* rule;
    SceneStateNumber state;
    int32_t pause;
  };
  const Case cases[] = {
      {"a stage pauses", kSceneStagePlay, 1},
      {"a boss fight pauses", kSceneBossFight, 1},
      {"an open pause menu is not resumed", kScenePauseStage, 0},
      {"an open boss pause menu is not resumed", kScenePauseBoss, 0},
      {"the title plays on", kSceneTitle, 0},
      {"a dialogue plays on", kSceneDialogue1, 0},
      {"the continue question waits on", kSceneContinueStage, 0},
  };
  for (const Case& c : cases) {
    FrontGame game;
    game.Idle(2);
    EXPECT_EQ(PauseAfterFocusLoss(game, c.state, false), c.pause) << c.rule;
    // Only that one frame: the next reads the button as it is.
    game.w().process.sceneState = c.state;
    PollInput(game.w(), nullptr);
    EXPECT_EQ(CheckAction(game.w(), kFirstPlayer, kActionPause), 0) << c.rule;
  }
}

TEST(FocusPause, TheStageFrameEntersThePauseMenu) {
  FrontGame game;
  game.Idle(2);
  PauseAfterFocusLoss(game, kSceneStagePlay, false);
  CheckPause(game.w(), kScenePauseStage);
  EXPECT_EQ(game.w().process.sceneState, kScenePauseStage);
}

TEST(FocusPause, AHeldPauseKeyIsNotPressedASecondTime) {
  FrontGame game;
  game.Frame({kKeyEscape});
  EXPECT_EQ(PauseAfterFocusLoss(game, kSceneStagePlay, true), 2);
}

TEST(FocusPause, TheButtonIsTheOneTheFirstPlayerAssigned) {
  FrontGame game;
  game.Idle(2);   // the first frame loads the configuration, and with it the map
  game.w().process.buttonMap[0][kActionPause] = 9;
  EXPECT_EQ(PauseAfterFocusLoss(game, kSceneBossFight, false), 1);
  EXPECT_EQ(game.w().process.padState[0][9], 1);
  EXPECT_EQ(game.w().process.padState[0][10], 0);
}

TEST(FocusPause, AScriptedRunIgnoresTheWindowsFocus) {
  FrontGame game;
  game.Idle(2);
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("0:\n", &error)) << error;
  EXPECT_EQ(PauseAfterFocusLoss(game, kSceneStagePlay, false, &script), 0);
}

}  // namespace
