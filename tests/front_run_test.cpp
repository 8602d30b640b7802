// One headless run through the front end with the real data: the title, the
// menu, the three dialogues skipped with the skip key, the stage and the boss
// fight, the closing image, then a second run into the stage that is paused,
// resumed and abandoned to the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "world/random.h"
#include "world/world.h"
#include "front/sound.h"
#include "tests/front_helpers.h"
#include "tests/test_folders.h"

namespace {

struct RunDriver {
  FrontGame game;
  std::vector<int32_t> states;   // the scene after each frame, repeats folded
  int frames = 0;

  void Frame(std::initializer_list<int> keys = {}) {
    // Nobody steers through the stage's walls, turrets and enemies: the hold-off
    // that follows a re-entry keeps the idle character from losing the run.
    for (PlayerRecord& player : game.w().run.players) {
      if (player.state == kPlayerPlaying && player.blinkTimer == 0) player.blinkTimer = 2;
    }
    game.Frame(keys);
    ++frames;
    int32_t state = game.w().process.sceneState;
    if (states.empty() || states.back() != state) states.push_back(state);
  }
  // One frame with the keys down, then one with everything up.
  void Press(std::initializer_list<int> keys) {
    Frame(keys);
    Frame();
  }
  // Holds the keys until the condition holds; false after too many frames.
  bool HoldUntil(std::initializer_list<int> keys, const std::function<bool(const World&)>& done,
                 int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (done(game.w())) return true;
      Frame(keys);
    }
    return done(game.w());
  }
  bool HoldUntilScene(std::initializer_list<int> keys, int32_t scene, int limit = 20000) {
    return HoldUntil(keys, [scene](const World& w) { return w.process.sceneState == scene; },
                     limit);
  }
};

bool MenuChoosing(const World& w) {
  return w.process.sceneState == kSceneMainMenu && w.process.menu.phase == kMenuChoosing;
}

TEST(FrontRun, TitleMenuDialoguesStagePauseAndBackToTheTitle) {
  ASSERT_TRUE(std::filesystem::exists(BuildDir() / "dat/adv/0_1.str")) << "no built dat/";
  WorkingDir cwd(BuildDir().string());
  RunDriver run;
  World& w = run.game.w();
  SeedRandom(w, 7);
  w.process.sceneState = kSceneLoadAssets;

  // The title, left with a shot press; one player from the menu.
  ASSERT_TRUE(run.HoldUntilScene({}, kSceneTitle, 5));
  run.Frame();
  run.Press({kKeyZ});
  ASSERT_TRUE(run.HoldUntil({}, MenuChoosing, 100));
  run.Press({kKeyZ});

  // Dialogue 1, skipped; the stage runs to its end with skip still held (it
  // only switches the option formation there); dialogue 2, skipped.
  ASSERT_TRUE(run.HoldUntilScene({}, kSceneDialogue1, 100));
  ASSERT_TRUE(run.HoldUntilScene({kKeyLeftShift}, kSceneStagePlay, 300));
  EXPECT_FALSE(run.game.Requested(kSoundPaper));   // skipping turns pages silently
  ASSERT_TRUE(run.HoldUntilScene({kKeyLeftShift}, kSceneBossFight));
  // The fight is not what this run is about: a final blow to each boss, and the
  // game's own defeat, explosion and field scroll lead on to dialogue 3.
  for (BossRecord& boss : w.run.bosses) boss.hp = -1;
  ASSERT_TRUE(run.HoldUntilScene({kKeyLeftShift}, kSceneDialogue3, 1000));
  ASSERT_TRUE(run.HoldUntilScene({kKeyLeftShift}, kSceneTrialEnd, 300));
  EXPECT_GT(w.process.dialogueFrameCounter, 0);
  // The closing image leaves by itself after 600 frames, through the reset.
  ASSERT_TRUE(run.HoldUntilScene({}, kSceneTitle, 700));

  // A second run: into the stage, pause, resume, pause again and leave.
  run.Press({kKeyZ});
  ASSERT_TRUE(run.HoldUntil({}, MenuChoosing, 100));
  run.Press({kKeyZ});
  ASSERT_TRUE(run.HoldUntilScene({kKeyLeftShift}, kSceneStagePlay, 400));
  for (int i = 0; i < 30; ++i) run.Frame();
  run.Press({kKeyEscape});
  ASSERT_EQ(w.process.sceneState, kScenePauseStage);
  EXPECT_GT(w.process.pauseCapture, 0);
  const int32_t clock = w.stage.stageClock;
  for (int i = 0; i < 30; ++i) run.Frame();
  EXPECT_EQ(w.stage.stageClock, clock);   // nothing of the run moves while paused
  run.Press({kKeyEscape});
  EXPECT_EQ(w.process.sceneState, kSceneStagePlay);
  EXPECT_EQ(w.stage.stageClock, clock + 1);
  run.Frame();
  run.Press({kKeyEscape});
  run.Press({kKeyDown});
  EXPECT_EQ(w.process.pauseCursors[0], 1);
  run.Press({kKeyZ});
  EXPECT_EQ(w.process.sceneState, kSceneTitle);

  const std::vector<int32_t> expected = {
      kSceneRestart, kSceneTitle, kSceneMainMenu, kSceneStartRun, kSceneLoadDialogue1,
      kSceneDialogue1, kSceneLoadStage, kSceneStagePlay, kSceneLoadDialogue2, kSceneDialogue2,
      kSceneBossEntry, kSceneBossFight, kSceneLoadDialogue3, kSceneDialogue3, kSceneAfterStory,
      kSceneTrialEnd, kSceneRestart, kSceneTitle, kSceneMainMenu, kSceneStartRun,
      kSceneLoadDialogue1, kSceneDialogue1, kSceneLoadStage, kSceneStagePlay, kScenePauseStage,
      kSceneStagePlay, kScenePauseStage, kSceneRestart, kSceneTitle};
  EXPECT_EQ(run.states, expected);
  EXPECT_TRUE(run.game.p().messageBoxes().empty());
}

}  // namespace
