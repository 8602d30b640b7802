// Enemies, their shots, effects and items inside whole stage frames: attack kinds
// over an enemy's life, the pick-up of items by touch, and a short wave file
// played through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "game/stage_frame.h"
#include "effect/effects.h"
#include "effect/items.h"
#include "enemy/enemies.h"
#include "front/sound.h"
#include "input/pad.h"
#include "player/player.h"
#include "world/random.h"
#include "tests/test_support.h"
#include "tests/test_folders.h"

namespace {

// A run in stage play with the first character playing at (100, 150).
void StartStage(World& w) {
  ResetButtonMap(w);
  w.process.playerCount = 1;
  w.process.sceneState = kSceneStagePlay;
  PrepareRun(w);
  w.stage.stageClock = 1;
  w.stage.stageLength = 8500;
}

void Frame(World& w) {
  StageFrame(w);
  w.process.sceneState = kSceneStagePlay;
}

WaveRow Row(int time, double x, double y, int attack, int fireTime) {
  WaveRow row{};
  row.time = time;
  row.movementPattern = 39;
  row.x = x;
  row.y = y;
  row.hitPoints = 1000;
  row.fireTime = fireTime;
  row.attackKind = attack;
  row.hitWidth = 20;
  row.hitHeight = 20;
  row.itemKind = kItemNone;
  return row;
}

// Bullets fired so far: a new bullet has age 1 after the frame it was fired in.
int NewBullets(const EnemyRecord& e) {
  int n = 0;
  for (const BulletRecord& b : e.shotGroup.slots) n += b.active && b.age == 1;
  return n;
}

TEST(EnemiesInTheStage, AttackKindsOverAnEnemysLife) {
  struct Case {
    const char* name;
    int attack;
    double x;
    int shots;
  };
  const Case cases[] = {
      {"one aimed shot in a life", 0, 500, 1},
      {"three aimed shots a second apart", 1, 500, 3},
      {"five shots to the left", 3, 600, 5},
      // Fired rightwards from the right edge: gone before the next, so the attack ends.
      {"a shot right off the edge ends the attack", 2, 600, 1},
      {"a negative kind fires nothing", -1, 500, 0},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    StartStage(w);
    w.run.waveTable[0] = Row(1, c.x, 300, c.attack, 1);
    int shots = 0;
    for (int frame = 0; frame < 400; ++frame) {
      Frame(w);
      shots += NewBullets(w.run.enemies[0]);
    }
    EXPECT_EQ(shots, c.shots) << c.name;
    EXPECT_EQ(w.run.enemies[0].active, 1) << c.name;
    EXPECT_EQ(w.run.enemies[0].shotGroup.header.state, kShotGroupIdle) << c.name;
  }
}

TEST(EnemiesInTheStage, FireTimeOneFiresInTheFrameOfTheSpawn) {
  TestGame game;
  World& w = game.w();
  StartStage(w);
  w.run.waveTable[0] = Row(1, 500, 300, 0, 1);
  Frame(w);
  const EnemyRecord& e = w.run.enemies[0];
  EXPECT_EQ(e.age, 1);
  EXPECT_EQ(e.shotGroup.header.counter, 1);
  EXPECT_EQ(NewBullets(e), 1);
}

TEST(EnemiesInTheStage, DeadEnemysBulletsFlyOnUntilTheSlotIsReused) {
  TestGame game;
  World& w = game.w();
  StartStage(w);
  w.run.waveTable[0] = Row(1, 500, 300, 3, 1);
  w.run.waveTable[1] = Row(10, 400, 100, -1, 0);
  Frame(w);
  w.run.enemies[0].hitPoints = -1;
  Frame(w);
  const EnemyRecord& e = w.run.enemies[0];
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.shotGroup.header.state, kShotGroupOwnerGone);
  EXPECT_NEAR(e.shotGroup.slots[0].x, 500 - 16, 1e-9);
  for (int i = 2; i < 9; ++i) Frame(w);
  EXPECT_EQ(e.shotGroup.slots[0].active, 1);
  Frame(w);  // clock 10: the next row takes the slot
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.y, 100);
  EXPECT_EQ(e.shotGroup.slots[0].active, 0);
}

TEST(Items, PickedUpByTouch) {
  struct Case {
    const char* name;
    ItemKind kind;
    int lives;
    double speed;
    int power;
    int livesAfter;
    int sound;
    bool sparkle;
  };
  const Case cases[] = {
      {"speed", kItemSpeed, 3, 4.5, 0, 3, kSoundItemSpeed, false},
      {"power", kItemPower, 3, 4.0, 4, 3, kSoundItemPower, false},
      {"life", kItemLife, 3, 4.0, 0, 4, kSoundLifeUp, true},
      {"life at the seventh icon", kItemLife, 7, 4.0, 0, 7, kSoundLifeUp, true},
  };
  for (const Case& c : cases) {
    for (PlayerIndex player : {kFirstPlayer, kSecondPlayer}) {
      TestGame game;
      World& w = game.w();
      PlayerRecord& p = w.run.players[player];
      InitPlayerForRun(p, player, 150);
      p.lives = c.lives;
      EnemyRecord dying{};
      dying.x = 110;  // 10 pixels off: the 30-pixel item touches the 10-pixel body
      dying.y = 150;
      dying.itemKind = c.kind;
      DropItem(w, dying);
      CheckPlayerHits(w, p);
      SCOPED_TRACE(std::string(c.name) + ", player " + std::to_string(player + 1));
      EXPECT_EQ(w.run.items[0].active, 0);
      EXPECT_EQ(p.speed, c.speed);
      EXPECT_EQ(p.power, c.power);
      EXPECT_EQ(p.lives, c.livesAfter);
      EXPECT_EQ(w.process.soundRequests[c.sound].requested, 1);
      const EffectSequence& seq = w.run.sequences[0];
      EXPECT_EQ(seq.active, c.sparkle ? 1 : 0);
      if (c.sparkle) {
        // Over the newest life icon, in the player's own half of the status band.
        EXPECT_EQ(seq.kind, 9);
        EXPECT_EQ(seq.x, 22 + 276 * player + 18 * c.livesAfter);
        EXPECT_EQ(seq.y, 467);
        EXPECT_EQ(seq.owner, player);
      }
    }
  }
}

TEST(Items, DriftingItemIsCollectedWhenItReachesTheCharacter) {
  TestGame game;
  World& w = game.w();
  StartStage(w);
  PlayerRecord& p = w.run.players[0];
  p.state = kPlayerPlaying;
  p.stateTimer = 100;
  p.x = 100;
  p.y = 150;
  p.rect.left = 95;
  p.rect.top = 145;
  p.rect.right = 105;
  p.rect.bottom = 155;
  EnemyRecord dying{};
  dying.x = 300;
  dying.y = 150;
  dying.itemKind = kItemPower;
  DropItem(w, dying);
  int frames = 0;
  while (w.run.items[0].active && frames < 200) {
    Frame(w);
    ++frames;
  }
  // The item's left edge (x - 15) passes the body's right edge (105) after 91
  // frames of 2 pixels; the pass of the next frame finds them overlapping.
  EXPECT_EQ(frames, 92);
  EXPECT_EQ(p.power, 4);
}

std::string ReadFixture(const std::string& relative) {
  std::ifstream in(SourceDir() / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(EnemiesInTheStage, ShowcaseWavePlaysThrough) {
  std::string wave = ReadFixture("tests/fixtures/enemies/showcase.stg");
  ASSERT_FALSE(wave.empty());
  ScratchDir dir;
  dir.Write("dat/csv/stage_0.stg", wave);
  WorkingDir cwd(dir.path());
  TestGame game;
  World& w = game.w();
  SeedRandom(w, 7);
  StartStage(w);
  LoadStage(w);
  int spawned = 0;
  int killed = 0;
  int enemyShots = 0;
  int collected = 0;
  EnemyRecord before[kEnemyPoolSize] = {};
  for (int frame = 0; frame < 900; ++frame) {
    // The first character taps the shot button and stays in wave 1's line.
    PollJoypad(w, 0, frame % 2 == 0 ? 1 << 4 : 0);
    int powerBefore = w.run.players[0].power;
    Frame(w);
    for (int i = 0; i < kEnemyPoolSize; ++i) {
      // A spawn leaves age 1, even on an enemy shot down in its first frame.
      const EnemyRecord& e = w.run.enemies[i];
      const EnemyRecord& was = before[i];
      spawned += e.age == 1 && std::memcmp(&e, &was, sizeof e) != 0;
      before[i] = e;
    }
    for (const EffectRecord& e : w.run.effects) killed += e.active && e.kind == 0 && e.age == 1;
    for (const EnemyRecord& e : w.run.enemies) enemyShots += NewBullets(e);
    collected += w.run.players[0].power > powerBefore;
  }
  EXPECT_EQ(spawned, 26);
  EXPECT_GE(killed, 5);
  EXPECT_GE(enemyShots, 10);
  EXPECT_GE(collected, 1);
}

}  // namespace
