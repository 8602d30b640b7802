// The scene machine: same-frame transitions, the sound steps after the scene
// step, and states with no step.
#include <gtest/gtest.h>

#include "game/main_loop.h"
#include "game/scene.h"
#include "front/sound.h"
#include "tests/test_support.h"

namespace {

TEST(Scene, LoadersHandOverInTheSameFrame) {
  struct Case {
    SceneStateNumber from;
    SceneStateNumber to;
  };
  // The states whose own work finishes within one frame. The restart and the run
  // start choose their next state in their steps (a command-line run,
  // practice); their hand-over is checked through StepScene in the stage tests.
  const Case cases[] = {{kSceneLoadAssets, kSceneRestart},   {kSceneLoadDialogue1, kSceneDialogue1},
                        {kSceneLoadDialogue2, kSceneDialogue2}, {kSceneLoadDialogue3, kSceneDialogue3},
                        {kSceneLoadStage, kSceneStagePlay},    {kSceneBossEntry, kSceneBossFight}};
  for (const Case& c : cases) {
    EXPECT_EQ(SceneEntryFor(c.from).nextSameFrame, c.to) << c.from;
  }
}

TEST(Scene, AfterTheStoryTheClosingImageFollowsOnlyBeforeStageFour) {
  for (int32_t stage : {0, 3, 4, 6}) {
    TestGame game;
    game.w().process.stageIndex = stage;
    game.w().process.sceneState = kSceneAfterStory;
    StepScene(game.w());
    EXPECT_EQ(game.w().process.sceneState, stage < 4 ? kSceneTrialEnd : kSceneAfterStory) << stage;
  }
}

TEST(Scene, MusicSeesAStateWrittenInTheSameFrame) {
  ScratchDir dir;
  dir.Write("dat/bgm/adv_0.dat", "OggS");
  WorkingDir cwd(dir.path());
  TestGame game;
  // Starting a run hands over to the dialogue loader within the frame, and the
  // sequencer already loads the dialogue piece for it.
  game.w().process.sceneState = kSceneStartRun;
  game.w().process.musicPhase = kMusicLoadDialogue;
  StepScene(game.w());
  EXPECT_EQ(game.w().process.sceneState, kSceneLoadDialogue1);
  EXPECT_EQ(game.w().process.musicPhase, kMusicPlayDialogue);
  EXPECT_EQ(game.p().SoundPathOf(game.w().process.musicHandle), "dat/bgm/adv_0.dat");
}

TEST(Scene, RequestsOfTheFrameAreClearedFirstAndPlayedLast) {
  ScratchDir dir;
  dir.Write("dat/se/x.wav", SilentWav(200));
  WorkingDir cwd(dir.path());
  TestGame game;
  game.w().process.assets.soundEffects[9] = game.p().LoadSound("dat/se/x.wav");
  // A request left over from an earlier frame is not played again.
  RequestSound(game.w(), 9);
  const SceneStateNumber unused = static_cast<SceneStateNumber>(3);   // a number with no step
  game.w().process.sceneState = unused;
  StepScene(game.w());
  EXPECT_FALSE(game.p().IsSoundPlaying(game.w().process.assets.soundEffects[9]));
  EXPECT_EQ(game.w().process.sceneState, unused);
}

TEST(Scene, UnknownNumbersDoNothing) {
  for (int32_t state : {-7, 3, 45, 1000}) {
    TestGame game;
    game.w().process.sceneState = static_cast<SceneStateNumber>(state);
    StepScene(game.w());
    EXPECT_EQ(game.w().process.sceneState, state);
    EXPECT_EQ(game.p().draws().size(), 0u);
  }
}

TEST(Scene, QuitEndsTheLoopBeforeTheFrameIsShown) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  TestGame game;
  game.w().process.sceneState = kSceneQuit;
  LoopOptions options;
  options.maxFrames = 10;
  RunMainLoop(game.w(), options);
  EXPECT_EQ(game.w().process.quitRequested, 1);
  EXPECT_EQ(game.p().frames(), 0);
  EXPECT_EQ(game.w().process.frame, 0);
}

TEST(Scene, ClosingTheWindowEndsTheLoop) {
  ScratchDir dir;
  WorkingDir cwd(dir.path());
  TestGame game;
  game.w().process.sceneState = static_cast<SceneStateNumber>(3);   // a number with no step
  LoopOptions options;
  options.maxFrames = 5;
  RunMainLoop(game.w(), options);
  EXPECT_EQ(game.p().frames(), 5);
  game.p().RequestClose();
  RunMainLoop(game.w(), options);
  EXPECT_EQ(game.p().frames(), 5);
  if (game.w().timingLog != nullptr) std::fclose(game.w().timingLog);
}

}  // namespace
