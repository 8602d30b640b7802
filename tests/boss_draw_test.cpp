// Boss drawing and the fight as the boss frame runs it: sprites and bullets
// with their handles, blends and shake; a fight that ends only when both
// bosses are down.
#include <gtest/gtest.h>

#include "game/stage_frame.h"
#include "world/world.h"
#include "platform/platform.h"
#include "tests/boss_support.h"

namespace {

// Keeps only the rotated draw calls from the headless platform's record, in the order they were
// made, so the assertions that follow index just the sprite draws.
std::vector<DrawCall> Rotated(const HeadlessPlatform& p) {
  std::vector<DrawCall> out;
  for (const DrawCall& call : p.draws()) {
    if (call.op == DrawOp::kRotated) out.push_back(call);
  }
  return out;
}

// The extra boss's handle is looked up as bossCharacterImages[character][animationFrame], which
// gives 77 here. The defeated boss must produce no rotated draw, so exactly one call is expected.
TEST(DrawBosses, FightingBossesAreDrawnShakenWithTheirCharactersFrame) {
  BossGame game;
  World& world = game.w();
  world.process.assets.bossCharacterImages[8][2] = 77;
  world.process.assets.bossCharacterImages[1][0] = 55;
  world.run.shake.shakeX = -3;
  world.run.shake.shakeY = 4;
  BossRecord& extra = PlaceTestBoss(world, 0, 300.5, 200.25);
  extra.character = 8;
  extra.animationFrame = 2;
  extra.drawAngle = 1.5;
  extra.turn = 1;
  BossRecord& down = PlaceTestBoss(world, 1, 100, 100);
  down.character = 1;
  down.state = kBossDefeated;
  // Clearing the records first leaves only what DrawBosses itself records in the checks below.
  game.p().ClearRecords();
  DrawBosses(world);
  const auto calls = Rotated(game.p());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].handle, 77);
  // The boss is drawn at its position plus the shake: 300.5 + (-3) = 297.5 and 200.25 + 4 =
  // 204.25.
  EXPECT_FLOAT_EQ(calls[0].x, 297.5f);
  EXPECT_FLOAT_EQ(calls[0].y, 204.25f);
  EXPECT_DOUBLE_EQ(calls[0].scale, 1);
  EXPECT_DOUBLE_EQ(calls[0].angle, 1.5);
  EXPECT_TRUE(calls[0].turn);
  EXPECT_TRUE(calls[0].trans);
  EXPECT_EQ(calls[0].brightR, 255);
}

// Image handles come from bossBulletImages[imageSet * 10 + colour], so 3 * 10 + 4 = 34 and 7 * 10
// + 9 = 79. Image set 10 is taken from saucerImages instead, indexed by the bullet's age.
TEST(DrawBossBullets, EachBulletWithItsImageBlendAndTurn) {
  BossGame game;
  World& world = game.w();
  AssetHandles& assets = world.process.assets;
  assets.bossBulletImages[3 * 10 + 4] = 34;
  assets.bossBulletImages[7 * 10 + 9] = 79;
  assets.saucerImages[2] = 92;
  BossRecord& boss = PlaceTestBoss(world, 1, 320, 240);
  boss.state = kBossDefeated;  // its bullets are drawn until the next group step
  boss.groups[2].header.state = kShotGroupRunning;
  BulletRecord* slots = boss.groups[2].slots;
  PlaceBullet(slots[0], 10, 20);
  slots[0].imageSet = 3;
  slots[0].colour = 4;
  slots[0].blend = kBlendAdd;
  slots[0].blendAmount = 120;
  slots[0].turn = 1;
  PlaceBullet(slots[1], 30, 40);
  slots[1].imageSet = 7;
  slots[1].colour = 9;
  slots[1].blend = kBlendAlpha;
  slots[1].blendAmount = -11;  // a beam segment fading past zero
  PlaceBullet(slots[2], 50, 60);
  slots[2].imageSet = 10;
  slots[2].age = 107;  // saucer frame (107 mod 40) div 10 = 2
  slots[2].scale = 0.5;
  slots[2].drawAngle = 0.25;
  // An idle group's leftovers are not drawn.
  PlaceBullet(boss.groups[3].slots[0], 1, 1);
  game.p().ClearRecords();
  DrawBossBullets(world);
  const auto calls = Rotated(game.p());
  // There are three calls and not four, because the bullet left in idle group 3 is skipped.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].handle, 34);
  EXPECT_EQ(calls[0].blendMode, kBlendAdd);
  EXPECT_EQ(calls[0].blendAmount, 120);
  EXPECT_TRUE(calls[0].turn);
  EXPECT_EQ(calls[1].handle, 79);
  EXPECT_EQ(calls[1].blendMode, kBlendAlpha);
  // The -11 set above is drawn as 0.
  EXPECT_EQ(calls[1].blendAmount, 0);
  EXPECT_EQ(calls[2].handle, 92);
  EXPECT_EQ(calls[2].blendMode, kBlendNone);
  EXPECT_FLOAT_EQ(calls[2].x, 50);
  EXPECT_DOUBLE_EQ(calls[2].scale, 0.5);
  EXPECT_DOUBLE_EQ(calls[2].angle, 0.25);
  EXPECT_FALSE(calls[2].turn);
}

// ---- The fight in the boss frame ----

struct FightGame : BossGame {
  // The stage clock starts one past the stage length, then the bosses enter and the scene is set
  // to the fight. Later tests check that the clock stays at 8501 throughout.
  explicit FightGame(int32_t stage) : BossGame(320, 200, 320, 330) {
    World& state = w();
    state.process.stageIndex = stage;
    state.stage.stageLength = 8500;
    state.stage.stageClock = 8501;
    EnterBosses(state);
    state.process.sceneState = kSceneBossFight;
  }
  // Each frame polls input with 0 before BossFrame runs, which matches the order the boss frame
  // expects its input in.
  void Frames(int n) {
    for (int f = 0; f < n; ++f) {
      Poll(w(), 0);
      BossFrame(w());
    }
  }
};

TEST(BossFight, OneBossDownLeavesThePartnerFightingAndTheFieldStill) {
  FightGame game(0);
  game.Frames(5);
  // A group index of 1 or more means group 0 is already in use after five frames.
  EXPECT_GE(FindFreeBossShotGroup(game.boss(0)), 1);  // its first volley runs
  game.boss(0).hp = -1;
  game.Frames(400);
  EXPECT_EQ(game.boss(0).state, kBossDefeated);
  EXPECT_EQ(game.boss(1).state, kBossFighting);
  // While a boss is still fighting, the stage clock does not move.
  EXPECT_EQ(game.w().stage.stageClock, 8501);
  EXPECT_EQ(game.w().process.sceneState, kSceneBossFight);
  // The defeated boss's bullets are gone once its groups have been stepped.
  EXPECT_TRUE(ActiveBullets(game.boss(0).groups[0]).empty());
  game.boss(1).hp = -5;
  // After the second boss falls, the scene holds for exactly 299 more frames and changes on the
  // 300th.
  game.Frames(299);
  EXPECT_EQ(game.w().process.sceneState, kSceneBossFight);
  game.Frames(1);
  EXPECT_EQ(game.w().process.sceneState, kSceneLoadDialogue3);
}

// On stage 6 only boss 0 fights, so its defeat alone moves the scene to kSceneTrialEnd. Its
// counter counts frames: 3 after three frames.
TEST(BossFight, TheExtraBossAloneEndsItsFight) {
  FightGame game(6);
  game.Frames(3);
  EXPECT_EQ(game.boss(0).counter, 3);
  game.boss(0).hp = -1;
  game.Frames(300);
  EXPECT_EQ(game.w().process.sceneState, kSceneTrialEnd);
}

}  // namespace
