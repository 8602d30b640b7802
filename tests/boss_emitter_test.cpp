// The boss emitters: each kind's first volley (where, which way, how fast, how
// it looks, how it leaves) and the per-frame rules that steer, grow, burst or
// re-aim what it has fired.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "world/world.h"
#include "tests/boss_support.h"

namespace {

// Every EmitterGame places its boss here. Most expectations are offsets from these two values.
constexpr double kBossX = 400;
constexpr double kBossY = 200;

// The characters at (100, 150) and (100, 330): the first is the nearer one to
// the boss, so aimed shots go for it.
struct EmitterGame : BossGame {
  // Keeps the record returned by PlaceTestBoss, so each test reaches boss 0 through b().
  EmitterGame() : boss_(PlaceTestBoss(w(), 0, kBossX, kBossY, 14, 2500)) {}
  BossRecord& b() { return boss_; }
  BossRecord& boss_;
};

// This is the angle from (x, y) towards the first character at (100, 150). From the boss it is
// atan2(-50, -300).
double AimAtFirst(double x, double y) { return std::atan2(150 - y, 100 - x); }

// Each case runs one emitter kind through RunEmitterFrames, which returns the index of the group
// it used. Every active bullet in that group must then have the listed look, hit box, mode,
// removal window, speed, turn and zero age.
TEST(BossEmitters, FirstVolleysHaveTheirLook) {
  struct Case {
    int kind;
    int frames;        // counter values run
    size_t count;
    int set, colour;   // colour -1: random, within 0 .. maxColour
    int maxColour;
    int blend, amount;
    double scale, w, h;
    int mode, window;
    double speed;      // after the update of the frame it was fired in
    int turn;
    int sound;         // -1: none
  };
  const Case cases[] = {
      {4, 1, 1, 1, 7, 7, kBlendAlpha, 255, 1.3, 15, 15, 0, 100, 5, 0, 10},
      {5, 1, 8, 1, 7, 7, kBlendAlpha, 255, 1.3, 15, 15, 1, 100, 2.1, 0, 25},
      {6, 1, 1, 1, 7, 7, kBlendAdd, 255, 1.3, 15, 15, 2, 100, 2, 0, 34},
      {7, 1, 1, 3, -1, 9, kBlendNone, 0, 1.3, 15, 15, 0, 100, 5, 0, 28},
      {11, 1, 1, 2, -1, 9, kBlendNone, 0, 1, 10, 10, 0, 100, 5, 0, -1},
      {16, 1, 1, 3, -1, 9, kBlendNone, 0, 1, 10, 10, 0, 100, 5, 0, 42},
      {20, 1, 5, 1, 0, 0, kBlendAdd, 255, 1, 16, 16, 10, 100, 3, 0, 13},
      {21, 1, 8, 2, 2, 2, kBlendAdd, 255, 1, 16, 16, 10, 100, 3, 0, 26},
      {30, 1, 20, 1, -1, 8, kBlendAdd, 255, 1, 10, 10, 2, 0, 1 + 2.0 / 15, 1, 45},
      {31, 1, 20, 2, -1, 8, kBlendAdd, 255, 1, 10, 10, 2, 0, 1.2, 1, 45},
      {33, 1, 1, 3, -1, 8, kBlendAdd, 255, 1, 40, 40, 0, 0, 0, 1, 10},
      {16, 30, 1, 3, -1, 9, kBlendNone, 0, 1, 10, 10, 0, 100, 5, 0, -1},  // nothing until c = 30
  };
  // A fresh game is built for each case, so no bullets, effects or sounds carry over from the case
  // before.
  for (const Case& c : cases) {
    EmitterGame game;
    const int g = RunEmitterFrames(game.w(), game.b(), c.kind, c.frames);
    const auto bullets = ActiveBullets(game.b().groups[g]);
    const std::string name = "kind " + std::to_string(c.kind);
    ASSERT_EQ(bullets.size(), c.count) << name;
    for (const BulletRecord* b : bullets) {
      EXPECT_EQ(b->imageSet, c.set) << name;
      if (c.colour >= 0) {
        EXPECT_EQ(b->colour, c.colour) << name;
      } else {
        EXPECT_GE(b->colour, 0) << name;
        EXPECT_LE(b->colour, c.maxColour) << name;
      }
      EXPECT_EQ(b->blend, c.blend) << name;
      EXPECT_EQ(b->blendAmount, c.amount) << name;
      EXPECT_DOUBLE_EQ(b->scale, c.scale) << name;
      EXPECT_EQ(b->hitWidth, c.w) << name;
      EXPECT_EQ(b->hitHeight, c.h) << name;
      // The bullet's rect is as wide as its hit width and centred on its position.
      EXPECT_DOUBLE_EQ(b->rect.right - b->rect.left, c.w) << name;
      EXPECT_DOUBLE_EQ((b->rect.left + b->rect.right) / 2, b->x) << name;
      EXPECT_DOUBLE_EQ((b->rect.top + b->rect.bottom) / 2, b->y) << name;
      EXPECT_EQ(b->mode, c.mode) << name;
      EXPECT_EQ(b->removalWindow, c.window) << name;
      EXPECT_NEAR(b->speed, c.speed, 1e-12) << name;
      EXPECT_EQ(b->turn, c.turn) << name;
      EXPECT_EQ(b->age, 0) << name;
    }
    if (c.sound >= 0) {
      EXPECT_TRUE(game.SoundRequested(c.sound)) << name;
    }
    // Spark effects of type 2 are checked only for single-frame cases and only for kinds other
    // than 11, 20 and 21. For those, there is one spark per bullet.
    const bool sparks = c.kind != 11 && c.kind != 20 && c.kind != 21 && c.frames == 1;
    if (sparks) {
      EXPECT_EQ(ActiveEffects(game.w(), 2).size(), c.count) << name;
    }
  }
}

// ---- Stage 0: kinds 4, 5, 6 and 21 ----

TEST(BossEmitters, AimedShotsGoForTheNearerCharacterOncePerSecondBelow420) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 4, 1);
  const BulletRecord& shot = game.b().groups[g].slots[0];
  EXPECT_DOUBLE_EQ(shot.x, kBossX);
  EXPECT_DOUBLE_EQ(shot.y, kBossY);
  // The shot starts at the boss and points at the nearer character. The draw angle follows the
  // flight angle.
  EXPECT_DOUBLE_EQ(shot.angle, AimAtFirst(kBossX, kBossY));
  EXPECT_DOUBLE_EQ(shot.drawAngle, shot.angle);
  // With only the second character playing, it is the target however far.
  game.first().state = kPlayerHit;
  // Counter 0 already ran inside RunEmitterFrames. This loop covers counters 1 to 479 and advances
  // the counter by hand after each run, as a frame would.
  for (int c = 1; c < 480; ++c) {
    RunBossEmitter(game.w(), game.b(), g);
    game.b().groups[g].header.counter += 1;
  }
  const auto shots = ActiveBullets(game.b().groups[g]);
  // Shots are fired every 60 counts, at counters 0 to 360, so none comes at 420 or later.
  ASSERT_EQ(shots.size(), 7u);  // 0, 60, ..., 360
  // Once the first character is hit, the next shot aims at the second one at (100, 330).
  EXPECT_DOUBLE_EQ(shots[1]->angle, std::atan2(330 - kBossY, 100 - kBossX));
}

TEST(BossEmitters, SpiralRingsCloseInTurningAndPassTheCentreAtCounter30) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 5, 1);
  const auto first = ActiveBullets(game.b().groups[g]);
  ASSERT_EQ(first.size(), 8u);
  // The first ring has 8 shots, 100 from the boss at angles m * pi / 4, each flying outward along
  // its own angle.
  for (int m = 0; m < 8; ++m) {
    const double theta = m * kPi / 4;
    EXPECT_NEAR(first[m]->x, kBossX + 100 * std::cos(theta), 1e-9) << m;
    EXPECT_NEAR(first[m]->y, kBossY + 100 * std::sin(theta), 1e-9) << m;
    EXPECT_DOUBLE_EQ(first[m]->angle, theta) << m;
  }
  EmitterGame later;
  BossShotGroup& group = later.b().groups[0];
  // This starts kind 5 in group 0, and the counter is then set to 30 to check the ring fired at
  // that count.
  StartBossShotGroup(later.b(), 5, 300);
  group.header.counter = 30;
  RunBossEmitter(later.w(), later.b(), 0);
  const auto ring = ActiveBullets(group);
  ASSERT_EQ(ring.size(), 8u);
  for (const BulletRecord* b : ring) {
    EXPECT_NEAR(b->x, kBossX, 1e-9);
    EXPECT_NEAR(b->y, kBossY, 1e-9);
  }
  // The ring's start angle turns pi / 20 per count, so at count 30 it is 30 * pi / 20.
  EXPECT_NEAR(ring[0]->angle, 30 * kPi / 20, 1e-12);
  // The rings speed up to 5 over their first 30 updates (one done above).
  for (int step = 1; step < 30; ++step) StepBossShotGroups(later.w());
  EXPECT_NEAR(ring[0]->speed, 5, 1e-9);
}

TEST(BossEmitters, GlowingShotsStart30OutAndLeaveAGlowEveryFrame) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 6, 1);
  const BulletRecord& shot = game.b().groups[g].slots[0];
  // The shot starts 30 from the boss and within pi / 3 of the aim at the first character.
  EXPECT_NEAR(std::hypot(shot.x - kBossX, shot.y - kBossY), 30, 1e-9);
  const double aim = AimAtFirst(kBossX, kBossY);
  EXPECT_LE(std::abs(shot.angle - aim), kPi / 3 + 1e-9);
  for (int c = 1; c < 600; ++c) {
    RunBossEmitter(game.w(), game.b(), g);
    game.b().groups[g].header.counter += 1;
  }
  // Counts 0 to 599 give shots at 0, 60, …, 480, nine in all. Nothing is fired at 540.
  EXPECT_EQ(ActiveBullets(game.b().groups[g]).size(), 9u);  // 0, 60, ..., 480
}

// After 60 frames there are 8 * 20 = 160 bullets. Rounding each angle to a multiple of pi / 4
// gives 8 distinct directions.
TEST(BossEmitters, TheStarFiresEightStreamsOfTwenty) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 21, 60);
  const auto bullets = ActiveBullets(game.b().groups[g]);
  ASSERT_EQ(bullets.size(), 160u);
  std::set<int> directions;
  for (const BulletRecord* b : bullets) {
    // std::lround maps each angle to its nearest eighth turn, so small differences within a stream
    // collapse into one direction.
    directions.insert(static_cast<int>(std::lround(b->angle / (kPi / 4))));
    EXPECT_DOUBLE_EQ(b->x, kBossX);
  }
  EXPECT_EQ(directions.size(), 8u);
}

// ---- The extra stage: kinds 31, 32 and 33 ----

TEST(BossEmitters, TwoRingsTenFramesApartAccelerateToThirteen) {
  EmitterGame game;
  // Kind 31 fires two rings of 20, ten frames apart, so eleven steps are enough to see both.
  StartBossShotGroup(game.b(), 31, 200);
  for (int step = 0; step < 11; ++step) StepBossShotGroups(game.w());
  const auto bullets = ActiveBullets(game.b().groups[0]);
  ASSERT_EQ(bullets.size(), 40u);
  // The first ring's 20 bullets are spaced pi / 10 apart, starting at 0.
  for (int n = 0; n < 20; ++n) EXPECT_DOUBLE_EQ(bullets[n]->angle, n * kPi / 10);
  for (int step = 11; step < 80; ++step) StepBossShotGroups(game.w());
  // Both rings have reached speed 13 by step 80.
  EXPECT_NEAR(bullets[0]->speed, 13, 1e-9);
  EXPECT_NEAR(bullets[20]->speed, 13, 1e-9);
  // Window 0: they fly on off the screen until the group ends.
  EXPECT_GT(bullets[0]->x, 700);
  EXPECT_EQ(bullets[0]->active, 1);
}

TEST(BossEmitters, TheHomingOrbAndItsShadowSteerATenthOfTheWayForSixHundredFrames) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 32, 1);
  // Mode 4 holds the shadow and mode 3 the orb.
  const auto shadow = ActiveBullets(game.b().groups[g], 4);
  const auto orb = ActiveBullets(game.b().groups[g], 3);
  ASSERT_EQ(shadow.size(), 1u);
  ASSERT_EQ(orb.size(), 1u);
  const double aim = AimAtFirst(kBossX, kBossY);
  // Fired along the aim, then turned once (by nothing) in the same frame.
  EXPECT_DOUBLE_EQ(orb[0]->angle, aim);
  EXPECT_EQ(shadow[0]->imageSet, 6);
  EXPECT_EQ(shadow[0]->blend, kBlendAlpha);
  EXPECT_EQ(shadow[0]->blendAmount, 55);
  // The shadow has zero hit width, so it is drawn but hits nothing.
  EXPECT_EQ(shadow[0]->hitWidth, 0);
  EXPECT_EQ(orb[0]->imageSet, 5);
  EXPECT_GE(orb[0]->blendAmount, 200);
  EXPECT_LE(orb[0]->blendAmount, 255);
  // The orb's draw angle has spun pi / 30 past the aim after one update.
  EXPECT_NEAR(orb[0]->drawAngle, aim + kPi / 30, 1e-12);
  EXPECT_TRUE(game.SoundRequested(44));
}

TEST(BossEmitters, TheHomingOrbTurnsTheLongWayWhenTheAimCrossesThePiLine) {
  EmitterGame game;
  StartBossShotGroup(game.b(), 32, 1500);
  BossShotGroup& group = game.b().groups[0];
  group.header.counter = 1;  // past the firing frame
  // An orb flying at 3 (just short of pi) towards a character behind it at -3.
  BulletRecord& orb = group.slots[0];
  PlaceBullet(orb, 400, 200);
  orb.mode = 3;
  orb.angle = 3.0;
  game.first().x = 400 + 100 * std::cos(-3.0);
  game.first().y = 200 + 100 * std::sin(-3.0);
  // Moving the second character far away keeps the first one as the nearer target.
  game.second().x = 2000;
  RunBossEmitter(game.w(), game.b(), 0);
  // The orb closes a tenth of the raw difference between angles, without wrapping. So 3 moves to 3
  // + (-6) / 10 = 2.4, turning through zero rather than across pi.
  EXPECT_NEAR(orb.angle, 3.0 + (-3.0 - 3.0) / 10, 1e-9);  // not 3 + (2 pi - 6) / 10
  // At age 600 the orb stops steering.
  orb.age = 600;
  const double frozen = orb.angle;
  RunBossEmitter(game.w(), game.b(), 0);
  EXPECT_DOUBLE_EQ(orb.angle, frozen);
}

TEST(BossEmitters, TheFountainThrowsShotsUpThatFallBackAndNeverLeaveByTheBounds) {
  EmitterGame game;
  StartBossShotGroup(game.b(), 33, 600);
  StepBossShotGroups(game.w());
  BulletRecord& drop = game.b().groups[0].slots[0];
  ASSERT_EQ(drop.active, 1);
  // The first drop leaves upward with vy drawn between -10 and -6, and one step of 0.1 gravity has
  // already been added.
  EXPECT_GE(drop.vy, -10 + 0.1 - 1e-9);
  EXPECT_LE(drop.vy, -6 + 0.1 + 1e-9);
  EXPECT_LE(std::abs(drop.vx), 10);
  for (int step = 1; step < 299; ++step) StepBossShotGroups(game.w());
  // One drop every 4th count below 300 gives 75 drops over 299 steps.
  EXPECT_EQ(ActiveBullets(game.b().groups[0]).size(), 75u);  // every 4th frame below 300
  // Window 0 means the drop is not removed when it passes below the screen.
  EXPECT_GT(drop.y, 540);  // fallen out of sight, still in flight
  EXPECT_EQ(drop.active, 1);
}

// ---- The line, satellite and beam emitters ----

TEST(BossEmitters, LineVolleysFireTwentyBulletsThatBrakeToTwo) {
  // Both line kinds end with 20 bullets braked to a horizontal speed of 2. Each is drawn along its
  // direction of travel, and colour 7 marks kind 0 while colour 3 marks kind 1.
  for (const int kind : {0, 1}) {
    EmitterGame game;
    StartBossShotGroup(game.b(), kind, 300);
    // The last line, fired at counter 4, has braked for its 20 frames by 24.
    for (int step = 0; step < 25; ++step) StepBossShotGroups(game.w());
    const auto bullets = ActiveBullets(game.b().groups[0]);
    ASSERT_EQ(bullets.size(), 20u) << kind;
    // The group has set its done flag once the last line is fired.
    EXPECT_EQ(game.b().groups[0].header.doneFlag, 1) << kind;
    for (const BulletRecord* b : bullets) {
      EXPECT_NEAR(std::abs(b->vx), 2, 1e-9) << kind;
      EXPECT_DOUBLE_EQ(b->drawAngle, b->vx > 0 ? kHalfPi : -kHalfPi) << kind;
      EXPECT_EQ(b->colour, kind == 0 ? 7 : 3) << kind;
    }
  }
  // The lower rows of kind 0 hang from y = 240, those of kind 1 from the boss.
  for (const int kind : {0, 1}) {
    EmitterGame game;
    // Moving the boss up to y = 100 separates the fixed row at 240 (kind 0) from the boss row.
    game.b().y = 100;
    const int g = RunEmitterFrames(game.w(), game.b(), kind, 1);
    const auto rows = ActiveBullets(game.b().groups[g]);
    ASSERT_EQ(rows.size(), 4u);
    const double lower = kind == 0 ? 240 : 100;
    EXPECT_NEAR(rows[0]->y, lower, 5) << kind;
    EXPECT_NEAR(rows[2]->y, 100, 5) << kind;
    // Kind 0's rows fill the band from 300 to 400, and kind 1's rows fill the band from 400 to
    // 500. Every row leaves at a horizontal speed of 7.7.
    const double bandLeft = kind == 0 ? kBossX - 100 : kBossX;
    for (const BulletRecord* b : rows) {
      EXPECT_GE(b->x, bandLeft) << kind;
      EXPECT_LE(b->x, bandLeft + 100) << kind;
      EXPECT_NEAR(std::abs(b->vx), 7.7, 1e-9) << kind;
    }
  }
}

TEST(BossEmitters, SatellitesSitAboveAndBelowAndTheInnerOnesStreamToTheLeft) {
  EmitterGame game;
  // Two frames of kind 2 are needed for the stream and its mode 3 partner to appear.
  const int g = RunEmitterFrames(game.w(), game.b(), 2, 2);
  const auto above = ActiveBullets(game.b().groups[g], 0);
  const auto below = ActiveBullets(game.b().groups[g], 1);
  ASSERT_EQ(above.size(), 3u);
  ASSERT_EQ(below.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(above[j]->y, kBossY - 40, 1e-9);
    EXPECT_NEAR(below[j]->y, kBossY + 40, 1e-9);
    // Satellite j is scaled by 1 + 0.12 * j * j, so the third one (j = 2) is at 1.48. Its
    // emitterInt holds j.
    EXPECT_DOUBLE_EQ(above[j]->scale, 1 + 0.12 * j * j);
    EXPECT_EQ(above[j]->emitterInt, j);
  }
  const auto streams = ActiveBullets(game.b().groups[g], 2);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(ActiveBullets(game.b().groups[g], 3).size(), 1u);
  // The stream leaves straight to the left at speed 12, starting 10 left of the boss.
  EXPECT_NEAR(streams[0]->vx, -12, 1e-9);
  EXPECT_NEAR(streams[0]->vy, 0, 1e-6);
  EXPECT_NEAR(streams[0]->x, kBossX - 10, 1e-6);
  EXPECT_DOUBLE_EQ(streams[0]->scale, 0.8);
}

TEST(BossEmitters, LongBeamsHitNothingBeforeAge30AndThenCoverTheirStrips) {
  EmitterGame game;
  StartBossShotGroup(game.b(), 8, 900);
  // After 31 steps, the two vertical carriers (mode 10) stand 50 either side of the boss and 20
  // below it. At this age their strips are still zero width.
  for (int step = 0; step < 31; ++step) StepBossShotGroups(game.w());
  const auto vertical = ActiveBullets(game.b().groups[0], 10);
  ASSERT_EQ(vertical.size(), 2u);
  EXPECT_DOUBLE_EQ(vertical[0]->x, kBossX - 50);
  EXPECT_DOUBLE_EQ(vertical[1]->x, kBossX + 50);
  EXPECT_DOUBLE_EQ(vertical[0]->y, kBossY + 20);
  EXPECT_EQ(vertical[0]->rect.right - vertical[0]->rect.left, 0);
  for (int step = 31; step < 91; ++step) StepBossShotGroups(game.w());
  // MoveBossBulletRects brings each rect up to date with the carrier's age before the sizes are
  // read.
  MoveBossBulletRects(game.w());
  // Age 60: full size, hanging down from the carrier.
  EXPECT_DOUBLE_EQ(vertical[0]->rect.right - vertical[0]->rect.left, 30);
  EXPECT_DOUBLE_EQ(vertical[0]->rect.top, kBossY + 20);
  EXPECT_DOUBLE_EQ(vertical[0]->rect.bottom, kBossY + 20 + 2000);
  // Modes 11 and 12 are the horizontal carriers. The right one points at angle pi.
  const auto left = ActiveBullets(game.b().groups[0], 11);
  const auto right = ActiveBullets(game.b().groups[0], 12);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_DOUBLE_EQ(left[0]->x, kBossX - 50);
  EXPECT_DOUBLE_EQ(right[0]->x, kBossX + 50);
  EXPECT_DOUBLE_EQ(right[0]->angle, kPi);
  // Each carrier with the laser that shows it, owned by the boss.
  const auto down = ActiveSequences(game.w(), 4);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_DOUBLE_EQ(down[1]->x, kBossX + 50);
  EXPECT_DOUBLE_EQ(down[1]->y, kBossY + 20);
  EXPECT_EQ(down[1]->owner, 0);
  ASSERT_EQ(ActiveSequences(game.w(), 2).size(), 1u);
  ASSERT_EQ(ActiveSequences(game.w(), 3).size(), 1u);
  EXPECT_DOUBLE_EQ(ActiveSequences(game.w(), 2)[0]->x, kBossX - 50);
  EXPECT_DOUBLE_EQ(ActiveSequences(game.w(), 3)[0]->x, kBossX + 50);
  for (int step = 91; step < 151; ++step) StepBossShotGroups(game.w());
  MoveBossBulletRects(game.w());
  // Each horizontal strip runs the way its laser is drawn.
  EXPECT_DOUBLE_EQ(left[0]->rect.right, left[0]->x);
  EXPECT_DOUBLE_EQ(left[0]->rect.left, left[0]->x - 2000);
  EXPECT_DOUBLE_EQ(right[0]->rect.left, right[0]->x);
  EXPECT_DOUBLE_EQ(right[0]->rect.right, right[0]->x + 2000);
  EXPECT_DOUBLE_EQ(right[0]->rect.bottom - right[0]->rect.top, 30);
}

TEST(BossEmitters, TheGiantBeamLiesOnTheSideTheBossFacesAndFadesAt80) {
  // For both facings, the beam segment (mode 1) is centred 350 to the side the boss faces. It is
  // 800 wide and 150 tall, and it starts at blend amount 13 beside three mode 5 plates.
  for (const uint8_t turn : {uint8_t{0}, uint8_t{1}}) {
    EmitterGame game;
    game.b().turn = turn;
    StartBossShotGroup(game.b(), 15, 220);
    RunBossEmitter(game.w(), game.b(), 0);
    const auto segments = ActiveBullets(game.b().groups[0], 1);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(ActiveBullets(game.b().groups[0], 5).size(), 3u);
    const BulletRecord& s = *segments[0];
    const double centre = kBossX + (turn == 1 ? 350 : -350);
    EXPECT_DOUBLE_EQ(s.rect.left, centre - 400);
    EXPECT_DOUBLE_EQ(s.rect.right, centre + 400);
    EXPECT_DOUBLE_EQ(s.rect.bottom - s.rect.top, 150);
    EXPECT_EQ(s.blendAmount, 13);
    EXPECT_EQ(s.turn, turn);
  }
  EmitterGame game;
  StartBossShotGroup(game.b(), 15, 220);
  BulletRecord& first = game.b().groups[0].slots[3];  // after the three plates
  // The first segment is fully opaque by step 21 and removed by step 81.
  for (int step = 0; step < 21; ++step) StepBossShotGroups(game.w());
  EXPECT_EQ(first.blendAmount, 255);
  for (int step = 21; step < 81; ++step) StepBossShotGroups(game.w());
  EXPECT_EQ(first.active, 0);
}

TEST(BossEmitters, BurstingShotsInEvenSlotsTurnIntoOneSlowChild) {
  EmitterGame game;
  // Kind 13 fires into the even slots at counts 0 and 3. Those mode 5 shots turn into mode 6
  // children when they reach age 60.
  StartBossShotGroup(game.b(), 13, 900);
  for (int step = 0; step < 4; ++step) StepBossShotGroups(game.w());  // c = 0 and 3
  BossShotGroup& group = game.b().groups[0];
  ASSERT_EQ(ActiveBullets(group, 5).size(), 2u);
  for (int step = 4; step < 61; ++step) StepBossShotGroups(game.w());
  // Slot 0 reached age 60 in the last step: one child instead of it.
  EXPECT_EQ(group.slots[0].active, 0);
  const auto children = ActiveBullets(group, 6);
  ASSERT_EQ(children.size(), 1u);
  // The child moves at speed 1, at half scale, with a hit width of 6.
  EXPECT_DOUBLE_EQ(children[0]->speed, 1);
  EXPECT_DOUBLE_EQ(children[0]->scale, 0.5);
  EXPECT_EQ(children[0]->hitWidth, 6);
  // Slot 1 reaches 60 three frames later and falls on at 6.
  for (int step = 61; step < 64; ++step) StepBossShotGroups(game.w());
  // Slot 1 stays mode 5 and speeds up to 6 without producing a second child.
  EXPECT_EQ(group.slots[1].mode, 5);
  EXPECT_EQ(group.slots[1].active, 1);
  EXPECT_NEAR(group.slots[1].speed, 6, 1e-9);
  EXPECT_EQ(ActiveBullets(group, 6).size(), 1u);
}

// ---- Kinds 17 to 29 ----

TEST(BossEmitters, BendingShotsBendDownOnlyWhileTheBossIsInTheUpperHalf) {
  EmitterGame game;
  // From the lower half, the two shots leave within pi / 4 of straight up and keep their angle.
  game.b().y = 300;  // lower half: fired upwards, flying straight
  const int g = RunEmitterFrames(game.w(), game.b(), 17, 1);
  const auto shots = ActiveBullets(game.b().groups[g]);
  ASSERT_EQ(shots.size(), 2u);
  const double fired = shots[0]->angle;
  EXPECT_LE(std::abs(fired + kHalfPi), kPi / 4 + 1e-9);
  RunEmitterFrames(game.w(), game.b(), 59, 0);
  RunBossEmitter(game.w(), game.b(), g);
  EXPECT_DOUBLE_EQ(shots[0]->angle, fired);
  game.b().y = 200;
  RunBossEmitter(game.w(), game.b(), g);
  // With the boss back in the upper half, each update turns the shot a thirtieth of the way
  // towards pi / 2. Its draw angle is left where it was fired.
  EXPECT_DOUBLE_EQ(shots[0]->angle, fired + (kHalfPi - fired) / 30);
  EXPECT_DOUBLE_EQ(shots[0]->drawAngle, fired);
}

TEST(BossEmitters, DiscsBounceSixTimesThenFlyStraightOut) {
  EmitterGame game;
  StartBossShotGroup(game.b(), 18, 800);
  BossShotGroup& group = game.b().groups[0];
  group.header.counter = 1;
  BulletRecord& disc = group.slots[0];
  // The disc starts just past two walls at once, so both velocity parts flip in one update and its
  // bounce count in emitterInt rises to 2.
  PlaceBullet(disc, 600.01, 400, 60, 60, 3, 3);
  disc.mode = 10;
  RunBossEmitter(game.w(), game.b(), 0);
  EXPECT_EQ(disc.emitterInt, 2);  // both walls at once
  EXPECT_EQ(disc.vx, -3);
  EXPECT_EQ(disc.vy, -3);
  disc.x = 600;
  disc.y = 399.99;
  // Nudged back inside the walls, the disc does not bounce again.
  RunBossEmitter(game.w(), game.b(), 0);
  EXPECT_EQ(disc.emitterInt, 2);
  // With five bounces counted, hitting the left wall makes the sixth bounce and flips vx to 3.
  disc.emitterInt = 5;
  disc.x = 49;
  RunBossEmitter(game.w(), game.b(), 0);
  EXPECT_EQ(disc.emitterInt, 6);
  EXPECT_EQ(disc.vx, 3);
  const double spin = disc.drawAngle;
  RunBossEmitter(game.w(), game.b(), 0);  // done bouncing: no turn, no spin
  EXPECT_EQ(disc.vx, 3);
  EXPECT_DOUBLE_EQ(disc.drawAngle, spin);
}

TEST(BossEmitters, ASideBeamHurtsOnlyForAges30To59) {
  // Both side-beam kinds place their carriers 270 to one side: left for kind 19, right for kind
  // 29. The strip is 540 wide only while the age the emitter saw is from 30 to 59, and the group
  // is done by step 70.
  for (const int kind : {19, 29}) {
    EmitterGame game;
    StartBossShotGroup(game.b(), kind, 70);
    const double centre = kBossX + (kind == 19 ? -270 : 270);
    for (int step = 0; step < 70; ++step) {
      StepBossShotGroups(game.w());
      MoveBossBulletRects(game.w());
      const auto carriers = ActiveBullets(game.b().groups[0], 10);
      ASSERT_EQ(carriers.size(), 2u) << kind;
      const double width = carriers[0]->rect.right - carriers[0]->rect.left;
      // The step ages the carrier after its emitter has run, so one is subtracted to get the age
      // that set the width.
      const int age = carriers[0]->age - 1;  // the age the emitter saw
      EXPECT_DOUBLE_EQ(width, age >= 30 && age < 60 ? 540 : 0) << kind << " at " << age;
      EXPECT_DOUBLE_EQ(carriers[0]->x, centre) << kind;
    }
    EXPECT_EQ(game.b().groups[0].header.doneFlag, 1);
  }
}

TEST(BossEmitters, ACometThatReachesASideWallBurstsIntoEightDirections) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 22, 1);
  BossShotGroup& group = game.b().groups[g];
  // Kind 22 fires four comets (mode 10), the first near 5 pi / 6 and the third near pi / 6. It
  // also fires eight mode 20 bullets.
  const auto comets = ActiveBullets(group, 10);
  ASSERT_EQ(comets.size(), 4u);
  EXPECT_NEAR(comets[0]->angle, 5 * kPi / 6, kPi / 8 + 1e-9);
  EXPECT_NEAR(comets[2]->angle, kPi / 6, kPi / 8 + 1e-9);
  EXPECT_EQ(ActiveBullets(group, 20).size(), 8u);  // a shadow and a body each
  BulletRecord& comet = *const_cast<BulletRecord*>(comets[2]);
  // Putting a comet at x = 632 makes it hit the side wall on the next update.
  comet.x = 632;
  RunBossEmitter(game.w(), game.b(), g);
  EXPECT_EQ(ActiveBullets(group, 10).size(), 3u);
  EXPECT_NE(comet.mode, 10);  // its slot went to the burst
  const auto burst = ActiveBullets(group, 30);
  // The burst is 16 mode 30 bullets. The last one flies at 7 pi / 4 with speed 3.
  ASSERT_EQ(burst.size(), 16u);
  EXPECT_DOUBLE_EQ(burst[15]->angle, 7 * kPi / 4);
  EXPECT_DOUBLE_EQ(burst[15]->speed, 3);
  // The mirror kind has no shadows.
  EmitterGame mirror;
  // Kind 23 fires only four mode 20 bullets, colours its comets 5 and does not request sound 29.
  const int m = RunEmitterFrames(mirror.w(), mirror.b(), 23, 1);
  EXPECT_EQ(ActiveBullets(mirror.b().groups[m], 20).size(), 4u);
  EXPECT_EQ(ActiveBullets(mirror.b().groups[m], 10)[0]->colour, 5);
  EXPECT_FALSE(mirror.SoundRequested(29));
}

TEST(BossEmitters, AShortBeamDownFollowsTheBossAndHangs300Long) {
  EmitterGame game;
  // With the boss moving at vx 2, the single carrier copies that speed and hangs 50 below the boss
  // with a hit width of 30.
  game.b().vx = 2;
  StartBossShotGroup(game.b(), 24, 300);
  for (int step = 0; step < 41; ++step) StepBossShotGroups(game.w());
  const auto carrier = ActiveBullets(game.b().groups[0], 10);
  ASSERT_EQ(carrier.size(), 1u);
  EXPECT_DOUBLE_EQ(carrier[0]->vx, 2);
  EXPECT_DOUBLE_EQ(carrier[0]->hitWidth, 30);
  EXPECT_DOUBLE_EQ(carrier[0]->y, kBossY + 50);
  RunBossEmitter(game.w(), game.b(), 0);
  // After one more emitter run, the rect runs from the carrier's y down 300.
  EXPECT_DOUBLE_EQ(carrier[0]->rect.top, carrier[0]->y);
  EXPECT_DOUBLE_EQ(carrier[0]->rect.bottom, carrier[0]->y + 300);
}

TEST(BossEmitters, SaucersEnterFromBeyondTheRightEdgeAndFireAimedPairs) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 27, 1);
  // Two saucers (mode 10, image set 10) enter at x = 700, at y = 50 and y = 430, moving left at 3.
  const auto saucers = ActiveBullets(game.b().groups[g], 10);
  ASSERT_EQ(saucers.size(), 2u);
  EXPECT_DOUBLE_EQ(saucers[0]->x, 700);
  EXPECT_DOUBLE_EQ(saucers[0]->y, 50);
  EXPECT_DOUBLE_EQ(saucers[1]->y, 430);
  EXPECT_EQ(saucers[0]->imageSet, 10);
  EXPECT_DOUBLE_EQ(saucers[0]->vx, -3);
  const auto pairs = ActiveBullets(game.b().groups[g], 11);
  ASSERT_EQ(pairs.size(), 4u);
  // Their mode 11 shots come in pairs aimed at the first character from the saucer. The second
  // shot of the first pair flies at 1.5.
  EXPECT_DOUBLE_EQ(pairs[0]->angle, AimAtFirst(700, 50));
  EXPECT_DOUBLE_EQ(pairs[1]->speed, 1.5);
}

TEST(BossEmitters, PinwheelArmsStandAtTheirRadiusAndTurnAboutTheirStart) {
  EmitterGame game;
  StartBossShotGroup(game.b(), 28, 1480);
  for (int step = 0; step < 60; ++step) StepBossShotGroups(game.w());
  BossShotGroup& group = game.b().groups[0];
  // After 60 steps all 80 arm bullets are out.
  ASSERT_EQ(ActiveBullets(group).size(), 80u);
  const BulletRecord& tip = group.slots[19];  // arm 0, i = 9, body
  ASSERT_EQ(tip.mode, 1);
  ASSERT_EQ(tip.emitterInt, 9);
  // The tip of arm 0 stands 50 + 16 * 9 = 194 from the start point, and it stays there at step 400
  // while its angle keeps turning.
  EXPECT_NEAR(std::hypot(tip.x - kBossX, tip.y - kBossY), 50 + 16 * 9, 1e-6);
  for (int step = 60; step < 400; ++step) StepBossShotGroups(game.w());
  EXPECT_NEAR(std::hypot(tip.x - kBossX, tip.y - kBossY), 50 + 16 * 9, 1e-6);
  EXPECT_NE(tip.angle, kPi / 4);
}

TEST(BossEmitters, HalfRingFansOpenFromStraightUpToStraightDown) {
  EmitterGame game;
  const int g = RunEmitterFrames(game.w(), game.b(), 26, 1);
  // Kind 26 fires 20 bodies (mode 11) and 20 partners (mode 10). The bodies' angles run from -pi /
  // 2 to pi / 2, and their blend amounts fall between 150 and 250.
  const auto bodies = ActiveBullets(game.b().groups[g], 11);
  ASSERT_EQ(bodies.size(), 20u);
  EXPECT_EQ(ActiveBullets(game.b().groups[g], 10).size(), 20u);
  EXPECT_DOUBLE_EQ(bodies.front()->angle, -kHalfPi);
  EXPECT_NEAR(bodies.back()->angle, kHalfPi, 1e-12);
  EXPECT_GE(bodies[0]->blendAmount, 150);
  EXPECT_LE(bodies[0]->blendAmount, 250);
}

TEST(BossEmitters, AFlowerOpens100PixelsAndThenStaysWithTheBoss) {
  EmitterGame game;
  StartBossShotGroup(game.b(), 12, 1480);
  // After 61 steps the 20 petals (mode 1) stand 100 from the boss.
  for (int step = 0; step < 61; ++step) StepBossShotGroups(game.w());
  BossShotGroup& group = game.b().groups[0];
  const auto petals = ActiveBullets(group, 1);
  ASSERT_EQ(petals.size(), 20u);
  EXPECT_NEAR(std::hypot(petals[0]->x - kBossX, petals[0]->y - kBossY), 100, 1e-9);
  // Once the petals are open, they take the boss's vx and their own speed is 0.
  game.b().vx = 1.5;
  StepBossShotGroups(game.w());
  EXPECT_DOUBLE_EQ(petals[0]->vx, 1.5);
  EXPECT_DOUBLE_EQ(petals[0]->speed, 0);
}

TEST(BossEmitters, TheFacingStreamSendsTwentyPairsAlongTheMoveAngle) {
  EmitterGame game;
  game.b().moveAngle = kPi;
  // Kind 10 sends its mode 10 bullets along the boss's move angle, read when each bullet is fired,
  // which is pi here.
  StartBossShotGroup(game.b(), 10, 200);
  for (int step = 0; step < 78; ++step) StepBossShotGroups(game.w());
  const auto pairs = ActiveBullets(game.b().groups[0], 10);
  // 78 steps give 20 pairs, 40 bullets, all from the boss's height.
  ASSERT_EQ(pairs.size(), 40u);
  for (const BulletRecord* b : pairs) {
    EXPECT_DOUBLE_EQ(b->angle, kPi);
    EXPECT_NEAR(b->y, kBossY, 1e-3);  // all from where the boss stood
  }
  game.b().moveAngle = 0;  // a later turn of the boss changes nothing
  StepBossShotGroups(game.w());
  // Turning the boss afterwards neither re-aims the bullets nor adds any.
  EXPECT_EQ(ActiveBullets(game.b().groups[0], 10).size(), 40u);
}

}  // namespace
