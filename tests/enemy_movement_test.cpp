// Movement patterns: where an enemy is and how fast it goes after chosen ages,
// worked out from each pattern's events (closed sums for the swaying ones), the
// mirrored pairs, and the three patterns with mechanics of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "effect/effects.h"
#include "enemy/enemies.h"
#include "enemy/movement.h"
#include "world/random.h"
#include "tests/test_support.h"

namespace {

constexpr double kPi = 3.14159263;

// This PlaceEnemy sets only the pattern, position and draw scale. No rectangle or hit points are
// given, because these tests check movement alone.
EnemyRecord& PlaceEnemy(World& w, int slot, int pattern, double x, double y) {
  EnemyRecord& e = w.run.enemies[slot];
  e = EnemyRecord{};
  e.active = 1;
  e.movementPattern = pattern;
  e.drawScale = 1;
  e.x = x;
  e.y = y;
  return e;
}

// After n calls the routine has seen ages 0 to n − 1.
void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) MoveEnemies(w);
}

// Sum of sin(k * theta) and cos(k * theta) for k = first .. first + n - 1, in
// closed form, so the expected values do not repeat the game's frame loop.
double SinSum(int first, int n, double theta) {
  // This is the standard closed form, sin(nθ/2)·sin((first + (n − 1)/2)θ)/sin(θ/2). It is well
  // defined because every θ used here keeps sin(θ/2) nonzero. For example, SinSum(60, 100, loop)
  // sums k = 60..159.
  return std::sin(n * theta / 2) * std::sin((first + (n - 1) / 2.0) * theta) /
         std::sin(theta / 2);
}
double CosSum(int first, int n, double theta) {
  return std::sin(n * theta / 2) * std::cos((first + (n - 1) / 2.0) * theta) /
         std::sin(theta / 2);
}
// Sum of k for k = first .. last.
double Count(int first, int last) { return (first + last) * (last - first + 1) / 2.0; }

struct PatternCase {
  int pattern;
  double x0, y0;
  int frames;  // calls of the mover: the routine has seen ages 0 .. frames - 1
  double x, y, vx, vy;
};

// Each expected value is a sum over the phases of the pattern. For pattern 0 after 170 frames, x =
// 320 − 3·160 + 3·10 = −130: 160 frames at −3, then 10 at +3. For pattern 2, vy grows by 0.05 for
// 60 frames to reach 3, giving 0.05 × 1830 = 91.5, and then 10 frames at 3 add 30. For pattern 70,
// vy starts at −12 and gains 0.2 per frame, so after one frame vy is −11.8.
TEST(MovementPatterns, PositionAndVelocityAfterChosenAges) {
  const double sway = kPi / 20;  // the wave of 35-38 and 40-43
  const double loop = kPi / 80;  // the loops of 31-34
  const double circle = kPi / 60;
  const double turn = 0.03 * kPi;  // the circle of 35, 36, 46
  const std::vector<PatternCase> cases = {
      {0, 320, 240, 170, 320 - 3 * 160 + 3 * 10, 240 + 2 * 10, 3, 2},
      {1, 320, 240, 170, 320 - 3 * 160 + 3 * 10, 240 - 2 * 10, 3, -2},
      {2, 700, 100, 130, 700 - 3 * 130, 100 + 0.05 * Count(1, 60) + 3 * 10, -3, 3},
      {2, 700, 100, 230, 700 - 3 * 230, 100 + 300, -3, 0},
      {3, 700, 400, 230, 700 - 3 * 230, 400 - 300, -3, 0},
      {4, 100, 100, 200, 100 + 3.5 * 150 - 3.5 * 50, 100 + 3 * 35, -3.5, 0},
      {5, 100, 300, 200, 100 + 3.5 * 150 - 3.5 * 50, 300 - 3 * 35, -3.5, 0},
      {6, 600, 240, 60, 600 - 2 * 60, 240 + 5 * SinSum(0, 60, circle), -2,
       5 * std::sin(59 * circle)},
      {6, 600, 240, 120, 600 - 2 * 120, 240 + 5 * SinSum(0, 120, circle), -2,
       5 * std::sin(119 * circle)},
      {7, 600, 240, 60, 600 - 2 * 60, 240 - 5 * SinSum(0, 60, circle), -2,
       -5 * std::sin(59 * circle)},
      {8, 320, 240, 90, 320 - 3 * 90, 240 + SinSum(0, 90, kPi / 180), -3,
       std::sin(89 * kPi / 180)},
      {9, 320, 240, 90, 320 - 3 * 90, 240 - SinSum(0, 90, kPi / 180), -3,
       -std::sin(89 * kPi / 180)},
      {10, 100, 100, 200, 100 + 3.5 * 160 - 3.5 * 20, 100 + 3.5 * 20, -3.5, 0},
      {11, 100, 100, 200, 100 + 3.5 * 160 - 3.5 * 20, 100 + 7.5 * 20, -3.5, 0},
      {12, 100, 300, 200, 100 + 3.5 * 160 - 3.5 * 20, 300 - 3.5 * 20, -3.5, 0},
      {13, 100, 300, 200, 100 + 3.5 * 160 - 3.5 * 20, 300 - 7.5 * 20, -3.5, 0},
      {14, 600, 100, 130, 600 - 4 * 120 + Count(1, 60) / 15, 100 + 0.1 * Count(1, 60) + 6 * 10,
       0, 6},
      {15, 600, 50, 190, 600 - 4 * 180 + Count(1, 120) / 30, 50 + 0.05 * Count(1, 120) + 60, 0,
       6},
      {16, 700, 0, 250, 700 - 4 * 240 + Count(1, 180) / 45, Count(1, 180) / 30 + 60, 0, 6},
      {17, 600, 400, 130, 600 - 4 * 120 + Count(1, 60) / 15, 400 - 0.1 * Count(1, 60) - 60, 0,
       -6},
      {18, 600, 450, 190, 600 - 4 * 180 + Count(1, 120) / 30, 450 - 0.05 * Count(1, 120) - 60,
       0, -6},
      {19, 700, 480, 250, 700 - 4 * 240 + Count(1, 180) / 45, 480 - Count(1, 180) / 30 - 60, 0,
       -6},
      {21, 320, 240, 20, 320, 240 + 100, 0, 5},
      {22, 320, 240, 20, 320, 240 - 100, 0, -5},
      {23, 700, 400, 150, 700 - 4 * 90, 400 - 4 * 60, -4, 0},
      {24, 700, 100, 150, 700 - 4 * 90, 100 + 4 * 60, -4, 0},
      {25, 320, 300, 60, 320 - 5 * SinSum(0, 60, circle), 300 - 60, -5 * std::sin(59 * circle),
       -1},
      {26, 320, 200, 60, 320 - 5 * SinSum(0, 60, circle), 200 + 60, -5 * std::sin(59 * circle),
       1},
      {27, 320, 240, 20, 320 - 100, 240, -5, 0},
      {28, 320, 240, 20, 320 + 100, 240, 5, 0},
      {29, 320, 240, 20, 320 + 100, 240 - 60, 5, -3},
      {31, 700, 240, 630, 700 - 4 * 100 + 3 * CosSum(160, 520, loop) + 3 * 10,
       240 + 3 * SinSum(160, 520, loop), 3, 0},
      {32, -60, 240, 630, -60 + 4 * 100 - 3 * CosSum(160, 520, loop) - 3 * 10,
       240 + 3 * SinSum(160, 520, loop), -3, 0},
      {33, 600, 240, 100, 600 + 2 * SinSum(60, 100, loop) - 100,
       240 + 2 * CosSum(60, 100, loop) - 50,
       2 * std::sin(159 * loop) - 1, 2 * std::cos(159 * loop) - 0.5},
      {34, 100, 240, 100, 100 + 2 * SinSum(60, 100, loop) + 100,
       240 + 2 * CosSum(60, 100, loop) - 50,
       2 * std::sin(159 * loop) + 1, 2 * std::cos(159 * loop) - 0.5},
      // 35, 36, 46: 101 or 121 frames of wave, the circle up to t = 200, then leaving.
      {35, 500, 240, 260, 500 - 3 * 101 + 4 * CosSum(101, 100, turn) + 3 * 59,
       240 + 3 * CosSum(60, 101, sway) - 4 * SinSum(101, 100, turn) - 2 * 59, 3, -2},
      {36, 100, 240, 260, 100 + 4 * 121 + 4 * CosSum(121, 80, turn) - 3 * 59,
       240 + 3 * CosSum(60, 121, sway) - 4 * SinSum(121, 80, turn) - 2 * 59, -3, -2},
      {46, 100, 240, 260, 100 + 4 * 121 + 4 * CosSum(121, 80, turn) - 3 * 59,
       240 - 3 * CosSum(60, 121, sway) - 4 * SinSum(121, 80, turn) + 2 * 59, -3, 2},
      {37, 320, 100, 30, 320 + 3 * CosSum(60, 30, sway), 100 + 90, 3 * std::cos(89 * sway), 3},
      {38, 320, 400, 30, 320 + 3 * CosSum(60, 30, sway), 400 - 90, 3 * std::cos(89 * sway), -3},
      {39, 320, 240, 500, 320, 240, 0, 0},
      {40, 100, 300, 100, 100 + 0.2 * Count(0, 69) - 0.1 * Count(71, 99),
       300 - 3 * 29 - CosSum(131, 29, sway), -0.1 * 99, -3 - std::cos(159 * sway)},
      {41, 100, 200, 100, 100 + 0.2 * Count(0, 69) - 0.1 * Count(71, 99),
       200 + 3 * 29 - CosSum(131, 29, sway), -0.1 * 99, 3 - std::cos(159 * sway)},
      {42, 600, 300, 100, 600 - 0.2 * Count(0, 69) + 0.1 * Count(71, 99),
       300 - 3 * 29 - CosSum(131, 29, sway), 0.1 * 99, -3 - std::cos(159 * sway)},
      {43, 600, 200, 100, 600 - 0.2 * Count(0, 69) + 0.1 * Count(71, 99),
       200 + 3 * 29 - CosSum(131, 29, sway), 0.1 * 99, 3 - std::cos(159 * sway)},
      {40, 100, 300, 71, 100 + 0.2 * Count(0, 69), 300, 0, 0},
      {44, 500, 240, 60, 500 - 1.5 * 60 - 3 * CosSum(60, 60, circle),
       240 + 3 * SinSum(60, 60, circle),
       -1.5 - 3 * std::cos(119 * circle), 3 * std::sin(119 * circle)},
      {45, 100, 240, 60, 100 + 1.5 * 60 - 3 * CosSum(60, 60, circle),
       240 + 3 * SinSum(60, 60, circle),
       1.5 - 3 * std::cos(119 * circle), 3 * std::sin(119 * circle)},
      {51, 700, 100, 120, 700 - 5 * 110 + 5 * 10, 100 + 5 * 20 + 5 * 20, 5, 0},
      {52, 700, 400, 120, 700 - 5 * 110 + 5 * 10, 400 - 5 * 20 - 5 * 20, 5, 0},
      {53, 700, 240, 50, 700 - 6 * 30, 240 - 6 * 20, -6, 0},
      {53, 700, 240, 100, 700 - 6 * 60, 240, -6, 0},
      {54, 700, 240, 50, 700 - 6 * 30, 240 + 6 * 20, -6, 0},
      {55, 320, 240, 20, 320, 240 + 60, 0, 3},
      {56, 320, 240, 20, 320, 240 - 60, 0, -3},
      {58, 320, 240, 20, 320 - 60, 240, -3, 0},
      {59, 320, 240, 20, 320 + 60, 240, 3, 0},
      {60, 100, 100, 140, 100 + 3 * 60 + 3 * 10, 100 + 3 * 70, 3, 0},
      {63, 600, 300, 100, 600 - 3 * 80, 300 - 3 * 20, 0, -3},
      {64, 600, 300, 100, 600 - 3 * 80, 300 + 3 * 20, 0, 3},
      {65, 100, 300, 100, 100 + 3 * 60, 300 - 3 * 40, 0, -3},
      {66, 100, 100, 100, 100 + 3 * 60, 100 + 3 * 40, 0, 3},
      {67, 100, 100, 50, 100 + 6 * 10, 100 + 6 * 40, 6, 0},
      {68, 100, 400, 130, 100 + 3 * 60 + 3 * 10, 400 - 3 * 60, 3, 0},
      {69, 600, 450, 130, 600 - 3 * 10, 450 - 3 * 120, -3, 0},
      {70, 400, 400, 1, 400 - 1, 400 - 11.8, -1, -11.8},
      {70, 400, 400, 60, 400 - 60, 400 - 12 * 60 + 0.2 * Count(1, 60), -1, 0},
      {70, 400, 400, 70, 400 - 60 - 30, 400 - 12 * 60 + 0.2 * Count(1, 60), -3, 0},
      {71, 600, 100, 160, 600 - 5 * 110 + 5 * 40 - 5 * 10, 100 + 3.5 * 70 - 3.5 * 10, -5, -3.5},
      {72, 600, 400, 160, 600 - 5 * 110 + 5 * 40 - 5 * 10, 400 - 3.5 * 70 + 3.5 * 10, -5, 3.5},
  };
  // Every case expects the enemy still active, so each start point and frame count keeps the path
  // inside the removal bounds. Positions get the looser tolerance because they gather rounding
  // over hundreds of frames.
  for (const PatternCase& c : cases) {
    TestGame game;
    EnemyRecord& e = PlaceEnemy(game.w(), 0, c.pattern, c.x0, c.y0);
    Frames(game.w(), c.frames);
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " after " << c.frames);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.age, c.frames);
    EXPECT_NEAR(e.x, c.x, 1e-6);
    EXPECT_NEAR(e.y, c.y, 1e-6);
    EXPECT_NEAR(e.vx, c.vx, 1e-9);
    EXPECT_NEAR(e.vy, c.vy, 1e-9);
  }
}

// Pattern 70 turns drawAngle by kPi / 5 each frame, reaching 12·kPi after 60 frames. On the 61st
// frame it is set back to exactly 0.
TEST(MovementPatterns, TossedEnemySpinsThenFliesUpright) {
  TestGame game;
  EnemyRecord& e = PlaceEnemy(game.w(), 0, 70, 400, 400);
  Frames(game.w(), 1);
  EXPECT_NEAR(e.drawAngle, kPi / 5, 1e-12);
  Frames(game.w(), 59);
  EXPECT_NEAR(e.drawAngle, 60 * kPi / 5, 1e-9);
  Frames(game.w(), 1);
  EXPECT_EQ(e.drawAngle, 0);
}

struct MirrorPair {
  int a, b;
  bool acrossY;  // true: up and down swap; false: left and right swap
};

// Both enemies start at the centre (320, 240) and are compared after every frame. ASSERT stops a
// pair at the first frame where they differ. The loop ends when both are gone, or after 700
// frames.
TEST(MovementPatterns, MirroredPairsTraceMirroredPaths) {
  const MirrorPair pairs[] = {
      {0, 1, true},   {2, 3, true},   {4, 5, true},   {6, 7, true},   {8, 9, true},
      {10, 12, true}, {11, 13, true}, {14, 17, true}, {15, 18, true}, {16, 19, true},
      {21, 22, true}, {23, 24, true}, {25, 26, true}, {37, 38, true}, {51, 52, true},
      {53, 54, true}, {55, 56, true}, {63, 64, true}, {65, 66, true}, {71, 72, true},
      {27, 28, false}, {31, 32, false}, {40, 42, false}, {41, 43, false}, {58, 59, false},
  };
  // The removal bounds are symmetric about (320, 240), so a mirrored pair also
  // leaves the field on the same frame.
  for (const MirrorPair& pair : pairs) {
    TestGame game;
    EnemyRecord& a = PlaceEnemy(game.w(), 0, pair.a, 320, 240);
    EnemyRecord& b = PlaceEnemy(game.w(), 1, pair.b, 320, 240);
    for (int frame = 0; frame < 700 && (a.active || b.active); ++frame) {
      MoveEnemies(game.w());
      SCOPED_TRACE(testing::Message() << pair.a << " / " << pair.b << " frame " << frame);
      ASSERT_EQ(a.active, b.active);
      if (pair.acrossY) {
        ASSERT_NEAR(a.x, b.x, 1e-9);
        ASSERT_NEAR(a.y - 240, 240 - b.y, 1e-9);
      } else {
        ASSERT_NEAR(a.x - 320, 320 - b.x, 1e-9);
        ASSERT_NEAR(a.y, b.y, 1e-9);
      }
    }
  }
}

TEST(MovementPatterns, WanderingDriftDashesStopsThenWandersOffToTheRight) {
  TestGame game;
  SeedRandom(game.w(), 30);
  EnemyRecord& e = PlaceEnemy(game.w(), 0, 30, 100, 240);
  Frames(game.w(), 30);
  EXPECT_EQ(e.x, 100 + 5 * 30);
  EXPECT_EQ(e.speed, 0);
  double lastAngle = 0;
  for (int t = 30; t < 150; ++t) {
    double before = e.angle;
    MoveEnemies(game.w());
    SCOPED_TRACE(t);
    EXPECT_EQ(e.speed, 0.95);
    if (t % 10 == 0) {
      // The new heading keeps the half (left or right) of the old one.
      double offset = std::cos(before) <= 0 ? e.angle - kPi : e.angle;
      EXPECT_GE(offset, -kPi / 4);
      EXPECT_LE(offset, kPi / 4);
      lastAngle = e.angle;
    } else {
      EXPECT_EQ(e.angle, lastAngle);
    }
    EXPECT_NEAR(e.vx, t < 60 ? 0 : 0.06 * (t - 59), 1e-9);
  }
}

// After 101 frames of wave, ages 101 to 200 turn at speed 4 with vx 0. The radius is 4/(0.03π) ≈
// 42.4, so the widest distance is about 84.9, within one step. At age 201 the enemy stops turning
// and leaves with vx 3 and vy −2.
TEST(MovementPatterns, WaveCircleLeaveLoopsACircleOfRadius42) {
  TestGame game;
  EnemyRecord& e = PlaceEnemy(game.w(), 0, 35, 500, 240);
  Frames(game.w(), 101);
  double startX = e.x;
  double startY = e.y;
  double farthest = 0;
  for (int t = 101; t <= 200; ++t) {
    MoveEnemies(game.w());
    farthest = std::max(farthest, std::hypot(e.x - startX, e.y - startY));
    EXPECT_EQ(e.vx, 0);
    EXPECT_EQ(e.speed, 4);
  }
  // The diameter of a circle of radius 4 / (0.03 pi), to within a step.
  EXPECT_NEAR(farthest, 2 * 4 / (0.03 * kPi), 4);
  MoveEnemies(game.w());
  EXPECT_EQ(e.speed, 0);
  EXPECT_EQ(e.angle, 0);
  EXPECT_EQ(e.vx, 3);
  EXPECT_EQ(e.vy, -2);
}

void SetPlayer(World& w, PlayerIndex n, PlayerState state, double x, double y) {
  w.run.players[n].state = state;
  w.run.players[n].x = x;
  w.run.players[n].y = y;
}

// Each pattern first approaches at 3 along one axis for 60 frames, then its speed drops to 0. From
// age 60 it flies at speed 3 toward the player, measured from its position before the call. After
// the 61 calls so far, Frames(w, 238) brings the age to 299. The call at age 299 still re-aims,
// but later calls keep that heading although the player has moved.
TEST(MovementPatterns, HomingApproachesChasesThenFliesOn) {
  struct Case {
    int pattern;
    double approachVx, approachVy;
  };
  const Case cases[] = {{47, -3, 0}, {48, 3, 0}, {49, 0, -3}, {50, 0, 3}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    SetPlayer(w, kFirstPlayer, kPlayerPlaying, 320, 240);
    EnemyRecord& e = PlaceEnemy(w, 0, c.pattern, 400, 300);
    Frames(w, 60);
    SCOPED_TRACE(c.pattern);
    EXPECT_NEAR(e.x, 400 + 60 * c.approachVx, 1e-9);
    EXPECT_NEAR(e.y, 300 + 60 * c.approachVy, 1e-9);
    EXPECT_EQ(e.speed, 0);
    double x60 = e.x;
    double y60 = e.y;
    Frames(w, 1);
    EXPECT_EQ(e.vx, 0);
    EXPECT_EQ(e.vy, 0);
    EXPECT_EQ(e.speed, 3);
    EXPECT_DOUBLE_EQ(e.angle, std::atan2(240 - y60, 320 - x60));
    // The target moves; the chase follows it until t = 299.
    SetPlayer(w, kFirstPlayer, kPlayerPlaying, 600, 50);
    Frames(w, 238);
    EXPECT_EQ(e.age, 299);
    double before = e.x;
    double beforeY = e.y;
    MoveEnemies(w);  // t = 299 is the last aimed frame
    EXPECT_DOUBLE_EQ(e.angle, std::atan2(50 - beforeY, 600 - before));
    double last = e.angle;
    SetPlayer(w, kFirstPlayer, kPlayerPlaying, 10, 400);
    Frames(w, 5);
    EXPECT_EQ(e.angle, last);
    EXPECT_EQ(e.speed, 3);
  }
}

// Pattern 57 moves at speed 1 and re-aims from its position before each call. This is checked at
// ages 0, 100, 200 and 300.
TEST(MovementPatterns, SlowHomingAimsEveryFrame) {
  TestGame game;
  World& w = game.w();
  SetPlayer(w, kFirstPlayer, kPlayerPlaying, 100, 100);
  EnemyRecord& e = PlaceEnemy(w, 0, 57, 400, 400);
  for (int t = 0; t < 400; t += 100) {
    double x = e.x;
    double y = e.y;
    MoveEnemies(w);
    EXPECT_EQ(e.speed, 1);
    EXPECT_DOUBLE_EQ(e.angle, std::atan2(100 - y, 100 - x));
    Frames(w, 99);
  }
}

// The ages are set by hand and RunMovementPattern is called directly. Age 0 gives vx 4. Each
// multiple of 60 from 120 to 540 draws a vx in −4..4, and the next age keeps it. At least one draw
// under seed 20 differs from 4. Age 600 sets vx to −4.
TEST(MovementPatterns, RestlessPatternDrawsSpeedsThenLeavesAtSixHundred) {
  TestGame game;
  World& w = game.w();
  SeedRandom(w, 20);
  EnemyRecord& e = PlaceEnemy(w, 0, 20, 320, 240);
  RunMovementPattern(w, e);
  EXPECT_EQ(e.vx, 4);
  bool varied = false;
  for (int t = 120; t < 600; t += 60) {
    e.age = t;
    RunMovementPattern(w, e);
    EXPECT_GE(e.vx, -4);
    EXPECT_LE(e.vx, 4);
    varied = varied || e.vx != 4;
    e.age = t + 1;
    double held = e.vx;
    RunMovementPattern(w, e);
    EXPECT_EQ(e.vx, held);
  }
  EXPECT_TRUE(varied);
  e.age = 600;
  RunMovementPattern(w, e);
  EXPECT_EQ(e.vx, -4);
}

// At age 100, vy flips when y ≥ 480 or when y < 16. So 480 and 15.9 flip, while 479.9 and 16 do
// not.
TEST(MovementPatterns, BouncingPatternFlipsAtTheBottomEdgeButNotAtSixteen) {
  struct Case {
    double y;
    bool flips;
  };
  const Case cases[] = {{480, true}, {479.9, false}, {600, true}, {16, false}, {15.9, true}};
  for (const Case& c : cases) {
    TestGame game;
    EnemyRecord& e = PlaceEnemy(game.w(), 0, 61, 320, c.y);
    e.age = 100;
    e.vy = 2;
    RunMovementPattern(game.w(), e);
    EXPECT_EQ(e.vy, c.flips ? -2 : 2) << c.y;
  }
}

// Pattern 61 moves 180 to the left and pattern 62 moves 180 to the right over 60 frames, 3 per
// frame. Both stand still by age 89, and at age 90 they draw a nonzero vy within ±3.
TEST(MovementPatterns, BouncingPatternsComeInStopAndDrawAVerticalSpeed) {
  for (int pattern : {61, 62}) {
    TestGame game;
    SeedRandom(game.w(), 61);
    EnemyRecord& e = PlaceEnemy(game.w(), 0, pattern, 320, 240);
    Frames(game.w(), 60);
    EXPECT_EQ(e.x, 320 + (pattern == 61 ? -180 : 180));
    Frames(game.w(), 30);
    EXPECT_EQ(e.vx, 0);
    EXPECT_EQ(e.vy, 0);
    MoveEnemies(game.w());  // t = 90
    EXPECT_GE(e.vy, -3);
    EXPECT_LE(e.vy, 3);
    EXPECT_NE(e.vy, 0);
  }
}

TEST(MovementPatterns, OnlyEntriesUpTo72HaveRoutines) {
  // Over −1..75, the check is true exactly for 0..72.
  for (int p = -1; p <= 75; ++p) EXPECT_EQ(IsMovementPattern(p), p >= 0 && p <= 72) << p;
}

// Pattern 73 has no routine, so the enemy only drifts by vx: 320 + 3 × 1 = 323. Its age still
// counts up.
TEST(MovementPatterns, EnemyNamingAnEmptyEntryJustDrifts) {
  TestGame game;
  EnemyRecord& e = PlaceEnemy(game.w(), 0, 73, 320, 240);
  e.vx = 1;
  Frames(game.w(), 3);
  EXPECT_EQ(e.x, 323);
  EXPECT_EQ(e.age, 3);
}

}  // namespace
