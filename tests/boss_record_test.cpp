// The boss record's rules: group search and start, the group step's lifetime
// and removal window, movement with the wall bounce, the hit rectangle, damage
// from every kind of player shot, the defeat and the entry of each stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "world/world.h"
#include "front/sound.h"
#include "tests/boss_support.h"

namespace {

// A boss record starts all zeroed, so group 0 and slot 0 are free. When slots 999 and 517 are both
// freed, the search returns 517, the lower index, and not the one freed last.
TEST(BossShotGroups, SearchesTakeTheLowestFreeGroupAndSlot) {
  BossRecord boss{};
  EXPECT_EQ(FindFreeBossShotGroup(boss), 0);
  EXPECT_EQ(FindFreeBossBulletSlot(boss, 2), 0);
  for (BossShotGroup& g : boss.groups) g.header.state = kShotGroupRunning;
  EXPECT_EQ(FindFreeBossShotGroup(boss), -1);
  boss.groups[2].header.state = kShotGroupIdle;
  EXPECT_EQ(FindFreeBossShotGroup(boss), 2);
  for (BulletRecord& b : boss.groups[1].slots) b.active = 1;
  EXPECT_EQ(FindFreeBossBulletSlot(boss, 1), -1);
  boss.groups[1].slots[999].active = 0;
  boss.groups[1].slots[517].active = 0;
  EXPECT_EQ(FindFreeBossBulletSlot(boss, 1), 517);
}

// Header fields are listed as state, counter, duration, doneFlag and kind. A start resets the
// leftover counter 12 and doneFlag 1 of idle group 1. The next two starts fill groups 2 and 3. The
// fourth start finds no idle group and is dropped, so running group 0 keeps kind 21 and counter 7.
TEST(BossShotGroups, AStartFillsTheLowestIdleGroupAndTheFifthConcurrentStartIsLost) {
  BossRecord boss{};
  boss.groups[0].header = {kShotGroupRunning, 7, 300, 1, 21};
  boss.groups[1].header = {kShotGroupIdle, 12, 40, 1, 3};  // a cleared group's leftover counter
  StartBossShotGroup(boss, 6, 600);
  const ShotGroupHeader& started = boss.groups[1].header;
  EXPECT_EQ(started.state, kShotGroupRunning);
  EXPECT_EQ(started.counter, 0);
  EXPECT_EQ(started.duration, 600);
  EXPECT_EQ(started.doneFlag, 0);
  EXPECT_EQ(started.kind, 6);
  StartBossShotGroup(boss, 4, 480);
  StartBossShotGroup(boss, 5, 300);
  StartBossShotGroup(boss, 21, 300);  // all four run: lost
  EXPECT_EQ(boss.groups[0].header.kind, 21);
  EXPECT_EQ(boss.groups[0].header.counter, 7);
  EXPECT_EQ(boss.groups[2].header.kind, 4);
  EXPECT_EQ(boss.groups[3].header.kind, 5);
}

// A group of duration 300 is still running after 300 steps, with its counter at 300. The 301st
// step clears it whole: state idle, counter 1, kind and duration 0, and every bullet deactivated.
TEST(BossShotGroups, AGroupLivesThroughCounterDurationAndIsClearedWholeOnThatStep) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 320, 240);
  StartBossShotGroup(boss, 20, 300);  // five bullets at counter 0
  BossShotGroup& group = boss.groups[0];
  for (int step = 0; step < 300; ++step) StepBossShotGroups(game.w());
  EXPECT_EQ(group.header.state, kShotGroupRunning);
  EXPECT_EQ(group.header.counter, 300);
  // A bullet still in flight goes with the header.
  group.slots[900].active = 1;
  group.slots[900].x = 320;
  StepBossShotGroups(game.w());
  EXPECT_EQ(group.header.state, kShotGroupIdle);
  EXPECT_EQ(group.header.counter, 1);
  EXPECT_EQ(group.header.kind, 0);
  EXPECT_EQ(group.header.duration, 0);
  EXPECT_TRUE(ActiveBullets(group).empty());
  // The idle group is not stepped again.
  StepBossShotGroups(game.w());
  // An idle group is skipped by the step, so its counter stays at 1.
  EXPECT_EQ(group.header.counter, 1);
}

// The bounds keep x in [-60, 700) and y in [-60, 540): the left and top edges are inside, the
// right and bottom edges are outside. The step raises the age first and applies the bounds only
// while the age is below the window. Age 98 becomes 99, which is below 100, so the bullet at x 900
// is removed. Age 99 becomes 100 and the bullet stays. A window of 0 never applies the bounds.
TEST(BossShotGroups, BulletsLeaveByTheBoundsOnlyWithinTheirRemovalWindow) {
  struct Case {
    const char* name;
    double x, y;   // where the bullet lands after the step
    int age;       // before the step; the step adds one before the test
    int window;
    bool stays;
  };
  const Case cases[] = {
      {"just inside the right bound", 699.9, 240, 0, 100, true},
      {"on the right bound", 700, 240, 0, 100, false},
      {"on the left bound", -60, 240, 0, 100, true},
      {"past the left bound", -60.1, 240, 0, 100, false},
      {"on the bottom bound", 320, 540, 0, 100, false},
      {"just above the bottom bound", 320, 539.9, 0, 100, true},
      {"on the top bound", 320, -60, 0, 100, true},
      {"past the top bound", 320, -60.1, 0, 100, false},
      {"last frame of the window", 900, 240, 98, 100, false},
      {"window reached", 900, 240, 99, 100, true},
      {"window 0: never by the bounds", 2000, -900, 0, 0, true},
  };
  for (const Case& c : cases) {
    BossGame game;
    BossRecord& boss = PlaceTestBoss(game.w(), 0, 320, 240);
    // Kind 59 fires nothing, so the planted bullet is the only one moving.
    StartBossShotGroup(boss, 59, 1000);  // an empty kind: only the bullet rule acts
    BulletRecord& b = boss.groups[0].slots[3];
    // The bullet is placed 2 to the left of the target with vx 2 and no polar speed, so one step
    // lands it exactly on (x, y).
    PlaceBullet(b, c.x - 2, c.y, 10, 10, 2, 0);
    b.age = c.age;
    b.removalWindow = c.window;
    StepBossShotGroups(game.w());
    EXPECT_EQ(b.active != 0, c.stays) << c.name;
    EXPECT_DOUBLE_EQ(b.x, c.x) << c.name;
    EXPECT_EQ(b.age, c.age + 1) << c.name;
  }
}

// One step adds both the Cartesian velocity and the polar part cos(angle)*speed, sin(angle)*speed.
// Here dx = 1 + 3cos 0.5, about 3.63. The 10 x 10 rectangle is then rebuilt around the new centre.
// The boss sits in slot 1, so the second slot is covered too.
TEST(BossShotGroups, BulletsAndRectanglesMoveByPolarAndCartesianVelocity) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 1, 320, 240);
  StartBossShotGroup(boss, 59, 1000);
  BulletRecord& b = boss.groups[0].slots[0];
  PlaceBullet(b, 300, 200, 10, 10, 1.0, -0.5);
  b.angle = 0.5;
  b.speed = 3.0;
  b.removalWindow = 100;
  StepBossShotGroups(game.w());
  MoveBossBulletRects(game.w());
  const double dx = 1.0 + std::cos(0.5) * 3.0;
  const double dy = -0.5 + std::sin(0.5) * 3.0;
  EXPECT_DOUBLE_EQ(b.x, 300 + dx);
  EXPECT_DOUBLE_EQ(b.y, 200 + dy);
  EXPECT_DOUBLE_EQ(b.rect.left, 295 + dx);
  EXPECT_DOUBLE_EQ(b.rect.top, 195 + dy);
  EXPECT_DOUBLE_EQ(b.rect.right, 305 + dx);
  EXPECT_DOUBLE_EQ(b.rect.bottom, 205 + dy);
}

// Kind 21 fires four bullets per step, so there are 40 after 10 steps. The defeat leaves them
// active for that frame. The next group step removes all of them, including any fired in that same
// step, while the header keeps counting and goes idle once its 300 frames are spent.
TEST(BossShotGroups, ADefeatedBossLosesEveryBulletOnTheNextStepButItsGroupsRunOn) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 320, 240);
  StartBossShotGroup(boss, 21, 300);
  for (int step = 0; step < 10; ++step) StepBossShotGroups(game.w());
  ASSERT_EQ(ActiveBullets(boss.groups[0]).size(), 40u);
  boss.hp = -1;
  CheckBossDefeat(game.w());
  ASSERT_EQ(boss.state, kBossDefeated);
  // Still drawn in the frame of the defeat, gone after the next group step.
  EXPECT_EQ(ActiveBullets(boss.groups[0]).size(), 40u);
  StepBossShotGroups(game.w());
  EXPECT_TRUE(ActiveBullets(boss.groups[0]).empty());  // the ones fired this step too
  EXPECT_EQ(boss.groups[0].header.state, kShotGroupRunning);
  EXPECT_EQ(boss.groups[0].header.counter, 11);
  for (int step = 0; step < 300; ++step) StepBossShotGroups(game.w());
  EXPECT_EQ(boss.groups[0].header.state, kShotGroupIdle);
}

// Kind 4 fires an aimed bullet with a spark and its sound every 60 frames; once
// its boss is defeated the group runs out its time without starting anything.
TEST(BossShotGroups, ADefeatedBossesEmittersStartNoBulletsEffectsOrSounds) {
  // The first step fires kind 4's aimed bullet at counter 0. The 180 steps after the defeat span
  // three of its 60-frame periods, so any emission would show up as a bullet, a sound request or a
  // new effect. The group's 420 frames are not used up yet, so it is still running at the end.
  BossGame game;
  World& world = game.w();
  BossRecord& boss = PlaceTestBoss(world, 0, 320, 240);
  StartBossShotGroup(boss, 4, 420);
  StepBossShotGroups(world);
  ASSERT_EQ(ActiveBullets(boss.groups[0]).size(), 1u);
  boss.hp = -1;
  CheckBossDefeat(world);
  auto activeEffects = [&world] {
    int n = 0;
    for (const EffectRecord& e : world.run.effects) n += e.active != 0;
    return n;
  };
  const int effects = activeEffects();
  for (int step = 0; step < 180; ++step) {
    ClearSoundRequests(world);
    StepBossShotGroups(world);
    for (const SoundRequest& request : world.process.soundRequests) {
      ASSERT_EQ(request.requested, 0) << step;
    }
    ASSERT_TRUE(ActiveBullets(boss.groups[0]).empty()) << step;
  }
  EXPECT_EQ(activeEffects(), effects);
  EXPECT_EQ(boss.groups[0].header.state, kShotGroupRunning);
}

// ---- Movement, bounce and hit rectangle ----

TEST(BossMovement, TheVelocityTurnsFromTheWallsWithoutPullingTheBossBack) {
  // Each step moves the boss first and only then tests the new position against the walls, so the
  // position is never pulled back. For example, 618 + 2 = 620 turns vx, while 22 - 2 = 20 is not
  // below 20 and does not turn.
  struct Case {
    const char* name;
    double x, y;     // before the step
    double vx, vy;
    bool turnsX, turnsY;
  };
  // The 40 x 40 boss turns at x >= 620 or x < 20, y >= 460 or y < 20.
  const Case cases[] = {
      {"reaches 640 - width/2 exactly", 618, 240, 2, 0, true, false},
      {"just short of the right wall", 617.9, 240, 2, 0, false, false},
      {"reaches width/2 exactly", 22, 240, -2, 0, false, false},
      {"just past width/2", 21.9, 240, -2, 0, true, false},
      {"reaches 480 - height/2 exactly", 320, 458, 0, 2, false, true},
      {"reaches height/2 exactly", 320, 22, 0, -2, false, false},
      {"just past height/2", 320, 21.9, 0, -2, false, true},
      {"into a corner", 618, 458, 2, 2, true, true},
  };
  for (const Case& c : cases) {
    BossGame game;
    // Phase 14 between its events (counter 1, hp 2500) leaves the velocity alone.
    BossRecord& boss = PlaceTestBoss(game.w(), 0, c.x, c.y, 14, 2500);
    boss.counter = 1;
    boss.vx = c.vx;
    boss.vy = c.vy;
    StepBossPhases(game.w());
    EXPECT_DOUBLE_EQ(boss.x, c.x + c.vx) << c.name;
    EXPECT_DOUBLE_EQ(boss.y, c.y + c.vy) << c.name;
    EXPECT_DOUBLE_EQ(boss.vx, c.turnsX ? -c.vx : c.vx) << c.name;
    EXPECT_DOUBLE_EQ(boss.vy, c.turnsY ? -c.vy : c.vy) << c.name;
    // The phase step advances the counter by exactly one, whether or not the boss bounced.
    EXPECT_EQ(boss.counter, 2) << c.name;
  }
}

// Bounces off the walls for thirty seconds: the rectangle stays on the boss.
TEST(BossMovement, TheRectangleStaysCentredOnTheBossThroughEveryBounce) {
  // Each case bounces for 1800 frames. After every phase step, MoveBossHitRects rebuilds the 40 x
  // 40 rectangle from x and y, so its centre and size must match the boss to 1e-9. More than three
  // vx reversals show that the walls were actually reached.
  struct Case {
    const char* name;
    double x, y, vx, vy;
  };
  const Case cases[] = {
      {"into the right wall", 618, 240, 4, 0},
      {"into a corner", 600, 440, 3.5, 2.25},
      {"up and left", 60, 60, -2.75, -3.1},
  };
  for (const Case& c : cases) {
    BossGame game;
    BossRecord& boss = PlaceTestBoss(game.w(), 0, c.x, c.y, 14, 2500);
    boss.width = 40;
    boss.height = 40;
    boss.rect = CentredRect(c.x, c.y, 40, 40);
    boss.counter = 1;
    boss.vx = c.vx;
    boss.vy = c.vy;
    int bounces = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
      const double vx = boss.vx;
      StepBossPhases(game.w());
      MoveBossHitRects(game.w());
      bounces += boss.vx != vx;
      ASSERT_NEAR((boss.rect.left + boss.rect.right) / 2, boss.x, 1e-9) << c.name << frame;
      ASSERT_NEAR((boss.rect.top + boss.rect.bottom) / 2, boss.y, 1e-9) << c.name << frame;
      ASSERT_NEAR(boss.rect.right - boss.rect.left, 40, 1e-9) << c.name << frame;
      ASSERT_NEAR(boss.rect.bottom - boss.rect.top, 40, 1e-9) << c.name << frame;
    }
    EXPECT_GT(bounces, 3) << c.name;
  }
}

// After each step the counter runs from 2 to 10. Counters 2 to 4 give animation frame 0, 5 to 9
// give frame 1, and 10 gives frame 2.
TEST(BossMovement, TheAnimationFrameCyclesEveryTwentyFrames) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 320, 240, 14, 2500);
  boss.counter = 1;
  const int expected[] = {0, 0, 0, 1, 1, 1, 1, 1, 2};  // counters 2 .. 10 after the step
  for (int frame : expected) {
    StepBossPhases(game.w());
    EXPECT_EQ(boss.animationFrame, frame) << boss.counter;
  }
}

// ---- Damage ----

ShotRecord& Shoot(ShotRecord& shot, double x, double y, int32_t damage, int32_t attached = 0) {
  // The record is zeroed first so no field from an earlier use of the slot carries over. Then a 32
  // x 16 rectangle is centred on the shot.
  std::memset(&shot, 0, sizeof shot);
  shot.active = 1;
  shot.damage = damage;
  shot.attached = attached;
  shot.x = x;
  shot.y = y;
  shot.rect.left = x - 16;
  shot.rect.right = x + 16;
  shot.rect.top = y - 8;
  shot.rect.bottom = y + 8;
  return shot;
}

// Each case picks its shot through a non-capturing lambda, so the shot comes from that case's own
// fresh game. A boss in slot 1 starts at hp 1000. The first player's special costs 50 whatever its
// damage, and so does a second-player main shot with attached set. The second player's special is
// never checked and stays active. Every hit that costs hp requests the damage sound and makes one
// effect of kind 30 near the centre.
TEST(DamageBoss, EachShotDealsItsDamageExceptTheSpecialAndTheAnchors) {
  struct Case {
    const char* name;
    ShotRecord& (*shot)(BossGame&);
    int32_t damage;   // given to the shot
    int32_t attached;
    int32_t hpLoss;
    bool freed;
  };
  const Case cases[] = {
      {"first main shot", [](BossGame& g) -> ShotRecord& { return g.first().mainShots[15]; },
       10, 0, 10, true},
      {"first option shot 29",
       [](BossGame& g) -> ShotRecord& { return g.first().optionShots[29]; }, 6, 0, 6, true},
      {"first special", [](BossGame& g) -> ShotRecord& { return g.first().special; }, 100, 0,
       50, true},
      {"second main shot", [](BossGame& g) -> ShotRecord& { return g.second().mainShots[0]; },
       8, 0, 8, true},
      {"second anchor", [](BossGame& g) -> ShotRecord& { return g.second().mainShots[3]; }, 12,
       1, 50, true},
      {"second option shot",
       [](BossGame& g) -> ShotRecord& { return g.second().optionShots[20]; }, 5, 0, 5, true},
      {"second special: never tested",
       [](BossGame& g) -> ShotRecord& { return g.second().special; }, 100, 0, 0, false},
  };
  for (const Case& c : cases) {
    BossGame game;
    BossRecord& boss = PlaceTestBoss(game.w(), 1, 300, 200);
    ShotRecord& shot = Shoot(c.shot(game), 300, 200, c.damage, c.attached);
    DamageBoss(game.w(), 1);
    EXPECT_EQ(boss.hp, 1000 - c.hpLoss) << c.name;
    EXPECT_EQ(shot.active == 0, c.freed) << c.name;
    EXPECT_EQ(game.SoundRequested(kSoundDamage), c.hpLoss > 0) << c.name;
    // A hit spark within 5 pixels of the boss's centre on each axis.
    const auto sparks = ActiveEffects(game.w(), 30);
    ASSERT_EQ(sparks.size(), c.hpLoss > 0 ? 1u : 0u) << c.name;
    if (!sparks.empty()) {
      EXPECT_LE(std::abs(sparks[0]->x - 300), 5) << c.name;
      EXPECT_LE(std::abs(sparks[0]->y - 200), 5) << c.name;
    }
  }
}

// The boss covers (280,180)-(320,220). The shot at (310,190) spans (294,182)-(326,198) and
// overlaps it. The shot at x 264 has its right edge at exactly 280, and the shot at y 228 has its
// top edge at exactly 220, so neither counts. The two overlapping shots cost 10 each, leaving hp
// 980.
TEST(DamageBoss, EveryHitOfAFrameCountsAndTouchingEdgesDoNot) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 300, 200);  // (280,180)-(320,220)
  Shoot(game.first().mainShots[0], 300, 200, 10);
  Shoot(game.first().mainShots[1], 310, 190, 10);
  Shoot(game.second().mainShots[0], 264, 200, 10);  // right edge on the boss's left
  Shoot(game.second().mainShots[1], 300, 228, 10);  // top edge on the boss's bottom
  DamageBoss(game.w(), 0);
  EXPECT_EQ(boss.hp, 980);
  EXPECT_EQ(game.first().mainShots[0].active, 0);
  EXPECT_EQ(game.first().mainShots[1].active, 0);
  EXPECT_EQ(game.second().mainShots[0].active, 1);
  EXPECT_EQ(game.second().mainShots[1].active, 1);
  // One shot hits one boss once: the other slot finds nothing left.
  PlaceTestBoss(game.w(), 1, 300, 200);
  DamageBoss(game.w(), 1);
  // The two shots that hit were freed by the first call, and the remaining two only touch the
  // edges, so the boss in slot 1 keeps its hp of 1000.
  EXPECT_EQ(game.boss(1).hp, 1000);
}

// The shot stays active for every non-fighting state, so a boss that is not fighting neither takes
// the hit nor absorbs the shot.
TEST(DamageBoss, OnlyAFightingBossIsHit) {
  for (BossState state : {kBossEmpty, kBossDefeated, kBossAbsent}) {
    BossGame game;
    BossRecord& boss = PlaceTestBoss(game.w(), 0, 300, 200);
    boss.state = state;
    Shoot(game.first().mainShots[0], 300, 200, 10);
    DamageBoss(game.w(), 0);
    EXPECT_EQ(boss.hp, 1000) << state;
    EXPECT_EQ(game.first().mainShots[0].active, 1) << state;
  }
}

// ---- Defeat ----

TEST(CheckBossDefeat, OnlyANegativeHpDefeatsAndTheExplosionComesTwoFramesLater) {
  BossGame game;
  ScratchDir dir;
  // A real sound is loaded and started under the power-up effect's handle, so the defeat has
  // something playing to silence.
  const std::string wav = dir.Write("se/playing.wav", SilentWav(2000));
  BossRecord& boss = PlaceTestBoss(game.w(), 1, 300, 200);
  boss.counter = 417;
  // hp 0 is not a defeat; only a negative hp is.
  boss.hp = 0;
  CheckBossDefeat(game.w());
  EXPECT_EQ(boss.state, kBossFighting);

  int32_t& handle = game.w().process.assets.soundEffects[kSoundPowerUp];
  handle = game.p().LoadSound(wav.c_str());
  game.p().PlaySound(handle, kPlayBack, true);
  boss.hp = -1;
  RequestSound(game.w(), kSoundDamage);  // the defeating hit's request, made earlier
  CheckBossDefeat(game.w());
  EXPECT_EQ(boss.state, kBossDefeated);
  // A defeat resets the counter from 417 to 0. The defeat timeline then counts up from there.
  EXPECT_EQ(boss.counter, 0);
  PlaySoundRequests(game.w());  // the end of the frame
  EXPECT_FALSE(game.p().IsSoundPlaying(handle));  // every effect silenced
  EXPECT_TRUE(game.SoundRequested(kSoundDamage));  // and played after the silence

  // At counter 1 there is still no death sound and no explosion. Both arrive at counter 2, at the
  // boss's position with owner 1, and counter 3 repeats neither.
  ClearSoundRequests(game.w());
  CheckBossDefeat(game.w());
  EXPECT_EQ(boss.counter, 1);
  EXPECT_FALSE(game.SoundRequested(kSoundBossDeath));
  EXPECT_TRUE(ActiveSequences(game.w(), 0).empty());
  CheckBossDefeat(game.w());
  EXPECT_EQ(boss.counter, 2);
  EXPECT_TRUE(game.SoundRequested(kSoundBossDeath));
  const auto explosion = ActiveSequences(game.w(), 0);
  ASSERT_EQ(explosion.size(), 1u);
  EXPECT_EQ(explosion[0]->x, 300);
  EXPECT_EQ(explosion[0]->y, 200);
  EXPECT_EQ(explosion[0]->owner, 1);
  ClearSoundRequests(game.w());
  CheckBossDefeat(game.w());
  EXPECT_FALSE(game.SoundRequested(kSoundBossDeath));
}

// A defeated boss keeps x 300 despite vx 3. Its rectangle left edge stays at 300 - 20 = 280, and
// the draw pass records nothing for it.
TEST(CheckBossDefeat, ADefeatedBossIsNeitherMovedNorDrawn) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 300, 200, 14, 2500);
  boss.counter = 1;
  boss.vx = 3;
  boss.state = kBossDefeated;
  StepBossPhases(game.w());
  MoveBossHitRects(game.w());
  EXPECT_DOUBLE_EQ(boss.x, 300);
  EXPECT_DOUBLE_EQ(boss.rect.left, 280);
  game.p().ClearRecords();
  DrawBosses(game.w());
  EXPECT_TRUE(game.p().draws().empty());
}

// ---- Entry ----

TEST(EnterStageBosses, EachStagePlacesItsPairOrTheExtraBossAlone) {
  struct Row {
    int stage, slot, state, phase, hp;
    double x, y;
    int character, turn;
    double size;
    int contact;
  };
  // Each row gives the expected state, phase, hp, position, character, turn, size and contact flag
  // for one slot. The rectangle is x and y plus or minus half the size: stage 0's slot 0 at (600,
  // 50) with size 40 spans (580,30)-(620,70). The extra stage's single boss is 100 wide and is the
  // only one with contactHarmful set.
  const Row rows[] = {
      {0, 0, 1, 4, 1000, 600, 50, 0, 0, 40, 0},    {0, 1, 1, 5, 1000, 50, 150, 1, 1, 40, 0},
      {1, 0, 1, 2, 1200, 600, 240, 2, 0, 40, 0},   {1, 1, 1, 3, 1200, 50, 150, 3, 0, 40, 0},
      {2, 0, 1, 6, 1400, 600, 50, 2, 0, 40, 0},    {2, 1, 1, 7, 1400, 600, 150, 4, 0, 40, 0},
      {3, 0, 1, 8, 1600, 600, 50, 4, 0, 40, 0},    {3, 1, 1, 9, 1600, 600, 150, 5, 1, 40, 0},
      {4, 0, 1, 10, 1800, 600, 50, 5, 0, 40, 0},   {4, 1, 1, 11, 1800, 600, 150, 3, 1, 40, 0},
      {5, 0, 1, 12, 2000, 600, 50, 6, 0, 40, 0},   {5, 1, 1, 13, 2000, 600, 150, 7, 1, 40, 0},
      {6, 0, 1, 14, 2500, 500, 240, 8, 0, 100, 1},
  };
  for (const Row& r : rows) {
    BossGame game;
    game.w().process.stageIndex = r.stage;
    EnterStageBosses(game.w());
    const BossRecord& b = game.boss(r.slot);
    const std::string name = "stage " + std::to_string(r.stage) + " slot " +
                             std::to_string(r.slot);
    EXPECT_EQ(b.state, r.state) << name;
    EXPECT_EQ(b.phase, r.phase) << name;
    EXPECT_EQ(b.hp, r.hp) << name;
    EXPECT_EQ(b.x, r.x) << name;
    EXPECT_EQ(b.y, r.y) << name;
    EXPECT_EQ(b.character, r.character) << name;
    EXPECT_EQ(b.turn, r.turn) << name;
    EXPECT_EQ(b.width, r.size) << name;
    EXPECT_EQ(b.height, r.size) << name;
    EXPECT_EQ(b.rect.left, r.x - r.size / 2) << name;
    EXPECT_EQ(b.rect.top, r.y - r.size / 2) << name;
    EXPECT_EQ(b.rect.right, r.x + r.size / 2) << name;
    EXPECT_EQ(b.rect.bottom, r.y + r.size / 2) << name;
    EXPECT_EQ(b.contactHarmful, r.contact) << name;
    EXPECT_EQ(b.slotNumber, r.slot) << name;
    EXPECT_EQ(b.brightness, 255) << name;
    EXPECT_EQ(b.drawScale, 1) << name;
    EXPECT_EQ(b.counter, 0) << name;
  }
}

TEST(EnterStageBosses, TheExtraStageLeavesTheSecondSlotAbsentAndGivesNoAura) {
  BossGame game;
  game.w().process.stageIndex = 6;
  // The stale hp of 77 shows that entry clears the absent slot: its hp and phase both become 0.
  game.boss(1).hp = 77;
  EnterStageBosses(game.w());
  EXPECT_EQ(game.boss(1).state, kBossAbsent);
  EXPECT_EQ(game.boss(1).hp, 0);
  EXPECT_EQ(game.boss(1).phase, 0);
  EXPECT_TRUE(ActiveEffects(game.w(), 3).empty());
}

TEST(EnterStageBosses, EachRegularBossGetsAnAuraThatFollowsIt) {
  BossGame game;
  game.w().process.stageIndex = 3;
  EnterStageBosses(game.w());
  // On stage 3 the two auras are found in slot order. Each one takes its slot number as both owner
  // and frame and starts at its boss's position.
  const auto auras = ActiveEffects(game.w(), 3);
  ASSERT_EQ(auras.size(), 2u);
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(auras[slot]->owner, slot);
    EXPECT_EQ(auras[slot]->frame, slot);
    EXPECT_EQ(auras[slot]->x, game.boss(slot).x);
    EXPECT_EQ(auras[slot]->y, game.boss(slot).y);
  }
}

// Stage 7 is past the last boss table, so both slots are marked absent rather than left waiting
// for a boss.
TEST(EnterStageBosses, AStageWithoutBossesEndsTheFightInsteadOfWaiting) {
  BossGame game;
  game.w().process.stageIndex = 7;
  EnterStageBosses(game.w());
  EXPECT_EQ(game.boss(0).state, kBossAbsent);
  EXPECT_EQ(game.boss(1).state, kBossAbsent);
}

// Entry leaves the scratch fields, the animation frame, a running group's counter and its
// in-flight bullets exactly as they were.
TEST(EnterStageBosses, AVolleyOfThePreviousFightRunsOnWithTheNewBoss) {
  BossGame game;
  BossRecord& boss = game.boss(0);
  boss.scratchInt = 20;
  boss.scratchReal = 3.5;
  boss.animationFrame = 3;
  boss.groups[2].header = {kShotGroupRunning, 150, 300, 0, 21};
  boss.groups[2].slots[8].active = 1;
  game.w().process.stageIndex = 0;
  EnterStageBosses(game.w());
  EXPECT_EQ(boss.scratchInt, 20);
  EXPECT_EQ(boss.scratchReal, 3.5);
  EXPECT_EQ(boss.animationFrame, 3);
  EXPECT_EQ(boss.groups[2].header.counter, 150);
  EXPECT_EQ(boss.groups[2].slots[8].active, 1);
}

}  // namespace
