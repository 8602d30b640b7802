// Enemy objects: spawning from the table, the mover's bounds and fire time,
// damage and kill order, drawing, the aiming rule and the attack kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect/effects.h"
#include "enemy/attacks.h"
#include "enemy/enemies.h"
#include "world/aiming.h"
#include "enemy/shot_groups.h"
#include "front/sound.h"
#include "tests/test_support.h"

namespace {

// Row builds a wave row whose hitWidth 20 and hitHeight 10 become a 20-by-10 rectangle centred on
// (x, y) at spawn. It uses attackKind -1, which IsAttackKind accepts but which fires no bullets.
WaveRow Row(int time, double x, double y) {
  WaveRow row{};
  row.time = time;
  row.movementPattern = 39;  // stays put
  row.imageKind = 0;
  row.x = x;
  row.y = y;
  row.hitPoints = 5;
  row.attackKind = -1;
  row.hitWidth = 20;
  row.hitHeight = 10;
  row.itemKind = kItemNone;
  return row;
}

// PlaceEnemy writes an enemy straight into a slot, skipping spawning, so no appearance circle is
// made. The rectangle is set by hand to 20 by 20 around the centre, since hitWidth and hitHeight
// keep their defaults.
EnemyRecord& PlaceEnemy(World& w, int slot, double x, double y, int hitPoints = 5) {
  EnemyRecord& e = w.run.enemies[slot];
  e = EnemyRecord{};
  e.active = 1;
  e.movementPattern = 39;
  e.hitPoints = hitPoints;
  e.drawScale = 1;
  e.itemKind = kItemNone;
  e.attackKind = -1;
  e.x = x;
  e.y = y;
  e.rect.left = x - 10;
  e.rect.top = y - 10;
  e.rect.right = x + 10;
  e.rect.bottom = y + 10;
  return e;
}

// AimShot overwrites the whole shot record with an active 8-by-8 shot centred on (x, y) that
// carries the given damage.
void AimShot(ShotRecord& shot, double x, double y, int damage) {
  shot = ShotRecord{};
  shot.active = 1;
  shot.damage = damage;
  shot.x = x;
  shot.y = y;
  shot.rect.left = x - 4;
  shot.rect.top = y - 4;
  shot.rect.right = x + 4;
  shot.rect.bottom = y + 4;
}

// DamageAll calls DamageEnemy on every slot, inactive ones included. InactiveEnemyTakesNoDamage
// depends on that to show an inactive slot absorbs nothing.
void DamageAll(World& w) {
  for (EnemyRecord& e : w.run.enemies) DamageEnemy(w, e);
}

// Each comparison yields 0 or 1, so the sum is the number of active effects of that kind.
int CountEffects(const World& w, int kind) {
  int n = 0;
  for (const EffectRecord& e : w.run.effects) n += e.active > 0 && e.kind == kind;
  return n;
}

// ---- Spawning ----

TEST(Enemies, SpawnCopiesTheRowAndPinsAnAppearanceCircle) {
  // The row sits at table index 3 but still spawns into slot 0, on the frame the clock equals its
  // time of 12. Half of 20 and half of 10 around (500, 200) give the rectangle 490..510 by
  // 195..205. The appearance circle takes effect slot 0, with owner 0 and lifetime -1.
  TestGame game;
  World& w = game.w();
  WaveRow row = Row(12, 500, 200);
  row.movementPattern = 27;
  row.imageKind = 3;
  row.fireTime = 40;
  row.attackKind = 2;
  row.itemKind = kItemPower;
  w.run.waveTable[3] = row;
  w.stage.stageClock = 12;
  SpawnDueEnemies(w);
  const EnemyRecord& e = w.run.enemies[0];
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.movementPattern, 27);
  EXPECT_EQ(e.imageKind, 3);
  EXPECT_EQ(e.fireTime, 40);
  EXPECT_EQ(e.attackKind, 2);
  EXPECT_EQ(e.itemKind, kItemPower);
  EXPECT_EQ(e.drawScale, 1);
  EXPECT_EQ(e.hitWidth, 20);
  EXPECT_EQ(e.hitHeight, 10);
  EXPECT_EQ(e.rect.left, 490);
  EXPECT_EQ(e.rect.top, 195);
  EXPECT_EQ(e.rect.right, 510);
  EXPECT_EQ(e.rect.bottom, 205);
  const EffectRecord& circle = w.run.effects[0];
  EXPECT_EQ(circle.kind, 4);
  EXPECT_EQ(circle.owner, 0);
  EXPECT_EQ(circle.lifetime, -1);
  EXPECT_EQ(circle.x, 500);
}

// Slots 0 and 2 are taken, so rows 5 and 9, both due at 30, go to slots 1 and 3 in table order.
// Row 10 is due at 31, so slot 4 stays empty.
TEST(Enemies, RowsDueTogetherFillTheLowestFreeSlotsInRowOrder) {
  TestGame game;
  World& w = game.w();
  PlaceEnemy(w, 0, 100, 100);
  PlaceEnemy(w, 2, 100, 100);
  w.run.waveTable[5] = Row(30, 201, 0);
  w.run.waveTable[9] = Row(30, 202, 0);
  w.run.waveTable[10] = Row(31, 203, 0);
  w.stage.stageClock = 30;
  SpawnDueEnemies(w);
  EXPECT_EQ(w.run.enemies[1].x, 201);
  EXPECT_EQ(w.run.enemies[3].x, 202);
  EXPECT_EQ(w.run.enemies[4].active, 0);
}

// The slot's old group is still in the owner-gone state with a live bullet. Spawning into that
// slot sets the group back to idle and clears the bullet.
TEST(Enemies, SpawnErasesBulletsTheSlotsLastEnemyLeftFlying) {
  TestGame game;
  World& w = game.w();
  w.run.enemies[0].shotGroup.header.state = kShotGroupOwnerGone;
  w.run.enemies[0].shotGroup.slots[4].active = 1;
  w.run.waveTable[0] = Row(1, 300, 300);
  w.stage.stageClock = 1;
  SpawnDueEnemies(w);
  EXPECT_EQ(w.run.enemies[0].shotGroup.header.state, kShotGroupIdle);
  EXPECT_EQ(w.run.enemies[0].shotGroup.slots[4].active, 0);
}

// The row due at 50 finds no free slot and is dropped. Freeing slot 7 at clock 51 does not bring
// it back, so a missed row is not retried on later frames.
TEST(Enemies, RowDueWhileThePoolIsFullNeverSpawns) {
  TestGame game;
  World& w = game.w();
  for (int i = 0; i < kEnemyPoolSize; ++i) PlaceEnemy(w, i, 100, 100);
  EXPECT_EQ(FindFreeEnemySlot(w), -1);
  w.run.waveTable[0] = Row(50, 300, 300);
  w.stage.stageClock = 50;
  SpawnDueEnemies(w);
  w.run.enemies[7].active = 0;
  w.stage.stageClock = 51;
  SpawnDueEnemies(w);
  EXPECT_EQ(w.run.enemies[7].active, 0);
  EXPECT_EQ(FindFreeEnemySlot(w), 7);
}

TEST(Enemies, UnfilledRowsNeverSpawnOnceTheClockRuns) {
  TestGame game;
  World& w = game.w();
  // The stage clock starts at 1, so the zero time of an unfilled row never comes.
  for (int clock = 1; clock < 5; ++clock) {
    w.stage.stageClock = clock;
    SpawnDueEnemies(w);
  }
  EXPECT_EQ(FindFreeEnemySlot(w), 0);
}

// ---- The mover ----

TEST(Enemies, LeavingTheBoundsRemovesSilently) {
  // The bounds are x from -200 to 840 and y from -200 to 680. A centre exactly on an edge stays,
  // and half a unit past it is removed, so the tests are strict. Removal makes no flash (effect
  // kind 0), drops no item and requests no death sound, even when an item kind is set.
  struct Case {
    double x, y;
    bool stays;
  };
  const Case cases[] = {
      {840, 240, true},     {840.5, 240, false}, {-200, 240, true},  {-200.5, 240, false},
      {320, -200, true},    {320, -200.5, false}, {320, 680, true},  {320, 680.5, false},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    EnemyRecord& e = PlaceEnemy(w, 0, c.x, c.y);
    e.itemKind = kItemPower;
    MoveEnemies(w);
    KillDeadEnemies(w);
    EXPECT_EQ(e.active, c.stays ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(CountEffects(w, 0), 0);
    EXPECT_EQ(w.run.items[0].active, 0);
    EXPECT_EQ(w.process.soundRequests[kSoundEnemyDeath].requested, 0);
  }
}

// With stageLength 8500, enemies survive at clock 8498. Every one vanishes at 8499, one below the
// length, and leaves no flash.
TEST(Enemies, EveryEnemyVanishesOnTheStagesLastEnemyFrame) {
  TestGame game;
  World& w = game.w();
  w.stage.stageLength = 8500;
  EnemyRecord& a = PlaceEnemy(w, 0, 300, 300);
  EnemyRecord& b = PlaceEnemy(w, 5, 400, 300);
  w.stage.stageClock = 8498;
  MoveEnemies(w);
  EXPECT_EQ(a.active + b.active, 2);
  w.stage.stageClock = 8499;
  MoveEnemies(w);
  EXPECT_EQ(a.active + b.active, 0);
  EXPECT_EQ(CountEffects(w, 0), 0);
}

// Each frame x gains vx + speed·cos(angle) = 1 + 2·cos(π/2) ≈ 1, and y gains speed·sin(angle) = 2,
// so after 19 frames y is 338. The animation table expects frame 0 for the first five calls, then
// 1 for six, 2 for six, then 0 again. MoveEnemyHitRects keeps the rectangle centred on the new
// position and 20 wide.
TEST(Enemies, MoverAgesAnimatesAndMovesTheRectangleWithTheCentre) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 300, 300);
  e.vx = 1;
  e.speed = 2;
  e.angle = kPi / 2;
  const int expectedFrames[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0, 0};
  for (int i = 0; i < 19; ++i) {
    MoveEnemies(w);
    MoveEnemyHitRects(w);
    EXPECT_EQ(e.animationFrame, expectedFrames[i]) << "age " << e.age;
  }
  EXPECT_EQ(e.age, 19);
  EXPECT_NEAR(e.x, 300 + 19 * (1 + 2 * std::cos(kPi / 2)), 1e-9);
  EXPECT_NEAR(e.y, 300 + 19 * 2, 1e-9);
  EXPECT_NEAR((e.rect.left + e.rect.right) / 2, e.x, 1e-9);
  EXPECT_NEAR((e.rect.top + e.rect.bottom) / 2, e.y, 1e-9);
  EXPECT_NEAR(e.rect.right - e.rect.left, 20, 1e-9);
}

// On the call that starts the group, the age after the call equals fireTime. The first call
// already ends at age 1, so fireTime 0 is never matched within the 40 frames. The group takes its
// kind from attackKind and its counter starts at 0.
TEST(Enemies, ShotGroupStartsOnTheFrameTheAgeReachesTheFireTime) {
  struct Case {
    int fireTime;
    int startsAtAge;  // 0: never
  };
  const Case cases[] = {{0, 0}, {1, 1}, {30, 30}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    EnemyRecord& e = PlaceEnemy(w, 0, 300, 300);
    e.fireTime = c.fireTime;
    e.attackKind = 2;
    int startedAt = 0;
    for (int i = 0; i < 40 && startedAt == 0; ++i) {
      MoveEnemies(w);
      if (e.shotGroup.header.state == kShotGroupRunning) startedAt = e.age;
    }
    EXPECT_EQ(startedAt, c.startsAtAge) << c.fireTime;
    if (startedAt != 0) {
      EXPECT_EQ(e.shotGroup.header.kind, 2);
      EXPECT_EQ(e.shotGroup.header.counter, 0);
    }
  }
}

// At x 840 with vx 1, the enemy crosses the bound on its first move. The fire check still runs on
// that same call, so the group runs although its owner is gone.
TEST(Enemies, GroupStartsEvenForAnEnemyLeavingOnItsFireFrame) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 840, 300);
  e.vx = 1;
  e.fireTime = 1;
  MoveEnemies(w);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.shotGroup.header.state, kShotGroupRunning);
}

// A group that is not idle is left alone when the fire time comes. Both its state and its live
// bullet survive.
TEST(Enemies, RunningGroupIsNotRestartedAtTheFireTime) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 300, 300);
  e.fireTime = 1;
  e.attackKind = 1;
  e.shotGroup.header.state = kShotGroupOwnerGone;
  e.shotGroup.slots[0].active = 1;
  MoveEnemies(w);
  EXPECT_EQ(e.shotGroup.header.state, kShotGroupOwnerGone);
  EXPECT_EQ(e.shotGroup.slots[0].active, 1);
}

// ---- Damage and death ----

TEST(Enemies, FiveHitPointsSurviveADamageFiveShotAndDieOfTheNext) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 300, 300, 5);
  AimShot(w.run.players[0].mainShots[0], 300, 300, 5);
  DamageAll(w);
  KillDeadEnemies(w);
  EXPECT_EQ(e.hitPoints, 0);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(w.run.players[0].mainShots[0].active, 0);
  EXPECT_EQ(w.process.soundRequests[kSoundDamage].requested, 1);
  AimShot(w.run.players[0].mainShots[0], 300, 300, 1);
  DamageAll(w);
  KillDeadEnemies(w);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(w.process.soundRequests[kSoundEnemyDeath].requested, 1);
}

// The shot spans 298..306 and overlaps both rectangles, 290..310 and 295..315. Only slot 3 loses 2
// hit points (5 → 3), so a shot stops at the first slot it hits.
TEST(Enemies, ShotHitsOnlyTheLowestOverlappingSlot) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& low = PlaceEnemy(w, 3, 300, 300);
  EnemyRecord& high = PlaceEnemy(w, 9, 305, 300);
  AimShot(w.run.players[1].optionShots[2], 302, 300, 2);
  DamageAll(w);
  EXPECT_EQ(low.hitPoints, 3);
  EXPECT_EQ(high.hitPoints, 5);
}

// Main shots 0 and 15 hurt for both players, and option shots up to 15 hurt. Option shots 16 and
// 29 pass through without damage and stay active. A shot at 286 spans 282..290, which only touches
// the enemy's edge and does not hit. At 286.5 the spans overlap by half a unit, which is a hit. A
// special damages but is not used up.
TEST(Enemies, WhichShotsHurt) {
  enum Source { kMain, kOption, kSpecial };
  struct Case {
    const char* name;
    int player;
    Source source;
    int index;
    double shotX;  // the enemy's rectangle spans 290 .. 310
    int hitPoints;
    int shotActive;
  };
  const Case cases[] = {
      {"first main shot 15", 0, kMain, 15, 300, 2, 0},
      {"second main shot 0", 1, kMain, 0, 300, 2, 0},
      {"first option shot 15", 0, kOption, 15, 300, 2, 0},
      {"option shot 16 passes through", 0, kOption, 16, 300, 5, 1},
      {"second option shot 29 passes through", 1, kOption, 29, 300, 5, 1},
      {"touching edges is no hit", 0, kMain, 0, 286, 5, 1},
      {"just overlapping is a hit", 0, kMain, 0, 286.5, 2, 0},
      {"special hurts and stays", 0, kSpecial, 0, 300, 2, 1},
      {"second special", 1, kSpecial, 0, 300, 2, 1},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    EnemyRecord& e = PlaceEnemy(w, 0, 300, 300);
    PlayerRecord& p = w.run.players[c.player];
    ShotRecord& shot = c.source == kMain     ? p.mainShots[c.index]
                       : c.source == kOption ? p.optionShots[c.index]
                                             : p.special;
    AimShot(shot, c.shotX, 300, 3);
    DamageAll(w);
    EXPECT_EQ(e.hitPoints, c.hitPoints) << c.name;
    EXPECT_EQ(shot.active, c.shotActive) << c.name;
  }
}

// The special hurts once per call with no pause in between: 10 − 3 × 4 = −2.
TEST(Enemies, SpecialHurtsOnEveryFrameOfOverlap) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 300, 300, 10);
  AimShot(w.run.players[0].special, 300, 300, 4);
  for (int i = 0; i < 3; ++i) DamageAll(w);
  EXPECT_EQ(e.hitPoints, -2);
}

TEST(Enemies, InactiveEnemyTakesNoDamage) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 300, 300);
  e.active = 0;
  AimShot(w.run.players[0].mainShots[0], 300, 300, 3);
  DamageAll(w);
  EXPECT_EQ(e.hitPoints, 5);
  EXPECT_EQ(w.run.players[0].mainShots[0].active, 1);
}

// Slots are handled in order. Slot 2, at -1, dies first, then slot 7, while slot 8 at 0 survives.
// Each death appends a flash (kind 0) and then two rings (kind 1) at the enemy's x, filling
// effects 0 to 5. It also appends its item at the enemy's position. The death sound request reads
// 1 after two deaths, so requests in one frame do not add up.
TEST(Enemies, DeathLeavesAFlashTwoRingsTheDropAndTheSoundInSlotOrder) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& first = PlaceEnemy(w, 2, 100, 150, -1);
  first.itemKind = kItemLife;
  EnemyRecord& second = PlaceEnemy(w, 7, 400, 250, -3);
  second.itemKind = kItemPower;
  PlaceEnemy(w, 8, 500, 250, 0);
  KillDeadEnemies(w);
  EXPECT_EQ(first.active, 0);
  EXPECT_EQ(second.active, 0);
  EXPECT_EQ(w.run.enemies[8].active, 1);
  const int kinds[] = {0, 1, 1, 0, 1, 1};
  const double xs[] = {100, 100, 100, 400, 400, 400};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(w.run.effects[i].kind, kinds[i]) << i;
    EXPECT_EQ(w.run.effects[i].x, xs[i]) << i;
  }
  EXPECT_EQ(w.run.effects[6].active, 0);
  EXPECT_EQ(w.run.items[0].kind, kItemLife);
  EXPECT_EQ(w.run.items[0].x, 100);
  EXPECT_EQ(w.run.items[1].kind, kItemPower);
  EXPECT_EQ(w.run.items[1].y, 250);
  EXPECT_EQ(w.process.soundRequests[kSoundEnemyDeath].requested, 1);
}

// ---- Drawing ----

TEST(Enemies, DrawnCentredWithTheShakeAndTheirAnimationImage) {
  // The image handle is enemyImages[imageKind × 4 + animationFrame], which is 100 + 9. The shake
  // is added to the centre: 250.25 − 3 = 247.25 and 120.5 + 4 = 124.5. The inactive slot 5 is
  // skipped, so exactly one rotated draw is made, using drawScale and drawAngle.
  TestGame game;
  World& w = game.w();
  for (int i = 0; i < 20; ++i) w.process.assets.enemyImages[i] = 100 + i;
  EnemyRecord& e = PlaceEnemy(w, 4, 250.25, 120.5);
  e.imageKind = 2;
  e.animationFrame = 1;
  e.drawAngle = 0.5;
  PlaceEnemy(w, 5, 0, 0).active = 0;
  w.run.shake.shakeX = -3;
  w.run.shake.shakeY = 4;
  DrawEnemies(w);
  ASSERT_EQ(game.p().draws().size(), 1u);
  const DrawCall& call = game.p().draws()[0];
  EXPECT_EQ(call.op, DrawOp::kRotated);
  EXPECT_EQ(call.handle, 100 + 2 * 4 + 1);
  EXPECT_EQ(call.x, 247.25f);
  EXPECT_EQ(call.y, 124.5f);
  EXPECT_EQ(call.scale, 1.0);
  EXPECT_EQ(call.angle, 0.5);
  EXPECT_TRUE(call.trans);
  EXPECT_FALSE(call.turn);
}

// ---- Aiming ----

void SetPlayer(World& w, PlayerIndex n, PlayerState state, double x, double y) {
  w.run.players[n].state = state;
  w.run.players[n].x = x;
  w.run.players[n].y = y;
}

// TargetPlayer returns atan2 from the enemy to the chosen player. A playing player beats one that
// is not playing. Between two playing players the nearer wins, and a tie of 10 each goes to the
// first. When neither plays, a player in kPlayerOut is skipped if the other is hit or entering,
// even when the out player is nearer: 424 from the origin against 495 still picks the first. Only
// when both are out does the nearer one win again.
TEST(Enemies, TargetPlayerPicksThePlayingOneThenTheOneInPlayThenTheNearer) {
  struct Case {
    const char* name;
    PlayerState state0;
    double x0, y0;
    PlayerState state1;
    double x1, y1;
    PlayerIndex target;
  };
  constexpr PlayerState kOut = kPlayerOut, kPlaying = kPlayerPlaying, kHit = kPlayerHit,
                        kEntering = kPlayerEntering;
  constexpr PlayerIndex kFirst = kFirstPlayer, kSecond = kSecondPlayer;
  // The enemy is at (300, 300).
  const Case cases[] = {
      {"only the second plays", kHit, 290, 300, kPlaying, 100, 100, kSecond},
      {"only the first plays", kPlaying, 100, 100, kEntering, 290, 300, kFirst},
      {"both play: the nearer", kPlaying, 100, 100, kPlaying, 290, 300, kSecond},
      {"both play: a tie goes to the first", kPlaying, 310, 300, kPlaying, 290, 300, kFirst},
      {"neither plays: the nearer", kHit, 100, 100, kEntering, 290, 300, kSecond},
      {"an absent second at the origin is never aimed at", kHit, 650, 650, kOut, 0, 0, kFirst},
      {"nor while the first enters alone", kEntering, 650, 650, kOut, 0, 0, kFirst},
      {"a first out of the run, the second hit", kOut, 300, 300, kHit, 650, 650, kSecond},
      {"neither in play: the nearer", kOut, 650, 650, kOut, 290, 300, kSecond},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    SetPlayer(w, kFirstPlayer, c.state0, c.x0, c.y0);
    SetPlayer(w, kSecondPlayer, c.state1, c.x1, c.y1);
    const PlayerRecord& t = w.run.players[c.target];
    EXPECT_DOUBLE_EQ(TargetPlayer(w, 300, 300), std::atan2(t.y - 300, t.x - 300)) << c.name;
  }
}

// ---- Attack kinds ----

std::vector<int> FiringCounters(World& w, EnemyRecord& e, int kind) {
  std::vector<int> fired;
  e.shotGroup = EnemyShotGroup{};
  e.shotGroup.header.state = kShotGroupRunning;
  e.shotGroup.header.kind = kind;
  for (int counter = 0; counter <= 400; ++counter) {
    e.shotGroup.header.counter = counter;
    int before = 0;
    for (const BulletRecord& b : e.shotGroup.slots) before += b.active;
    RunAttackKind(w, e);
    int after = 0;
    for (const BulletRecord& b : e.shotGroup.slots) after += b.active;
    if (after > before) fired.push_back(counter);
    // Free the slots as the group step would once bullets leave.
    for (BulletRecord& b : e.shotGroup.slots) b.active = 0;
  }
  return fired;
}

// Kind 0 fires only at 0 and kind 1 fires three times, 60 apart. Kinds 2 and 3 fire five times,
// from 0 to 240. Kinds -1, 4, 59 and 60 fire nothing over the whole range.
TEST(Attacks, EachKindFiresOnItsCounterValues) {
  struct Case {
    int kind;
    std::vector<int> counters;
  };
  const Case cases[] = {
      {0, {0}},
      {1, {0, 60, 120}},
      {2, {0, 60, 120, 180, 240}},
      {3, {0, 60, 120, 180, 240}},
      {-1, {}},
      {4, {}},
      {59, {}},
      {60, {}},
  };
  for (const Case& c : cases) {
    TestGame game;
    EnemyRecord& e = PlaceEnemy(game.w(), 0, 300, 300);
    EXPECT_EQ(FiringCounters(game.w(), e, c.kind), c.counters) << "kind " << c.kind;
  }
}

// The player at (100, 400) is seen from the enemy at (500, 200) at atan2(200, −400). Kinds 0 and 1
// aim along that angle at speed 3 with vx 0. Kinds 2 and 3 fly flat with vx 8 and −8 and speed 0.
// In every kind the bullet starts at the enemy with a 10-wide rectangle, and the stale mode, vy
// and age are reset.
TEST(Attacks, BulletsAreSetUpAimedOrHorizontal) {
  struct Case {
    int kind;
    bool aimed;
    double vx;
  };
  const Case cases[] = {{0, true, 0}, {1, true, 0}, {2, false, 8}, {3, false, -8}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    SetPlayer(w, kFirstPlayer, kPlayerPlaying, 100, 400);
    EnemyRecord& e = PlaceEnemy(w, 0, 500, 200);
    e.shotGroup.header.state = kShotGroupRunning;
    e.shotGroup.header.kind = c.kind;
    // A stale bullet in slot 0 must be overwritten field by field.
    BulletRecord& b = e.shotGroup.slots[0];
    b.mode = 7;
    b.vy = 99;
    b.age = 50;
    RunAttackKind(w, e);
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(b.active, 1);
    EXPECT_EQ(b.age, 0);
    EXPECT_EQ(b.mode, 0);
    EXPECT_EQ(b.imageSet, 0);
    EXPECT_GE(b.colour, 0);
    EXPECT_LE(b.colour, 8);
    EXPECT_EQ(b.blend, kBlendAlpha);
    EXPECT_EQ(b.blendAmount, 255);
    EXPECT_EQ(b.scale, 1.0);
    EXPECT_EQ(b.x, 500);
    EXPECT_EQ(b.y, 200);
    EXPECT_EQ(b.hitWidth, 10);
    EXPECT_EQ(b.rect.left, 495);
    EXPECT_EQ(b.rect.top, 195);
    EXPECT_EQ(b.rect.right, 505);
    EXPECT_EQ(b.rect.bottom, 205);
    EXPECT_EQ(b.vy, 0);
    if (c.aimed) {
      EXPECT_DOUBLE_EQ(b.angle, std::atan2(200.0, -400.0));
      EXPECT_EQ(b.drawAngle, b.angle);
      EXPECT_EQ(b.speed, 3);
      EXPECT_EQ(b.vx, 0);
    } else {
      EXPECT_EQ(b.angle, 0);
      EXPECT_EQ(b.speed, 0);
      EXPECT_EQ(b.vx, c.vx);
    }
  }
}

// The second shot goes to slot 1 and aims at the player's new place, straight down at atan2(300,
// 0). The first shot keeps its old angle.
TEST(Attacks, EveryShotOfAVolleyAimsAfresh) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 500, 200);
  e.shotGroup.header.state = kShotGroupRunning;
  e.shotGroup.header.kind = 1;
  SetPlayer(w, kFirstPlayer, kPlayerPlaying, 100, 200);
  RunAttackKind(w, e);
  SetPlayer(w, kFirstPlayer, kPlayerPlaying, 500, 500);
  e.shotGroup.header.counter = 60;
  RunAttackKind(w, e);
  EXPECT_DOUBLE_EQ(e.shotGroup.slots[0].angle, std::atan2(0.0, -400.0));
  EXPECT_DOUBLE_EQ(e.shotGroup.slots[1].angle, std::atan2(300.0, 0.0));
}

// With every slot full, the shot at counter 0 is dropped and no bullet is changed. The shot due at
// 60 still goes into the freed slot 6 on time, so a dropped shot does not delay or queue anything.
TEST(Attacks, FullGroupSkipsTheShotWithoutDelayingTheNext) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& e = PlaceEnemy(w, 0, 500, 200);
  e.shotGroup.header.state = kShotGroupRunning;
  e.shotGroup.header.kind = 2;
  for (BulletRecord& b : e.shotGroup.slots) b.active = 1;
  RunAttackKind(w, e);
  for (const BulletRecord& b : e.shotGroup.slots) EXPECT_EQ(b.vx, 0);
  e.shotGroup.slots[6].active = 0;
  e.shotGroup.header.counter = 60;
  RunAttackKind(w, e);
  EXPECT_EQ(e.shotGroup.slots[6].active, 1);
  EXPECT_EQ(e.shotGroup.slots[6].vx, 8);
}

// Over −2..60, IsAttackKind is true exactly for k ≤ 3, negative kinds included.
TEST(Attacks, OnlyKindsUpToThreeAndNegativeOnesAreValid) {
  for (int k = -2; k <= 60; ++k) EXPECT_EQ(IsAttackKind(k), k <= 3) << k;
}

}  // namespace
