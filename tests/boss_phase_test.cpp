// The bosses' phase timetables: which volley starts on which counter, the glide
// arithmetic, the extra boss's speed from its hp, and the paired bosses that
// follow a choice the first boss made in the same frame.
#include <gtest/gtest.h>

#include <set>

#include "world/random.h"
#include "world/world.h"
#include "tests/boss_support.h"

namespace {

// Each case uses a fresh game with one boss in slot 0, sets its phase and counter directly, runs
// one phase step, and then reads group 0. A fresh boss has all groups idle, so any volley lands in
// group 0. In phase 4, for example, counters 0, 1360 and 2720 start kind 4 for 480 frames, 2020
// and 2470 start kind 4 for 300, and counters between them such as 60, 740 or 2620 start nothing.
TEST(BossPhases, VolleysStartOnTheirCounters) {
  struct Case {
    int phase, counter;
    int kind, duration;  // kind -1: nothing starts
  };
  const Case cases[] = {
      {0, 240, 0, 1000},   {1, 240, -1, 0},
      {2, 500, 2, 1200},   {2, 2200, 3, 1200},  {2, 600, -1, 0},
      {3, 500, 3, 1200},   {3, 2200, 2, 1200},
      {4, 0, 4, 480},      {4, 2720, 4, 480},   {4, 60, -1, 0},    {4, 680, 5, 300},
      {4, 830, 5, 300},    {4, 740, -1, 0},     {4, 1360, 4, 480}, {4, 2020, 4, 300},
      {4, 2470, 4, 300},   {4, 2620, -1, 0},
      {5, 680, 6, 600},    {5, 830, -1, 0},     {5, 1360, 4, 480}, {5, 2020, 21, 300},
      {5, 2170, 21, 300},  {5, 2230, -1, 0},
      {6, 480, 8, 900},    {7, 480, 9, 900},
      {8, 100, 10, 200},   {8, 1000, -1, 0},    {9, 150, 10, 200}, {9, 100, -1, 0},
      {10, 1700, 13, 900}, {11, 1700, 14, 900},
      {12, 200, 15, 220},  {12, 500, 15, 220},  {12, 1100, 15, 220}, {12, 1400, -1, 0},
      {12, 2620, 29, 70},  {12, 2720, 29, 70},
      {13, 300, 17, 1000}, {13, 1600, 18, 800}, {13, 2620, 19, 70},
      {14, 800, 32, 1500}, {14, 1600, 32, 1500}, {14, 600, -1, 0},
  };
  for (const Case& c : cases) {
    BossGame game;
    // Every case uses hp 2500, so the extra boss of phase 14 is at full health when its counter is
    // checked.
    BossRecord& boss = PlaceTestBoss(game.w(), 0, 320, 240, c.phase, 2500);
    boss.counter = c.counter;
    StepBossPhases(game.w());
    const ShotGroupHeader& h = boss.groups[0].header;
    if (c.kind < 0) {
      EXPECT_EQ(h.state, kShotGroupIdle) << "phase " << c.phase << " at " << c.counter;
      continue;
    }
    EXPECT_EQ(h.state, kShotGroupRunning) << "phase " << c.phase << " at " << c.counter;
    EXPECT_EQ(h.kind, c.kind) << "phase " << c.phase << " at " << c.counter;
    EXPECT_EQ(h.duration, c.duration) << "phase " << c.phase << " at " << c.counter;
    // Group 1 staying idle shows that a step starts at most one volley for these counters.
    EXPECT_EQ(boss.groups[1].header.state, kShotGroupIdle) << "phase " << c.phase << " at " << c.counter;
  }
}

// Slot 0 starts at x 600 and slot 1 at x 50, on opposite sides of the field, and they get turn 0
// and turn 1. At counter 0 each boss gets a purely vertical velocity of magnitude 2.
TEST(BossPhases, TheStageZeroBossesFaceTheirWayAndJoltEverySecond) {
  BossGame game;
  BossRecord& first = PlaceTestBoss(game.w(), 0, 600, 200, 4);
  BossRecord& second = PlaceTestBoss(game.w(), 1, 50, 200, 5);
  StepBossPhases(game.w());
  EXPECT_EQ(first.turn, 0);
  EXPECT_EQ(second.turn, 1);
  // Either kind is accepted for the second boss, but the duration has to be 600 in both cases.
  const std::set<int> kinds = {4, 6};
  EXPECT_EQ(kinds.count(second.groups[0].header.kind), 1u);
  EXPECT_EQ(second.groups[0].header.duration, 600);
  for (const BossRecord* b : {&first, &second}) {
    EXPECT_EQ(b->vx, 0);
    EXPECT_EQ(std::abs(b->vy), 2);
  }
}

// The glide covers 140 from y 100 to 240 in 80 frames. It starts at 2*140/80 = 3.5 and loses
// 2*140/6400 = 0.04375 on every step, including the first. The moves sum to 80*3.5 -
// 0.04375*(1+..+80) = 280 - 141.75 = 138.25, which is 140*79/80. That leaves the boss 1.75 short
// of 240, with vy reaching exactly 0 on the 80th step.
TEST(BossPhases, AGlideOfNFramesStopsTheBossShortBy1OverN) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 600, 100, 4);
  boss.counter = 600;  // [600, 680): glide to y = 240 in 80
  for (int frame = 0; frame < 80; ++frame) StepBossPhases(game.w());
  EXPECT_NEAR(boss.y, 100 + 140.0 * 79 / 80, 1e-9);
  EXPECT_NEAR(boss.vy, 0, 1e-12);
  EXPECT_DOUBLE_EQ(boss.x, 600);
  // scratchReal keeps the glide's full distance, 140, throughout the glide.
  EXPECT_DOUBLE_EQ(boss.scratchReal, 140);
}

// The glide is planned over 80 frames, but the window lasts only 60 steps. After 60 steps vy is
// 3.5 - 60*0.04375 = 0.875, which is a quarter of 3.5. The hold at counter 2020 then sets it to
// zero.
TEST(BossPhases, AGlideCutShortLeavesTheBossMovingAtAQuarterOfItsStartingSpeed) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 40, 100, 4);
  boss.counter = 1960;  // [1960, 2020): glide to y = 240 in 80, for 60 frames
  StepBossPhases(game.w());
  const double start = 2 * 140.0 / 80;
  EXPECT_NEAR(boss.vy, start - 2 * 140.0 / 6400, 1e-12);
  for (int frame = 1; frame < 60; ++frame) StepBossPhases(game.w());
  EXPECT_NEAR(boss.vy, start / 4, 1e-12);
  StepBossPhases(game.w());  // 2020: the hold
  EXPECT_EQ(boss.vy, 0);
}

// From x 123.7 the distance to 600 is 476.3, and scratchInt stores it truncated to 476. The y
// distance from 300 to 50, -250, goes to scratchReal. Each axis uses the same formula as a
// single-axis glide.
TEST(BossPhases, ATwoAxisGlideKeepsTheWholeAxisTruncatedInTheScratchInteger) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 123.7, 300, 6);
  boss.counter = 400;  // glide to (600 whole, 50) in 80
  StepBossPhases(game.w());
  EXPECT_EQ(boss.scratchInt, 476);
  EXPECT_DOUBLE_EQ(boss.scratchReal, -250);
  EXPECT_DOUBLE_EQ(boss.vx, 2 * 476.0 / 80 - 2 * 476.0 / 6400);
  EXPECT_DOUBLE_EQ(boss.vy, 2 * -250.0 / 80 - 2 * -250.0 / 6400);
}

// hp 2000 and above gives speed 3, hp 1000 to 1999 gives speed 4, and lower hp draws the speed.
// Each axis then adds its own draw in the range -1 to 1 to that speed.
TEST(BossPhases, TheExtraBossTakesItsSpeedFromItsHpAtTheCycleStart) {
  struct Case {
    int32_t hp;
    double speed;   // 0: drawn, 4.5 to 5.5
  };
  const Case cases[] = {{2500, 3}, {2000, 3}, {1999, 4}, {1000, 4}, {999, 0}, {0, 0}};
  for (const Case& c : cases) {
    BossGame game;
    // The twin is seeded the same as the game, so its GetRand calls return the draws the boss
    // consumed, in the same order.
    TestGame twin;  // the same generator, to predict the draws
    SeedRandom(game.w(), 99);
    SeedRandom(twin.w(), 99);
    BossRecord& boss = PlaceTestBoss(game.w(), 0, 320, 240, 14, c.hp);
    StepBossPhases(game.w());
    double s = c.speed;
    // The speed draw happens only below hp 1000, and it comes before the two axis draws. Swapping
    // that order would change every expected value.
    if (s == 0) s = 5 + (GetRand(twin.w(), 10000) / 10000.0 - 0.5);
    const double vx = s + (2 * GetRand(twin.w(), 10000) / 10000.0 - 1);
    const double vy = s + (2 * GetRand(twin.w(), 10000) / 10000.0 - 1);
    EXPECT_DOUBLE_EQ(boss.vx, vx) << c.hp;
    EXPECT_DOUBLE_EQ(boss.vy, vy) << c.hp;
    // Between cycle starts the velocity is left to the bounce.
    boss.hp = 1;
    // At counter 1 the boss is near x 320, far from the walls, so vx stays exactly as the cycle
    // start set it.
    StepBossPhases(game.w());
    EXPECT_DOUBLE_EQ(boss.vx, vx) << c.hp;
  }
}

// The partner reads the lead's choice in the same frame, whichever it was.
TEST(BossPhases, TheStageOnePartnerFiresThePartnerOfTheLeadsVolley) {
  // Over 16 seeds the lead's random choice must show both kind 0 and kind 20, so the partner's
  // rule is checked for each of them. Odd and even seeds use counters 1700 and 0 respectively.
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    BossGame game;
    SeedRandom(game.w(), seed);
    BossRecord& lead = PlaceTestBoss(game.w(), 0, 600, 240, 2);
    BossRecord& partner = PlaceTestBoss(game.w(), 1, 50, 150, 3);
    lead.counter = partner.counter = seed % 2 == 0 ? 0 : 1700;
    StepBossPhases(game.w());
    const int chosen = lead.groups[0].header.kind;
    seen.insert(chosen);
    // Slot 0 is stepped before slot 1 within one StepBossPhases call, which lets the partner read
    // the volley the lead chose that same frame. It fires kind 20 if the lead chose 20, and kind 1
    // otherwise.
    EXPECT_EQ(partner.groups[0].header.kind, chosen == 20 ? 20 : 1) << seed;
    EXPECT_EQ(partner.groups[0].header.duration, 300);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 20}));
}

// At t = 0 the lead draws a mode into scratchInt, and the partner copies that value. At t = 1,
// mode 0 starts a running group while any nonzero mode leaves the groups idle and glides instead.
TEST(BossPhases, TheStageTwoPartnerCopiesTheLeadsModeAndAnyNonzeroLeftoverMeansModeOne) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    BossGame game;
    SeedRandom(game.w(), seed);
    BossRecord& lead = PlaceTestBoss(game.w(), 0, 600, 50, 6);
    BossRecord& partner = PlaceTestBoss(game.w(), 1, 600, 150, 7);
    StepBossPhases(game.w());
    StepBossPhases(game.w());  // t = 1: mode 0 starts the spiral, mode 1 glides
    EXPECT_EQ(partner.scratchInt, lead.scratchInt) << seed;
    EXPECT_EQ(partner.groups[0].header.state, lead.groups[0].header.state) << seed;
    EXPECT_EQ(partner.groups[0].header.state,
              lead.scratchInt == 0 ? kShotGroupRunning : kShotGroupIdle)
        << seed;
  }
  // After the lead's defeat its field still holds its corner glide's distance.
  BossGame game;
  BossRecord& lead = PlaceTestBoss(game.w(), 0, 600, 50, 6);
  // A defeated lead is not stepped, so the -37 set below stays in place. The partner reads it as
  // mode one because it is nonzero.
  lead.state = kBossDefeated;
  lead.scratchInt = -37;
  BossRecord& partner = PlaceTestBoss(game.w(), 1, 600, 150, 7);
  StepBossPhases(game.w());
  StepBossPhases(game.w());
  EXPECT_EQ(partner.groups[0].header.state, kShotGroupIdle);
  // The partner at y 150 glides toward 410, so vy is positive.
  EXPECT_GT(partner.vy, 0);  // gliding down to y = 410
}

TEST(BossPhases, TheStageThreePartnerFollowsTheSharedModeDrawnThatFrame) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BossGame game;
    SeedRandom(game.w(), seed);
    // Seeding the shared mode with 7, which is neither 0 nor 1, shows that the step at counter
    // 1000 overwrote it with a fresh draw.
    game.w().run.sharedBossMode = 7;
    BossRecord& lead = PlaceTestBoss(game.w(), 0, 600, 240, 8);
    BossRecord& partner = PlaceTestBoss(game.w(), 1, 300, 240, 9);
    lead.counter = partner.counter = 1000;
    StepBossPhases(game.w());
    const int mode = game.w().run.sharedBossMode;
    ASSERT_TRUE(mode == 0 || mode == 1) << seed;
    seen.insert(mode);
    // In mode 0 the partner at (300, 240) heads right toward (600, 400), and scratchInt holds the
    // y distance of 160. In mode 1 it heads left toward (20, 240), and scratchInt holds 0 because
    // the height does not change.
    StepBossPhases(game.w());  // 1001: mode 0 to (600, 400), mode 1 to (20, 240)
    if (mode == 0) {
      EXPECT_GT(partner.vx, 0) << seed;
      EXPECT_EQ(partner.scratchInt, 400 - 240) << seed;
    } else {
      EXPECT_LT(partner.vx, 0) << seed;
      EXPECT_EQ(partner.scratchInt, 0) << seed;
    }
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST(BossPhases, TheStageFivePartnerTakesTheSideOppositeTheLead) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    // The nearer character is at y 300, so both bosses glide to that height. The lead covers 250
    // from y 50 and the partner covers 150 from y 150.
    BossGame game(200, 300, 200, 330);
    SeedRandom(game.w(), seed);
    BossRecord& lead = PlaceTestBoss(game.w(), 0, 600, 50, 12);
    BossRecord& partner = PlaceTestBoss(game.w(), 1, 600, 150, 13);
    StepBossPhases(game.w());
    EXPECT_NE(lead.turn, partner.turn) << seed;
    // Both glide to the nearer character's height (the first, at y = 300).
    EXPECT_EQ(lead.scratchInt, 300 - 50) << seed;
    EXPECT_EQ(partner.scratchInt, 300 - 150) << seed;
    // The x targets depend on facing: the lead goes to 620 or 30, and the partner to 580 or 60. A
    // lead on turn 1 therefore stores 30 - 600 = -570 in scratchReal.
    const double leadX = lead.turn == 0 ? 620 : 30;
    const double partnerX = partner.turn == 1 ? 60 : 580;
    EXPECT_DOUBLE_EQ(lead.scratchReal, leadX - 600) << seed;
    EXPECT_DOUBLE_EQ(partner.scratchReal, partnerX - 600) << seed;
  }
}

// One boss walks through the four legs of the circuit, with its counter reset before each step.
// Counter 100 faces up (-pi/2), 300 faces right (0), 500 faces down (pi/2) and 700 faces left
// (pi).
TEST(BossPhases, TheCircuitSetsTheFacingThatTheStreamsFollow) {
  BossGame game;
  BossRecord& boss = PlaceTestBoss(game.w(), 0, 600, 240, 8);
  boss.scratchInt = 0;
  const struct {
    int counter;
    double angle;
  } legs[] = {{100, -kHalfPi}, {300, 0}, {500, kHalfPi}, {700, kPi}};
  for (const auto& leg : legs) {
    boss.counter = leg.counter;
    StepBossPhases(game.w());
    EXPECT_DOUBLE_EQ(boss.moveAngle, leg.angle) << leg.counter;
  }
}

// A sign slip in a glide or a sweep sends a boss off into the distance; the
// bounce alone cannot bring it back from far outside.
TEST(BossPhases, EveryStagesBossesStayOnTheFieldAndFireThroughAWholeCycle) {
  // For each stage 0 to 6, the bosses are entered and then run for 3400 frames. Each frame calls
  // phases, hit rectangles, shot groups and bullet rectangles in that order. Every fighting boss
  // must stay within 0..640 by 0..480 on every frame.
  for (const int stage : {0, 1, 2, 3, 4, 5, 6}) {
    BossGame game;
    game.w().process.stageIndex = stage;
    EnterStageBosses(game.w());
    int starts = 0;
    for (int frame = 0; frame < 3400; ++frame) {
      StepBossPhases(game.w());
      MoveBossHitRects(game.w());
      StepBossShotGroups(game.w());
      MoveBossBulletRects(game.w());
      for (const BossRecord& b : game.w().run.bosses) {
        if (b.state != kBossFighting) continue;
        ASSERT_GE(b.x, 0) << "stage " << stage << " frame " << frame;
        ASSERT_LE(b.x, 640) << "stage " << stage << " frame " << frame;
        ASSERT_GE(b.y, 0) << "stage " << stage << " frame " << frame;
        ASSERT_LE(b.y, 480) << "stage " << stage << " frame " << frame;
        for (const BossShotGroup& g : b.groups) {
          // A group starts at counter 0 and its first step makes it 1. So a running group at
          // counter 1 is counted exactly once for each start.
          starts += g.header.state == kShotGroupRunning && g.header.counter == 1 ? 1 : 0;
        }
      }
    }
    // Each stage must start at least four volleys across its bosses during the 3400 frames.
    EXPECT_GE(starts, 4) << "stage " << stage;
  }
}

}  // namespace
