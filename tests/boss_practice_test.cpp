// Boss practice: a run launched at the boss entry reaches the fight with its
// bosses in it, the field at the stage's end and the characters at power 60.
#include <gtest/gtest.h>

#include "game/boss_practice.h"
#include "game/main_loop.h"
#include "front/sound.h"
#include "world/random.h"
#include "world/world.h"
#include "tests/test_support.h"

namespace {

// Each case queues a boss-practice launch and runs the main loop for 30 frames. It then expects
// the boss fight scene with boss music and a stage clock past the stage's length. Each player in
// play must have power kBossPracticePower and three active options, and each absent player must
// have zero of both.
TEST(BossPractice, TheRunStartsInTheBossFightAtPowerSixty) {
  struct Case {
    const char* run;
    int32_t stage, players;
    int bosses;   // stage 0 has its pair, the extra stage one boss alone
  };
  const Case cases[] = {
      {"stage 0, one player", 0, 1, 2},
      {"stage 0, two players", 0, 2, 2},
      {"the extra stage, two players", 6, 2, 1},
  };
  for (const Case& c : cases) {
    // The hand-written data is copied to a scratch directory, which becomes the working directory,
    // so the loop's relative file reads resolve there.
    ScratchDir scratch;
    CopyHandWrittenData(scratch);
    WorkingDir cwd(scratch.path());
    TestGame game(HeadlessPlatform::Options{false, false, 1000});
    World& world = game.w();
    SeedRandom(world, 5);
    world.process.launchPending = 1;
    world.process.launchPlayerCount = c.players;
    world.process.launchStageIndex = c.stage;
    world.process.practice = kPracticeBoss;
    LoopOptions options;
    options.maxFrames = 30;
    RunMainLoop(world, options);

    EXPECT_EQ(world.process.sceneState, kSceneBossFight) << c.run;
    EXPECT_EQ(world.process.musicPhase, kMusicLoadDialogue) << c.run << ": boss music playing";
    EXPECT_GT(world.stage.stageClock, world.stage.stageLength) << c.run;
    int fighting = 0;
    for (const BossRecord& boss : world.run.bosses) fighting += boss.state == kBossFighting;
    EXPECT_EQ(fighting, c.bosses) << c.run;
    for (int k = 0; k < 2; ++k) {
      const PlayerRecord& player = world.run.players[k];
      bool inPlay = k < c.players;
      EXPECT_EQ(player.power, inPlay ? kBossPracticePower : 0) << c.run << " player " << k;
      int shown = 0;
      for (const OptionRecord& option : player.options) shown += option.active != 0;
      EXPECT_EQ(shown, inPlay ? 3 : 0) << c.run << " player " << k;
    }
    // No block cell may still hold an active bullet, because the skipped part of the stage must
    // not leave turret fire on the field.
    for (const auto& row : world.stage.blocks) {
      for (const BlockCell& cell : row) {
        for (const BulletRecord& bullet : cell.bullets) {
          ASSERT_EQ(bullet.active, 0) << c.run << ": a turret's bullet from the skipped stage";
        }
      }
    }
    // If the loop left a timing log open, it is closed here before the scratch directory of this
    // case goes away.
    if (world.timingLog != nullptr) std::fclose(world.timingLog);
    world.timingLog = nullptr;
  }
}

}  // namespace
