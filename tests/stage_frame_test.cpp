// The run set-ups, the command-line run start and the update orders of the
// stage frame and the boss frame, observed through what one frame leaves behind
// and what it drew.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/scene.h"
#include "game/stage_frame.h"
#include "effect/effects.h"
#include "front/sound.h"
#include "tests/stage_support.h"

namespace {

// Draw positions are compared exactly; every expected position in these cases is a whole number,
// so float equality holds.
bool Drew(const HeadlessPlatform& platform, int32_t handle, float x, float y) {
  for (const DrawCall& call : platform.draws()) {
    if (call.handle == handle && call.x == x && call.y == y) return true;
  }
  return false;
}

// The two cases differ only in the second character: with two players it plays at y 330, alone it
// is out at y 0; in both the first starts at (100, 150) and the companion at (50, 130).
TEST(ResetRun, ZeroesTheRunAndSetsBothCharactersUp) {
  struct Case {
    int32_t players;
    PlayerState secondState;
    double secondY;
  };
  for (const Case& c : {Case{2, kPlayerPlaying, 330.0}, Case{1, kPlayerOut, 0.0}}) {
    TestGame game;
    World& world = game.w();
    world.process.playerCount = c.players;
    // Values are left in the process and run state, the stage and music phase plus entries deep in
    // each pool, so the reset is seen to reach them; afterwards the stage is 0 and the music goes
    // back to the title load.
    world.process.stageIndex = kExtraStage;
    world.process.musicPhase = kMusicPlayStage;
    world.run.enemies[63].active = 1;
    world.run.waveTable[399].time = 5;
    world.run.effects[511].active = 1;
    world.run.sequences[15].active = 1;
    // An item left on the field by a run abandoned from the pause menu.
    world.run.items[kItemPoolSize - 1].active = 1;
    world.run.bosses[1].groups[3].slots[999].active = 1;
    ResetRun(world);
    EXPECT_EQ(world.process.stageIndex, 0);
    EXPECT_EQ(world.process.musicPhase, kMusicLoadTitle);
    EXPECT_EQ(world.run.enemies[63].active, 0);
    EXPECT_EQ(world.run.waveTable[399].time, 0);
    EXPECT_EQ(world.run.effects[511].active, 0);
    EXPECT_EQ(world.run.sequences[15].active, 0);
    EXPECT_EQ(world.run.items[kItemPoolSize - 1].active, 0);
    EXPECT_EQ(world.run.bosses[1].groups[3].slots[999].active, 0);
    const PlayerRecord& first = world.run.players[0];
    EXPECT_EQ(first.state, kPlayerPlaying);
    EXPECT_DOUBLE_EQ(first.x, 100.0);
    EXPECT_DOUBLE_EQ(first.y, 150.0);
    EXPECT_EQ(world.run.players[1].state, c.secondState);
    EXPECT_DOUBLE_EQ(world.run.players[1].y, c.secondY);
    EXPECT_EQ(world.run.companion.active, 1);
    EXPECT_DOUBLE_EQ(world.run.companion.x, 50.0);
    EXPECT_DOUBLE_EQ(world.run.companion.y, 130.0);
  }
}

// PrepareRun readies the run but leaves the enemy pool and wave table as they were; ResetRun is
// what clears those.
TEST(PrepareRun, LeavesTheEnemyPoolAndWaveTableToTheReset) {
  TestGame game;
  World& world = game.w();
  world.process.playerCount = 2;
  world.run.enemies[0].active = 1;
  world.run.waveTable[0].time = 7;
  world.run.effects[0].active = 1;
  world.run.bosses[0].state = kBossFighting;
  PrepareRun(world);
  EXPECT_EQ(world.run.enemies[0].active, 1);
  EXPECT_EQ(world.run.waveTable[0].time, 7);
  // The pool is cleared, then the two characters' auras take its first slots.
  EXPECT_EQ(world.run.effects[0].kind, kEffectFirstPlayerAura);
  EXPECT_EQ(world.run.effects[1].kind, kEffectSecondPlayerAura);
  EXPECT_EQ(world.run.effects[2].active, 0);
  // The boss slot goes back to kBossEmpty and, with two players, the second character is in play.
  EXPECT_EQ(world.run.bosses[0].state, kBossEmpty);
  EXPECT_EQ(world.run.players[1].state, kPlayerPlaying);
}

// Stage 0 is 8500 long and gives three continues, the extra stage 1300 and none; the clock starts
// at 1, a frame counter of 99 returns to 0, and each character in play enters from x -100, while a
// lone run keeps the second out at x 0.
TEST(LoadStage, PlacesTheCharactersOffTheLeftEdgeAndStartsTheClock) {
  struct Case {
    int32_t stage, players;
    int32_t length, continues;
  };
  for (const Case& c :
       {Case{0, 2, 8500, 3}, Case{kExtraStage, 2, 1300, 0}, Case{0, 1, 8500, 3}}) {
    TestGame game;
    World& world = game.w();
    world.process.playerCount = c.players;
    PrepareRun(world);
    world.process.stageIndex = c.stage;
    world.process.stageFrameCounter = 99;
    LoadStage(world);
    EXPECT_EQ(world.stage.stageClock, 1);
    EXPECT_EQ(world.stage.stageLength, c.length);
    EXPECT_EQ(world.process.stageFrameCounter, 0);
    const PlayerRecord& first = world.run.players[0];
    EXPECT_EQ(first.state, kPlayerEntering);
    EXPECT_DOUBLE_EQ(first.x, -100.0);
    EXPECT_DOUBLE_EQ(first.y, 150.0);
    EXPECT_EQ(first.continues, c.continues);
    const PlayerRecord& second = world.run.players[1];
    EXPECT_EQ(second.state, c.players == 2 ? kPlayerEntering : kPlayerOut);
    EXPECT_DOUBLE_EQ(second.x, c.players == 2 ? -100.0 : 0.0);
  }
}

// The first four StepScene calls go Restart, StartRun, then straight to the stage when practising
// or to the first dialogue otherwise; the launch values are copied into the run and launchPending
// is cleared.
TEST(CommandLineRun, StartsLikeTheMenuAndPractiseSkipsTheFirstDialogue) {
  struct Case {
    PracticeKind practice;
    SceneStateNumber states[4];   // after each of the first four frames
    int32_t musicPhase;  // the stage piece plays when practising, else the dialogue piece
  };
  const Case cases[] = {
      {kPracticeStage, {kSceneRestart, kSceneStartRun, kSceneLoadStage, kSceneStagePlay},
       kMusicLoadBoss},
      {kPracticeNone, {kSceneRestart, kSceneStartRun, kSceneLoadDialogue1, kSceneDialogue1},
       kMusicLoadStage},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& world = game.w();
    world.process.launchPending = 1;
    world.process.launchPlayerCount = 2;
    world.process.launchStageIndex = kExtraStage;
    world.process.practice = c.practice;
    for (int frame = 0; frame < 4; ++frame) {
      StepScene(world);
      EXPECT_EQ(world.process.sceneState, c.states[frame]) << frame;
    }
    EXPECT_EQ(world.process.playerCount, 2);
    EXPECT_EQ(world.process.stageIndex, kExtraStage);
    EXPECT_EQ(world.process.launchPending, 0);
    // The ternary relies on kPracticeNone converting to false: practising leaves the second
    // character entering from LoadStage, otherwise it is still playing as the run set it up.
    EXPECT_EQ(world.run.players[1].state, c.practice ? kPlayerEntering : kPlayerPlaying);
    // The music phase shows which piece started: practising has reached the stage piece, so the
    // boss load waits; otherwise the dialogue piece plays and the stage load waits.
    EXPECT_EQ(world.process.musicPhase, c.musicPhase);
  }
}

// practice stays kPracticeStage throughout, yet once launchPending is cleared a restart leads to
// the title and a run started from the menu goes to the first dialogue.
TEST(CommandLineRun, PractiseSkipsTheFirstDialogueOfTheFirstRunOnly) {
  TestGame game;
  World& world = game.w();
  world.process.launchPending = 1;
  world.process.launchPlayerCount = 1;
  world.process.practice = kPracticeStage;
  for (int frame = 0; frame < 3; ++frame) StepScene(world);
  EXPECT_EQ(world.process.sceneState, kSceneLoadStage);
  // The run is abandoned from the pause menu; the next one starts from the menu.
  world.process.sceneState = kSceneRestart;
  StepScene(world);
  EXPECT_EQ(world.process.sceneState, kSceneTitle);
  // Set as the menu would before it starts a run.
  world.process.playerCount = 1;
  world.process.sceneState = kSceneStartRun;
  StepScene(world);
  EXPECT_EQ(world.process.sceneState, kSceneLoadDialogue1);
}

TEST(Restart, WithoutACommandLineRunGoesToTheTitle) {
  TestGame game;
  World& world = game.w();
  world.process.sceneState = kSceneRestart;
  StepScene(world);
  EXPECT_EQ(world.process.sceneState, kSceneTitle);
}

// One frame in which every observable step leaves its mark: the volley is fired
// after the character moved and moves in the same frame; the enemy bullets
// move after the characters were tested; the picture shows the frame's
// results; the background and the stage clock advance after the picture.
TEST(StageFrame, StepsRunInTheirOrder) {
  // Judging by the results, the arguments place the first character at (300, 200) and the second
  // at (300, 330), the positions the draws and the enemy bullet are measured against.
  StageGame game(300, 200, 300, 330);
  World& world = game.w();
  // Distinct handles let Drew tell the character, its shot, the enemy bullet and the background
  // apart.
  world.process.assets.characterSprites[0] = 77;
  world.process.assets.firstShotImages[0] = 88;
  world.process.assets.enemyBulletImages[0] = 99;
  world.process.assets.stageBackgrounds[0][0] = 66;
  EnemyRecord& enemy = world.run.enemies[0];
  enemy.shotGroup.header.state = kShotGroupOwnerGone;
  // The enemy bullet moves 25 to the left per frame, 330 - 25 = 305 after this frame, even though
  // its owner's group is marked gone.
  PlaceBullet(enemy.shotGroup.slots[0], 330, 330, 10, 10, -25, 0);  // reaches kolva this frame
  // Right moves the first character from 300 to 304; the shot is fired from the moved position and
  // already moved once, so its age is 1 and it is drawn at 316.
  Poll(world, kPadShot | kPadRight);
  StageFrame(world);

  const PlayerRecord& first = world.run.players[0];
  EXPECT_DOUBLE_EQ(first.x, 304.0);
  EXPECT_DOUBLE_EQ(first.mainShots[0].x, 316.0);
  EXPECT_EQ(first.mainShots[0].age, 1);
  // The second character is not yet hit because the characters are tested before the enemy bullets
  // move; the hit shows on the next frame.
  EXPECT_EQ(world.run.players[1].state, kPlayerPlaying);
  EXPECT_DOUBLE_EQ(enemy.shotGroup.slots[0].x, 305.0);
  EXPECT_TRUE(Drew(game.p(), 77, 304.0f, 200.0f));
  EXPECT_TRUE(Drew(game.p(), 88, 316.0f, 200.0f));
  EXPECT_TRUE(Drew(game.p(), 99, 305.0f, 330.0f));
  // The background is drawn at scroll 0 and only then scrolls to 1, and the clock reads 2 after
  // the picture.
  EXPECT_TRUE(Drew(game.p(), 66, 0.0f, 0.0f));
  EXPECT_EQ(world.process.stageFrameCounter, 1);
  EXPECT_EQ(world.stage.stageClock, 2);
  EXPECT_DOUBLE_EQ(world.stage.scrollX, 1.0);

  Poll(world, 0);
  StageFrame(world);
  EXPECT_EQ(world.run.players[1].state, kPlayerHit);
}

// A clock equal to the length does not end the stage: 500 steps to 501, and the next frame, seeing
// 501 past 500, switches to the second dialogue load and still advances the clock to 502.
TEST(StageFrame, TheStageEndsOnTheFrameThatSeesTheClockPastTheLength) {
  StageGame game;
  World& world = game.w();
  world.stage.stageLength = 500;
  world.stage.stageClock = 500;
  Poll(world, 0);
  StageFrame(world);
  EXPECT_EQ(world.process.sceneState, kSceneStagePlay);
  EXPECT_EQ(world.stage.stageClock, 501);
  Poll(world, 0);
  StageFrame(world);
  EXPECT_EQ(world.process.sceneState, kSceneLoadDialogue2);
  EXPECT_EQ(world.stage.stageClock, 502);  // the field still steps once
}

// The pause check runs first; the stage end overwrites its state, so the pause
// of the last frame is lost.
TEST(StageFrame, APausePressedOnTheLastFrameIsLost) {
  // The pause is read first, then the end at clock 501, past the length of 500, overwrites the
  // scene.
  StageGame game;
  World& world = game.w();
  world.stage.stageLength = 500;
  world.stage.stageClock = 501;
  Poll(world, kPadPause);
  StageFrame(world);
  EXPECT_EQ(world.process.sceneState, kSceneLoadDialogue2);
}

// Each character is on its last life with no continues and sits on an enemy bullet; both are hit
// in one frame and the run ends there.
TEST(StageFrame, BothCharactersLosingTheirLastLifeInOneFrameEndTheRun) {
  StageGame game(300, 200, 300, 330);
  World& world = game.w();
  for (PlayerRecord* p : {&game.first(), &game.second()}) {
    p->lives = 0;
    p->continues = 0;
  }
  PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
  PlaceBullet(world.run.enemies[0].shotGroup.slots[1], 300, 330);
  Poll(world, 0);
  StageFrame(world);
  EXPECT_EQ(game.first().state, kPlayerOut);
  EXPECT_EQ(world.process.sceneState, kSceneGameOver);
}

// With the second character absent, the first's last life without continues ends the run on the
// frame it is hit.
TEST(StageFrame, AloneWithoutContinuesTheLastLifeEndsTheRunInThatFrame) {
  StageGame game(300, 200);
  World& world = game.w();
  InitAbsentPlayer(game.second());
  game.first().lives = 0;
  game.first().continues = 0;
  PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
  Poll(world, 0);
  StageFrame(world);
  EXPECT_EQ(world.process.sceneState, kSceneGameOver);
}

// The last life is counted on the frame a pause is pressed or the stage or
// fight ends: game over or the continue question is what follows.
TEST(StageFrame, GameOverAndTheContinueQuestionWinOverAPauseAndAnEnd) {
  // Clock 900 is past the length of 500 and defeated bosses end the fight, while clock 100 with
  // fighting bosses ends nothing. Each case kills the lone character on its last life, and the
  // scene must be game over or the continue question, never the pause or the next scene.
  struct Case {
    const char* name;
    bool boss, pause, end;
    int32_t continues, scene;
  };
  const Case cases[] = {
      {"stage, pause, no continues", false, true, false, 0, kSceneGameOver},
      {"stage, pause, continues left", false, true, false, 2, kSceneContinueStage},
      {"stage, its end, no continues", false, false, true, 0, kSceneGameOver},
      {"stage, its end and a pause, continues left", false, true, true, 1, kSceneContinueStage},
      {"boss fight, pause, no continues", true, true, false, 0, kSceneGameOver},
      {"boss fight, pause, continues left", true, true, false, 2, kSceneContinueBoss},
      {"boss fight, its end, continues left", true, false, true, 1, kSceneContinueBoss},
  };
  for (const Case& c : cases) {
    StageGame game(300, 200);
    World& world = game.w();
    InitAbsentPlayer(game.second());
    game.first().lives = 0;
    game.first().continues = c.continues;
    PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
    world.stage.stageLength = 500;
    world.stage.stageClock = c.end ? 900 : 100;
    // Every boss slot gets one state, so the fight ends only in the cases that ask for it.
    for (BossRecord& boss : world.run.bosses) boss.state = c.end ? kBossDefeated : kBossFighting;
    world.process.sceneState = c.boss ? kSceneBossFight : kSceneStagePlay;
    Poll(world, c.pause ? kPadPause : 0);
    // The boss frame runs for fight cases and the stage frame otherwise; in both the death must
    // win.
    if (c.boss) {
      BossFrame(world);
    } else {
      StageFrame(world);
    }
    EXPECT_EQ(world.process.sceneState, c.scene) << c.name;
  }
}

// Boss 1 still fights, so the clock stays at 501 past the length without ending anything, the
// scroll stays 0, and only the frame counter counts the three frames.
TEST(BossFrame, TheFieldStandsStillWhileABossFights) {
  StageGame game;
  World& world = game.w();
  world.process.sceneState = kSceneBossFight;
  world.stage.stageLength = 500;
  world.stage.stageClock = 501;
  world.run.bosses[0].state = kBossDefeated;
  world.run.bosses[1].state = kBossFighting;
  for (int frame = 0; frame < 3; ++frame) {
    Poll(world, 0);
    BossFrame(world);
  }
  EXPECT_EQ(world.stage.stageClock, 501);
  EXPECT_DOUBLE_EQ(world.stage.scrollX, 0.0);
  EXPECT_EQ(world.process.stageFrameCounter, 3);
  EXPECT_EQ(world.process.sceneState, kSceneBossFight);
}

// With both bosses done, or one done and the other absent, the clock moves again: 500 + 300 = 800
// is reached with no change, and the frame that sees 801 goes on to the third dialogue, or on the
// extra stage to the trial end with endingFlags[0] set to 1.
TEST(BossFrame, AfterBothBossesTheFieldScrolls300ClockFramesBeforeTheStoryGoesOn) {
  struct Case {
    int32_t stage;
    BossState boss0, boss1;
    SceneStateNumber scene;
    int32_t extraFlag;
  };
  const Case cases[] = {
      {0, kBossDefeated, kBossDefeated, kSceneLoadDialogue3, 0},
      {kExtraStage, kBossDefeated, kBossAbsent, kSceneTrialEnd, 1},   // the second slot is absent
  };
  for (const Case& c : cases) {
    StageGame game;
    World& world = game.w();
    world.process.sceneState = kSceneBossFight;
    world.process.stageIndex = c.stage;
    world.stage.stageLength = 500;
    world.stage.stageClock = 799;
    world.run.bosses[0].state = c.boss0;
    world.run.bosses[1].state = c.boss1;
    Poll(world, 0);
    BossFrame(world);
    EXPECT_EQ(world.process.sceneState, kSceneBossFight);
    EXPECT_EQ(world.stage.stageClock, 800);
    Poll(world, 0);
    BossFrame(world);
    EXPECT_EQ(world.process.sceneState, c.scene);
    EXPECT_EQ(world.process.endingFlags[0], c.extraFlag);
    EXPECT_EQ(world.stage.stageClock, 801);
  }
}

// The boss frame steps neither the enemy groups nor the field: a bullet of the
// stage left in flight would hang in place, drawn and deadly, for the whole fight.
TEST(EnterBosses, TheStagesBulletsVanishInASpark) {
  // Block bullets are stored at field positions and spark at screen positions, field minus scroll:
  // (1331, 452) sparks at (331, 412), while the one at (900, 40) comes to x -100 and is removed
  // without a spark. Sparks follow the enemy slots, then the blocks.
  StageGame game;
  World& world = game.w();
  world.stage.scrollX = 1000;
  world.stage.scrollY = 40;
  EnemyRecord& enemy = world.run.enemies[5];
  enemy.shotGroup.header.state = kShotGroupRunning;
  // A moving bullet sparks where it stands, not one step on: (434, 118) despite its step of -3.
  PlaceBullet(enemy.shotGroup.slots[0], 434, 118, 10, 10, -3, 0);
  PlaceBullet(world.run.enemies[63].shotGroup.slots[9], 463, 387);
  PlaceBullet(world.stage.blocks[3][30].bullets[2], 1000 + 331, 40 + 412);
  // Off screen: gone without a spark.
  PlaceBullet(world.stage.blocks[0][0].bullets[0], 900, 40);
  EnterBosses(world);
  EXPECT_EQ(enemy.shotGroup.slots[0].active, 0);
  // The emptied shot group goes back to idle.
  EXPECT_EQ(enemy.shotGroup.header.state, kShotGroupIdle);
  EXPECT_EQ(world.run.enemies[63].shotGroup.slots[9].active, 0);
  EXPECT_EQ(world.stage.blocks[3][30].bullets[2].active, 0);
  EXPECT_EQ(world.stage.blocks[0][0].bullets[0].active, 0);
  std::vector<std::pair<double, double>> sparks;
  for (const EffectRecord& e : world.run.effects) {
    if (e.active && e.kind == kEffectSpark) sparks.emplace_back(e.x, e.y);
  }
  const std::vector<std::pair<double, double>> expected = {{434, 118}, {463, 387}, {331, 412}};
  EXPECT_EQ(sparks, expected);
}

// For the normal and the extra stage alike, a character in play is put entering at (320, 200) with
// a state timer of 60, one that is out keeps its state and its x of 40, and the frame is drawn.
TEST(EnterBosses, PlacesOnlyTheCharactersInPlayAndDrawsTheFrame) {
  for (int32_t stage : {0, kExtraStage}) {
    StageGame game(150, 100, 40, 300);
    World& world = game.w();
    world.process.stageIndex = stage;
    game.second().state = kPlayerOut;
    EnterBosses(world);
    EXPECT_EQ(game.first().state, kPlayerEntering);
    EXPECT_EQ(game.first().stateTimer, 60);
    EXPECT_DOUBLE_EQ(game.first().x, 320.0);
    EXPECT_DOUBLE_EQ(game.first().y, 200.0);
    EXPECT_EQ(game.second().state, kPlayerOut);
    EXPECT_DOUBLE_EQ(game.second().x, 40.0);
    EXPECT_FALSE(game.p().draws().empty());
  }
}

}  // namespace
