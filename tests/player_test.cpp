// The characters' bodies: movement with refused steps, diagonals, animation
// rows, the collision pass, the hit and entering sequences, lives, continues,
// drop-out and game over.
#include <gtest/gtest.h>

#include <cmath>

#include "front/sound.h"
#include "platform/platform.h"
#include "tests/stage_support.h"

namespace {

// One axis step of 4 divided by the square root of 2, about 2.83, is the per-axis step when a
// vertical and a horizontal key are both held.
const double kDiagonal = 4.0 / std::sqrt(2.0);

TEST(MovePlayer, StepsAreRefusedWholeAtTheBoundsAndDiagonalsAreSlowed) {
  struct Case {
    const char* name;
    double x, y;
    int32_t pad;
    double toX, toY;
  };
  // A step that would cross a bound is refused whole rather than clipped: 628 + 4 = 632 lies past
  // 630, so x stays at 628 instead of reaching 630. Holding left and right cancels the horizontal
  // step, yet down still moves by kDiagonal. Each axis is refused or allowed on its own.
  const Case cases[] = {
      {"right up to the bound", 626, 200, kPadRight, 630, 200},
      {"628 + 4 is refused, not clipped", 628, 200, kPadRight, 628, 200},
      {"630 + 4 is refused", 630, 200, kPadRight, 630, 200},
      {"left to the bound", 14, 200, kPadLeft, 10, 200},
      {"below the top bound refused", 300, 12, kPadUp, 300, 12},
      {"bottom bound 420 reached", 300, 416, kPadDown, 300, 420},
      {"bottom bound 420 not passed", 300, 418, kPadDown, 300, 418},
      {"left and up", 300, 200, kPadLeft | kPadUp, 300 - kDiagonal, 200 - kDiagonal},
      {"left and right cancel but slow the vertical", 300, 200, kPadLeft | kPadRight | kPadDown,
       300, 200 + kDiagonal},
      {"each axis refused on its own", 628, 200, kPadRight | kPadDown, 628, 200 + kDiagonal},
  };
  for (const Case& c : cases) {
    StageGame game(c.x, c.y);
    Poll(game.w(), c.pad);
    MovePlayer(game.w(), game.first());
    EXPECT_DOUBLE_EQ(game.first().x, c.toX) << c.name;
    EXPECT_DOUBLE_EQ(game.first().y, c.toY) << c.name;
    // vx and vy record the displacement actually applied, so a refused step leaves that velocity
    // at zero.
    EXPECT_DOUBLE_EQ(game.first().vx, c.toX - c.x) << c.name;
    EXPECT_DOUBLE_EQ(game.first().vy, c.toY - c.y) << c.name;
  }
}

TEST(MovePlayer, AnimationRowFollowsUpThenDownAndOnlyWhenControllable) {
  struct Case {
    PlayerState state;
    int32_t timer, pad;
    int32_t frame;
  };
  // The column is (timer mod 20) div 5, and up adds 4 while down adds 8. So 19 with down gives 3 +
  // 8 = 11. Up and down together take the up row. An entering player at timer 60 has no control
  // and gets 0. At 61, up gives (61 mod 20) div 5 + 4 = 4.
  const Case cases[] = {
      {kPlayerPlaying, 7, 0, 1},            // (7 mod 20) div 5
      {kPlayerPlaying, 7, kPadUp, 5},
      {kPlayerPlaying, 19, kPadDown, 11},
      {kPlayerPlaying, 7, kPadUp | kPadDown, 5},
      {kPlayerEntering, 60, kPadUp, 0},      // flying in: no control, no row
      {kPlayerEntering, 61, kPadUp, 4},
  };
  for (const Case& c : cases) {
    StageGame game;
    game.first().state = c.state;
    game.first().stateTimer = c.timer;
    Poll(game.w(), c.pad);
    MovePlayer(game.w(), game.first());
    EXPECT_EQ(game.first().animationFrame, c.frame) << c.state << "/" << c.timer;
  }
}

TEST(MovePlayer, WithoutControlTheLastVelocityCarriesOn) {
  StageGame game(300, 200);
  PlayerRecord& p = game.first();
  p.state = kPlayerOut;  // dropped out
  p.vx = 2.5;
  p.vy = -1.0;
  Poll(game.w(), kPadLeft);
  MovePlayer(game.w(), p);
  // An out player ignores the pad and keeps drifting by the stored velocity: 300 + 2.5 and 200 -
  // 1.
  EXPECT_DOUBLE_EQ(p.x, 302.5);
  EXPECT_DOUBLE_EQ(p.y, 199.0);
}

TEST(UpdatePlayer, RectangleMovesByTheFramesDisplacement) {
  StageGame game(300, 200);
  Poll(game.w(), kPadRight | kPadUp);
  UpdatePlayer(game.w(), game.first());
  const PlayerRecord& p = game.first();
  // The 10 by 10 hit rect follows the diagonal step, centred on (300 + kDiagonal, 200 -
  // kDiagonal).
  EXPECT_DOUBLE_EQ(p.rect.left, 295 + kDiagonal);
  EXPECT_DOUBLE_EQ(p.rect.right, 305 + kDiagonal);
  EXPECT_DOUBLE_EQ(p.rect.top, 195 - kDiagonal);
  EXPECT_DOUBLE_EQ(p.rect.bottom, 205 - kDiagonal);
}

TEST(SwitchFormation, OnlyThePressFrameCyclesAndOptionsGlideAnew) {
  StageGame game;
  game.first().options[2].glideCounter = 9;
  // Skip is held through three frames. If each held frame cycled, the formation would pass 2.
  // Reaching exactly 2 and resetting option 2's glideCounter shows the hold counted once.
  for (int frame = 0; frame < 3; ++frame) {
    Poll(game.w(), kPadSkip);
    SwitchFormation(game.w(), game.first());
  }
  EXPECT_EQ(game.first().formation, 2);
  EXPECT_EQ(game.first().options[2].glideCounter, 0);
  // A frame with nothing held between presses makes the next skip a fresh press. The two presses
  // go 2 → 0 → 1, so there are three formations.
  Poll(game.w(), 0);
  Poll(game.w(), kPadSkip);
  SwitchFormation(game.w(), game.first());
  Poll(game.w(), 0);
  Poll(game.w(), kPadSkip);
  SwitchFormation(game.w(), game.first());
  EXPECT_EQ(game.first().formation, 1);  // 2 -> 0 -> 1
}

TEST(CheckPlayerHits, TwoHazardsInOnePassCostOneLife) {
  StageGame game(300, 200);
  World& world = game.w();
  PlayerRecord& p = game.first();
  p.power = 25;
  p.speed = 5.5;
  EnemyRecord& enemy = world.run.enemies[3];
  enemy.active = 1;
  enemy.rect.left = 295;
  enemy.rect.top = 195;
  enemy.rect.right = 305;
  enemy.rect.bottom = 205;
  // Enemy 10 is never activated, yet its bullet counts. The enemy body and this bullet both
  // overlap the player in one pass, and the expectations show one life lost (3 → 2), power 25 →
  // 15, speed reset to 4.0, the player parked at (-100, 240) and one death sound.
  PlaceBullet(world.run.enemies[10].shotGroup.slots[4], 302, 202);
  Poll(world, 0);
  UpdatePlayer(world, p);
  EXPECT_EQ(p.state, kPlayerHit);
  EXPECT_EQ(p.stateTimer, 1);
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(p.power, 15);
  EXPECT_DOUBLE_EQ(p.speed, 4.0);
  EXPECT_DOUBLE_EQ(p.x, -100.0);
  EXPECT_DOUBLE_EQ(p.y, 240.0);
  EXPECT_EQ(world.process.soundRequests[kSoundPlayerDeath].requested, 1);
  // Nothing that hit the character is harmed by the contact.
  EXPECT_EQ(enemy.active, 1);
  EXPECT_EQ(world.run.enemies[10].shotGroup.slots[4].active, 1);
}

TEST(CheckPlayerHits, EveryKindOfHazardHits) {
  struct Case {
    const char* name;
    void (*place)(World&);
    bool hit;
  };
  // Bullets count whatever their owner's state, including a boss slot index as high as 999, but
  // edges that only touch do not hit. A boss body hits only while fighting with contactHarmful
  // set.
  const Case cases[] = {
      {"bullet of a dead enemy",
       [](World& w) { PlaceBullet(w.run.enemies[0].shotGroup.slots[9], 300, 200); }, true},
      {"bullet touching edges only",
       [](World& w) { PlaceBullet(w.run.enemies[0].shotGroup.slots[0], 310, 200); }, false},
      {"boss bullet of an empty boss slot",
       [](World& w) { PlaceBullet(w.run.bosses[1].groups[3].slots[999], 300, 200); }, true},
      {"harmful fighting boss body",
       [](World& w) {
         BossRecord& b = w.run.bosses[0];
         b.state = kBossFighting;
         b.contactHarmful = 1;
         b.rect.left = 250; b.rect.top = 150; b.rect.right = 350; b.rect.bottom = 250;
       },
       true},
      {"harmless boss body",
       [](World& w) {
         BossRecord& b = w.run.bosses[0];
         b.state = kBossFighting;
         b.contactHarmful = 0;
         b.rect.left = 250; b.rect.top = 150; b.rect.right = 350; b.rect.bottom = 250;
       },
       false},
      {"defeated boss body",
       [](World& w) {
         BossRecord& b = w.run.bosses[0];
         b.state = kBossDefeated;
         b.contactHarmful = 1;
         b.rect.left = 250; b.rect.top = 150; b.rect.right = 350; b.rect.bottom = 250;
       },
       false},
  };
  for (const Case& c : cases) {
    StageGame game(300, 200);
    c.place(game.w());
    CheckPlayerHits(game.w(), game.first());
    EXPECT_EQ(game.first().state == kPlayerHit, c.hit) << c.name;
  }
}

TEST(CheckPlayerHits, NothingIsTestedOrCollectedWhileEnteringOrBlinking) {
  struct Case {
    PlayerState state;
    int32_t timer, blink;
  };
  // Entering (at timer 100, and still at 240), a nonzero blinkTimer, or an existing hit all skip
  // the whole pass. Neither the bullet hits nor the overlapping power item is taken.
  const Case cases[] = {{kPlayerEntering, 100, 99},
                        {kPlayerEntering, 240, 0},
                        {kPlayerPlaying, 5, 2},
                        {kPlayerHit, 5, 0}};
  for (const Case& c : cases) {
    StageGame game(300, 200);
    World& world = game.w();
    PlayerRecord& p = game.first();
    p.state = c.state;
    p.stateTimer = c.timer;
    p.blinkTimer = c.blink;
    PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
    ItemRecord& item = world.run.items[0];
    item.active = 1;
    item.kind = kItemPower;
    item.rect.left = 290; item.rect.top = 190; item.rect.right = 310; item.rect.bottom = 210;
    CheckPlayerHits(world, p);
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(item.active, 1);
    EXPECT_EQ(p.power, 0);
  }
}

TEST(CheckPlayerHits, ItemsAreCollectedByKindAndLivesStopAtSeven) {
  struct Case {
    ItemKind kind;
    int32_t livesBefore;
    double speed;
    int32_t power, lives;
    int sound;
  };
  // Speed adds 0.5 and power adds 4. Life adds one but stops at 7, still playing its sound. Kind 5
  // is deactivated with no effect, and its sound -1 matches none of the checked slots.
  const Case cases[] = {
      {kItemSpeed, 3, 4.5, 0, 3, kSoundItemSpeed},
      {kItemPower, 3, 4.0, 4, 3, kSoundItemPower},
      {kItemLife, 3, 4.0, 0, 4, kSoundLifeUp},
      {kItemLife, 7, 4.0, 0, 7, kSoundLifeUp},
      {static_cast<ItemKind>(5), 3, 4.0, 0, 3, -1},   // no kind: taken, and nothing more
  };
  for (const Case& c : cases) {
    StageGame game(300, 200);
    World& world = game.w();
    PlayerRecord& p = game.first();
    p.lives = c.livesBefore;
    ItemRecord& item = world.run.items[6];
    item.active = 1;
    item.kind = c.kind;
    item.rect.left = 290; item.rect.top = 190; item.rect.right = 310; item.rect.bottom = 210;
    CheckPlayerHits(world, p);
    EXPECT_EQ(item.active, 0) << "kind " << c.kind;
    EXPECT_DOUBLE_EQ(p.speed, c.speed) << "kind " << c.kind;
    EXPECT_EQ(p.power, c.power) << "kind " << c.kind;
    EXPECT_EQ(p.lives, c.lives) << "kind " << c.kind;
    for (int slot : {kSoundItemSpeed, kSoundItemPower, kSoundLifeUp}) {
      EXPECT_EQ(world.process.soundRequests[slot].requested, slot == c.sound ? 1 : 0)
          << "kind " << c.kind << " slot " << slot;
    }
  }
}

TEST(CheckPlayerHits, AnItemLaterInThePassIsStillCollectedAfterAHit) {
  StageGame game(300, 200);
  World& world = game.w();
  PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
  ItemRecord& item = world.run.items[0];
  item.active = 1;
  item.kind = kItemPower;
  item.rect.left = 290; item.rect.top = 190; item.rect.right = 310; item.rect.bottom = 210;
  // A hit does not end the pass, so an item overlapping in the same pass is still collected and
  // leaves power at 4.
  CheckPlayerHits(world, game.first());
  EXPECT_EQ(game.first().state, kPlayerHit);
  EXPECT_EQ(game.first().power, 4);
}

// A hit: 30 frames parked at (-100, 240), then 240 frames of entering whose
// first 60 fly in at 3 pixels a frame without control and blink on odd counts.
TEST(StepPlayerState, AHitTakesTenPowerButNeverLeavesItBelowZero) {
  struct Case {
    int32_t before, after;
  };
  // A hit subtracts 10 from power with a floor of 0: 25 → 15, while 10, 9, 1 and 0 all end at 0.
  for (const Case& c : {Case{25, 15}, Case{10, 0}, Case{9, 0}, Case{1, 0}, Case{0, 0}}) {
    StageGame game(300, 200);
    World& world = game.w();
    PlayerRecord& p = game.first();
    p.power = c.before;
    PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
    Poll(world, 0);
    UpdatePlayer(world, p);
    ASSERT_EQ(p.state, kPlayerHit) << c.before;
    EXPECT_EQ(p.power, c.after) << c.before;
  }
}

TEST(StepPlayerState, HitThenEnterThenPlay) {
  StageGame game(300, 200);
  World& world = game.w();
  PlayerRecord& p = game.first();
  PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 300, 200);
  Poll(world, 0);
  UpdatePlayer(world, p);
  world.run.enemies[0].shotGroup.slots[0].active = 0;
  // Through frames 1 to 29 of the hit state the player stays parked whatever is held. The timer
  // then stands at 30, and the following frame switches to entering with timer 1 and blink 0.
  for (int frame = 1; frame < 30; ++frame) {
    Poll(world, kPadRight);
    UpdatePlayer(world, p);
    ASSERT_EQ(p.state, kPlayerHit) << frame;
    ASSERT_DOUBLE_EQ(p.x, -100.0) << frame;
    ASSERT_DOUBLE_EQ(p.y, 240.0) << frame;
  }
  EXPECT_EQ(p.stateTimer, 30);
  Poll(world, kPadRight);
  UpdatePlayer(world, p);
  EXPECT_EQ(p.state, kPlayerEntering);
  EXPECT_EQ(p.stateTimer, 1);
  EXPECT_EQ(p.blinkTimer, 0);
  // Flying in, whatever is held.
  for (int frame = 1; frame <= 60; ++frame) {
    Poll(world, kPadLeft | kPadUp);
    UpdatePlayer(world, p);
    ASSERT_EQ(p.blinkTimer, frame);
  }
  EXPECT_DOUBLE_EQ(p.x, -100.0 + 59 * 3.0);
  EXPECT_DOUBLE_EQ(p.y, 240.0);
  EXPECT_DOUBLE_EQ(p.rect.left, p.x - 5);
  Poll(world, kPadRight);
  UpdatePlayer(world, p);
  EXPECT_DOUBLE_EQ(p.x, 81.0);  // controllable from the 61st frame
  // Invulnerable until the entering state ends 240 frames after it began.
  PlaceBullet(world.run.enemies[0].shotGroup.slots[0], 400, 300, 1000, 1000);
  for (int frame = 62; frame < 240; ++frame) {
    Poll(world, 0);
    UpdatePlayer(world, p);
    ASSERT_EQ(p.state, kPlayerEntering) << frame;
  }
  EXPECT_EQ(p.blinkTimer, 239);
  Poll(world, 0);
  UpdatePlayer(world, p);
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(p.blinkTimer, 0);
  EXPECT_EQ(p.stateTimer, 240);
  Poll(world, 0);
  UpdatePlayer(world, p);
  EXPECT_EQ(p.state, kPlayerHit);
}

TEST(PlacePlayerForBossEntry, ControllableOnTheSecondFightFrameAndSafeUntil240) {
  StageGame game;
  PlayerRecord& p = game.first();
  p.vx = 0.0;
  p.vy = 0.0;
  // The player is placed at x 320 (rect.left 315) with velocity zeroed beforehand, so the
  // uncontrolled first frame drifts nowhere. Right held then moves only on the second frame: 320,
  // then 324.
  PlacePlayerForBossEntry(p);
  EXPECT_EQ(p.state, kPlayerEntering);
  EXPECT_DOUBLE_EQ(p.rect.left, 315.0);
  Poll(game.w(), kPadRight);
  UpdatePlayer(game.w(), p);
  EXPECT_DOUBLE_EQ(p.x, 320.0);
  Poll(game.w(), kPadRight);
  UpdatePlayer(game.w(), p);
  EXPECT_DOUBLE_EQ(p.x, 324.0);
}

// One row per situation: the scene and continues before, the partner's state, then the expected
// scene, state, continues and lives afterwards.
struct OutCase {
  const char* name;
  SceneStateNumber scene;
  int32_t continues;
  PlayerState otherState;
  SceneStateNumber sceneAfter;
  PlayerState stateAfter;
  int32_t continuesAfter;
  int32_t livesAfter;
};

TEST(CheckPlayersOut, ContinueDropOutOrGameOver) {
  constexpr PlayerState kOut = kPlayerOut, kPlaying = kPlayerPlaying, kHit = kPlayerHit,
                        kEntering = kPlayerEntering;
  // With continues left, one is spent and lives return to 3. A playing partner means no question.
  // Alone, the scene becomes the continue question for a stage or boss fight, but not at boss
  // entry. With none left, lives stay -1: the player drops out if the partner is not out,
  // otherwise the game is over.
  const OutCase cases[] = {
      {"partner flies on: continue without a question", kSceneStagePlay, 3, kPlaying,
       kSceneStagePlay, kHit, 2, 3},
      {"alone in a stage: the question", kSceneStagePlay, 3, kOut, kSceneContinueStage, kHit, 2,
       3},
      {"alone in a boss fight: the question", kSceneBossFight, 1, kOut, kSceneContinueBoss, kHit,
       0, 3},
      {"alone at the boss entry: no scene change", kSceneBossEntry, 1, kOut, kSceneBossEntry,
       kHit, 0, 3},
      {"no continues, partner flies on: drop out", kSceneStagePlay, 0, kEntering,
       kSceneStagePlay, kOut, 0, -1},
      {"no continues, alone: game over", kSceneBossFight, 0, kOut, kSceneGameOver, kHit, 0, -1},
  };
  for (const OutCase& c : cases) {
    StageGame game;
    World& world = game.w();
    world.process.sceneState = c.scene;
    PlayerRecord& p = game.first();
    p.state = kPlayerHit;
    p.stateTimer = 1;
    p.lives = -1;
    p.power = 12;
    p.continues = c.continues;
    game.second().state = c.otherState;
    CheckPlayersOut(world);
    EXPECT_EQ(world.process.sceneState, c.sceneAfter) << c.name;
    EXPECT_EQ(p.state, c.stateAfter) << c.name;
    EXPECT_EQ(p.continues, c.continuesAfter) << c.name;
    EXPECT_EQ(p.lives, c.livesAfter) << c.name;
    // Power is checked only in rows that spent a continue, where the expectation is that it is
    // cleared to 0.
    if (c.continues > 0) {
      EXPECT_EQ(p.power, 0) << c.name;
    }
  }
}

TEST(CheckPlayersOut, OnlyTheFrameTheLastLifeWasCounted) {
  // Only stateTimer 1 with lives -1 is acted on. Timers 0, 2 and 15 leave continues untouched, so
  // a player sitting in the hit state is not charged twice.
  for (int32_t timer : {0, 2, 15}) {
    StageGame game;
    PlayerRecord& p = game.first();
    p.state = kPlayerHit;
    p.stateTimer = timer;
    p.lives = -1;
    p.continues = 2;
    CheckPlayersOut(game.w());
    EXPECT_EQ(p.continues, 2) << timer;
  }
}

TEST(CheckPlayersOut, GameOverStopsEverySoundEffect) {
  StageGame game;
  World& world = game.w();
  ScratchDir dir;
  const std::string path = dir.Write("se.wav", "not really a wave file");
  for (int slot : {0, 5, 40}) {
    world.process.assets.soundEffects[slot] = game.p().LoadSound(path.c_str());
    game.p().PlaySound(world.process.assets.soundEffects[slot], kPlayLoop, true);
  }
  game.second().state = kPlayerOut;
  PlayerRecord& p = game.first();
  p.state = kPlayerHit;
  p.stateTimer = 1;
  p.lives = -1;
  p.continues = 0;
  CheckPlayersOut(world);
  EXPECT_EQ(world.process.sceneState, kSceneGameOver);
  // Game over only requests the stop. The looping sounds in slots 0, 5 and 40 are silent once
  // PlaySoundRequests runs at the end of the frame.
  PlaySoundRequests(world);  // the end of the frame
  for (int slot : {0, 5, 40}) {
    EXPECT_FALSE(game.p().IsSoundPlaying(world.process.assets.soundEffects[slot])) << slot;
  }
}

TEST(CheckPlayersOut, BothLosingTheirLastLifeInOneFrameEndTheRun) {
  StageGame game;
  World& world = game.w();
  for (PlayerRecord* p : {&game.first(), &game.second()}) {
    p->state = kPlayerHit;
    p->stateTimer = 1;
    p->lives = -1;
    p->continues = 0;
  }
  // Both records arrive out of lives in the same frame. The expectations show the first record set
  // to out and the run still ending in game over.
  CheckPlayersOut(world);
  EXPECT_EQ(game.first().state, kPlayerOut);
  EXPECT_EQ(world.process.sceneState, kSceneGameOver);
}

TEST(PlayerSetUps, RunStageAndAbsentRecords) {
  StageGame game;
  World& world = game.w();
  PlayerRecord p{};
  p.blinkTimer = 7;
  // For a run, the second player starts playing with 3 lives, 3 continues, formation 1 and speed
  // 4.0. The 10 by 10 rect centres on (100, 330): top 325, right 105.
  InitPlayerForRun(p, kSecondPlayer, 330.0);
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(p.lives, 3);
  EXPECT_EQ(p.continues, 3);
  EXPECT_EQ(p.formation, 1);
  EXPECT_DOUBLE_EQ(p.speed, 4.0);
  EXPECT_DOUBLE_EQ(p.rect.top, 325.0);
  EXPECT_DOUBLE_EQ(p.rect.right, 105.0);
  p.power = 33;
  p.chargeGauge = 12;
  world.process.stageIndex = kExtraStage;
  // Stage placement sets entering at timer 1 with x at -100 (rect.left -105) and clears
  // chargeGauge. Power and blinkTimer are kept. In kExtraStage, continues become 0.
  PlacePlayerForStage(world, p, 330.0);
  EXPECT_EQ(p.state, kPlayerEntering);
  EXPECT_EQ(p.stateTimer, 1);
  EXPECT_DOUBLE_EQ(p.rect.left, -105.0);
  EXPECT_EQ(p.chargeGauge, 0);
  EXPECT_EQ(p.power, 33);
  EXPECT_EQ(p.blinkTimer, 7);
  EXPECT_EQ(p.continues, 0);  // the extra stage has none

  PlayerRecord absent{};
  // An absent record is the second player with drawScale 0 and a rect centred on x 0. Stage
  // placement leaves it out and does not move it.
  InitAbsentPlayer(absent);
  EXPECT_EQ(absent.playerNumber, kSecondPlayer);
  EXPECT_DOUBLE_EQ(absent.drawScale, 0.0);
  EXPECT_DOUBLE_EQ(absent.rect.left, -5.0);
  PlacePlayerForStage(world, absent, 330.0);
  EXPECT_EQ(absent.state, kPlayerOut);  // no placement revives it
  EXPECT_DOUBLE_EQ(absent.x, 0.0);
}

}  // namespace
