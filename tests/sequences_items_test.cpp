// Effect sequences (what each show spawns on which frame, when it ends, the pool)
// and items (dropping, drift, bounds, drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "effect/effects.h"
#include "effect/items.h"
#include "effect/sequences.h"
#include "front/sound.h"
#include "tests/test_support.h"

namespace {

// Tallies only effects whose active is positive, keyed by kind. A kind with no live effect is
// absent rather than mapped to 0, so a whole map can be compared with EXPECT_EQ against an
// expected map.
std::map<int, int> CountByKind(const World& w) {
  std::map<int, int> counts;
  for (const EffectRecord& e : w.run.effects) {
    if (e.active > 0) counts[e.kind] += 1;
  }
  return counts;
}

// Effects created by one run of the sequences, by kind.
std::map<int, int> SpawnedThisFrame(World& w) {
  // Clearing every active flag first means the tally that follows counts only what this one run
  // created. The cleared slots are also free again, so the pool never fills however many frames a
  // test runs.
  for (EffectRecord& e : w.run.effects) e.active = 0;
  RunEffectSequences(w);
  return CountByKind(w);
}

// Each slot with a positive active adds the bool result, 1, to the count.
int ActiveSequences(const World& w) {
  int n = 0;
  for (const EffectSequence& s : w.run.sequences) n += s.active > 0;
  return n;
}

// ---- Sequences ----

TEST(EffectSequences, BossExplosionScript) {
  TestGame game;
  World& w = game.w();
  // Kind 0 is the explosion script. The last argument is the owner that every spawned effect
  // carries, as the next test checks.
  StartEffectSequence(w, 300, 200, 0, 1);
  std::map<int, int> totals;
  int frames = 0;
  // The 200-frame cap ends the loop even if the sequence never goes inactive.
  while (w.run.sequences[0].active && frames < 200) {
    for (const auto& [kind, n] : SpawnedThisFrame(w)) totals[kind] += n;
    ++frames;
  }
  // Ages 0 .. 120: a core, 3 sparks every fifth frame below 120, a ring every 30th.
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(totals[1], 1);
  // Ages 0, 5, ..., 115 are the 24 multiples of five below 120, with 3 sparks at each.
  EXPECT_EQ(totals[10], 3 * 24);
  // The ring appears at age 0 (see the ordering test below), so four rings means ages 0, 30, 60
  // and 90, with none at 120.
  EXPECT_EQ(totals[27], 4);
  EXPECT_EQ(w.run.shake.on, 1);
  EXPECT_EQ(w.run.shake.amplitude, 5);
  EXPECT_EQ(w.run.shake.duration, 60);
}

TEST(EffectSequences, ExplosionSparksScatterAroundTheBossWithinAHundredPixels) {
  TestGame game;
  World& w = game.w();
  StartEffectSequence(w, 300, 200, 0, 1);
  RunEffectSequences(w);
  int sparks = 0;
  for (const EffectRecord& e : w.run.effects) {
    if (!e.active) continue;
    EXPECT_EQ(e.owner, 1);
    if (e.kind == 10) {
      ++sparks;
      // The 1e-9 slack lets a spark placed at exactly 100 pixels pass despite rounding in hypot.
      EXPECT_LE(std::hypot(e.x - 300, e.y - 200), 100 + 1e-9);
      EXPECT_EQ(e.imageGroup, 5);
      EXPECT_EQ(e.blendAmount, 10);
      EXPECT_EQ(e.lifetime, 30);
    }
    if (e.kind == 1) {
      // Group times ten plus frame folds the two image fields into one number, so one comparison
      // checks both.
      EXPECT_EQ(e.imageGroup * 10 + e.frame, 76);
      EXPECT_EQ(e.blendAmount, 200);
      EXPECT_EQ(e.speed, 0);
    }
    if (e.kind == 27) {
      EXPECT_EQ(e.imageGroup * 10 + e.frame, 81);
    }
  }
  EXPECT_EQ(sparks, 3);
}

TEST(EffectSequences, SecondExplosionDoesNotRestartARunningShake) {
  TestGame game;
  World& w = game.w();
  StartEffectSequence(w, 100, 100, 0, 0);
  // Updates 0..29 run before the second explosion starts. The second loop continues the same count
  // to 120, for 121 updates in all.
  for (int i = 0; i < 30; ++i) UpdateEffects(w);
  StartEffectSequence(w, 400, 100, 0, 1);
  for (int i = 30; i < 121; ++i) UpdateEffects(w);
  EXPECT_EQ(w.run.shake.on, 1);
  // Between this read and the next, 30 updates pass while the second script is still running. The
  // count rising from 1 to 31 shows the shake already on was not restarted.
  EXPECT_EQ(w.run.shake.count, 1);
  for (int i = 0; i < 30; ++i) UpdateEffects(w);
  EXPECT_EQ(w.run.shake.count, 31);
}

// One row per laser sequence kind. atStart must match exactly, so any kind not listed must spawn
// nothing at age 0.
struct LaserCase {
  int kind;
  std::map<int, int> atStart;  // effect kind -> count at age 0
  int flashKind;               // at age 30, or -1
};

TEST(EffectSequences, LasersSpawnTheirPartsAtZeroAndTheFlashAtThirty) {
  const LaserCase cases[] = {
      {2, {{16, 2}, {17, 2}}, -1},
      {3, {{16, 2}, {17, 2}}, -1},
      {4, {{13, 2}, {15, 2}, {18, 1}}, 14},
      {5, {{13, 2}, {15, 2}, {18, 1}}, 14},
      {6, {{22, 2}, {24, 2}, {25, 1}}, 23},
      {7, {{22, 2}, {24, 2}, {25, 1}}, 23},
  };
  for (const LaserCase& c : cases) {
    TestGame game;
    World& w = game.w();
    StartEffectSequence(w, 200, 240, c.kind, 1);
    EXPECT_EQ(SpawnedThisFrame(w), c.atStart) << c.kind;
    // Ages 1 to 29 must spawn nothing at all.
    for (int age = 1; age < 30; ++age) EXPECT_TRUE(SpawnedThisFrame(w).empty()) << c.kind;
    std::map<int, int> at30 = SpawnedThisFrame(w);
    if (c.flashKind < 0) {
      EXPECT_TRUE(at30.empty()) << c.kind;
    } else {
      EXPECT_EQ(at30, (std::map<int, int>{{c.flashKind, 1}})) << c.kind;
    }
  }
}

// The sign of length or thickness gives the beam's direction. For the vertical kinds, originY is
// the start point moved by half the long side: 240 + 1000/2 = 740 and 240 + 300/2 = 390.
TEST(EffectSequences, LaserBeamsReachFromTheGivenPoint) {
  struct Case {
    int kind;
    int bodyKind;
    double length, thickness, originY;
  };
  const Case cases[] = {
      {2, 17, -1000, 2, 240},  {3, 17, 1000, 2, 240},   {4, 15, 2, 1000, 740},
      {5, 15, 2, -1000, -260}, {6, 24, 2, 300, 390},    {7, 24, 2, -300, 90},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    StartEffectSequence(w, 200, 240, c.kind, 0);
    RunEffectSequences(w);
    int bodies = 0;
    for (const EffectRecord& e : w.run.effects) {
      if (!e.active || e.kind != c.bodyKind) continue;
      ++bodies;
      EXPECT_EQ(e.drawStyle, kEffectBeam) << c.kind;
      EXPECT_EQ(e.beamLength, c.length) << c.kind;
      EXPECT_EQ(e.beamThickness, c.thickness) << c.kind;
      EXPECT_EQ(e.y, c.originY) << c.kind;
      // The horizontal kinds 2 and 3 keep x at 200, while the vertical kinds sit at 199.
      EXPECT_EQ(e.x, c.kind <= 3 ? 200 : 199) << c.kind;
      EXPECT_EQ(e.blendAmount, 0) << c.kind;
    }
    // Every laser kind draws its beam as two bodies of the same kind.
    EXPECT_EQ(bodies, 2) << c.kind;
  }
}

TEST(EffectSequences, LaserSequenceStartsOnlyTheHorizontalKinds) {
  // The range -1 to 10 covers out-of-range kinds on both sides as well as every vertical laser
  // kind.
  for (int kind = -1; kind <= 10; ++kind) {
    TestGame game;
    StartLaserSequence(game.w(), kind, 0, 0, 0);
    EXPECT_EQ(ActiveSequences(game.w()), kind == 2 || kind == 3 ? 1 : 0) << kind;
  }
}

TEST(EffectSequences, KindsWithoutAScriptAreNotStarted) {
  TestGame game;
  // Kinds 1 and 10 are effect kinds (the core and the sparks) but not sequence scripts. -1 is out
  // of range.
  StartEffectSequence(game.w(), 0, 0, 1, 0);
  StartEffectSequence(game.w(), 0, 0, 10, 0);
  StartEffectSequence(game.w(), 0, 0, -1, 0);
  EXPECT_EQ(ActiveSequences(game.w()), 0);
}

TEST(EffectSequences, SeventeenthSequenceIsNotStarted) {
  TestGame game;
  World& w = game.w();
  for (int i = 0; i < 17; ++i) StartLifeUpSequence(w, i, 0, 0);
  EXPECT_EQ(ActiveSequences(w), kEffectSequenceCount);
  EXPECT_EQ(FindFreeSequenceSlot(w), -1);
  // Slot 15 holds the sixteenth start (x = 15). So the starts filled the slots in order, and the
  // seventeenth overwrote nothing.
  EXPECT_EQ(w.run.sequences[15].x, 15);
}

TEST(EffectSequences, ChargeUpFollowsItsOwnBoss) {
  TestGame game;
  World& w = game.w();
  // Two fighting bosses at distinct points show which one the charge tracks. The last argument 1
  // selects boss 1, at (500, 300), and it is also the owner.
  w.run.bosses[0].state = kBossFighting;
  w.run.bosses[0].x = 100;
  w.run.bosses[0].y = 100;
  w.run.bosses[1].state = kBossFighting;
  w.run.bosses[1].x = 500;
  w.run.bosses[1].y = 300;
  StartChargeSequence(w, 0, 0, 1);
  RunEffectSequences(w);
  EXPECT_EQ(w.process.soundRequests[kSoundBossChargeUp].requested, 1);
  std::map<int, int> counts = CountByKind(w);
  EXPECT_EQ(counts[28], 1);
  EXPECT_EQ(counts[29], 10);
  for (const EffectRecord& e : w.run.effects) {
    if (!e.active) continue;
    EXPECT_EQ(e.owner, 1);
    if (e.kind == 28) {
      EXPECT_EQ(e.x, 500);
      EXPECT_EQ(e.scale, 8.0);
    } else {
      // 250 pixels out, flying in to arrive after 30 frames.
      EXPECT_NEAR(std::hypot(e.x - 500, e.y - 300), 250, 1e-9);
      // A speed of -250/30, about -8.33 per frame, is negative, so the sparks move inward and
      // cover the 250 pixels in 30 frames.
      EXPECT_NEAR(e.speed * 30, -250, 1e-9);
      EXPECT_EQ(e.drawAngle, e.angle);
    }
  }
  // Sparks every tenth frame, rings every twentieth, until age 80.
  std::map<int, int> totals;
  // Counting starts at 1 because age 0 already ran above. Its effects are left out of these
  // totals.
  int frames = 1;
  while (w.run.sequences[0].active) {
    // The boss moves every frame while the sequence runs, and the loop checks only how many
    // effects are spawned.
    w.run.bosses[1].x += 1;
    for (const auto& [kind, n] : SpawnedThisFrame(w)) totals[kind] += n;
    ++frames;
  }
  // 81 runs are ages 0 to 80. Rings fall at ages 20, 40, 60 and 80, giving 4. Sparks fall at ages
  // 10 to 80, which is 8 bursts of 10, giving 80.
  EXPECT_EQ(frames, 81);
  EXPECT_EQ(totals[28], 4);
  EXPECT_EQ(totals[29], 80);
}

TEST(EffectSequences, LifeUpSparkleSpawnsThirteenAndEndsAfterAge61) {
  for (int player : {0, 1}) {
    TestGame game;
    World& w = game.w();
    StartLifeUpSequence(w, 58, 467, player);
    int sparkles = 0;
    int frames = 0;
    while (w.run.sequences[0].active && frames < 100) {
      RunEffectSequences(w);
      ++frames;
    }
    for (const EffectRecord& e : w.run.effects) {
      if (!e.active) continue;
      ++sparkles;
      EXPECT_EQ(e.kind, 31);
      // Player 1's sparkle image comes 4 after player 0's.
      EXPECT_EQ(e.imageGroup * 10 + e.frame, 90 + player * 4 + 2);
      EXPECT_NEAR(e.x, 58, 10);
      EXPECT_NEAR(e.y, 467, 10);
      EXPECT_GE(e.scale, 0.05);
      EXPECT_LE(e.scale, 0.15);
      EXPECT_GE(e.vy, -1.5);
      EXPECT_LE(e.vy, -0.5);
    }
    EXPECT_EQ(sparkles, 13);
    // 62 runs are ages 0 to 61, after which the sequence is inactive.
    EXPECT_EQ(frames, 62);
  }
}

TEST(EffectSequences, ScriptsRunInTheirFixedOrderOfKinds) {
  TestGame game;
  World& w = game.w();
  // Started in slots 0 .. 2 as life-up, laser, explosion; the explosion runs first.
  StartLifeUpSequence(w, 0, 0, 0);
  StartLaserSequence(w, 2, 0, 0, 0);
  StartEffectSequence(w, 0, 0, 0, 0);
  RunEffectSequences(w);
  // The explosion fills slots 0 to 4 (a core, 3 sparks and a ring), then the laser fills 5 to 8,
  // then the life-up fills 9. This holds even though the explosion's sequence slot was taken last.
  EXPECT_EQ(w.run.effects[0].kind, 1);
  EXPECT_EQ(w.run.effects[4].kind, 27);
  EXPECT_EQ(w.run.effects[5].kind, 16);
  EXPECT_EQ(w.run.effects[9].kind, 31);
}

// ---- Items ----

EnemyRecord Dying(double x, double y, ItemKind itemKind) {
  // Value-initialised, so every field other than position and item kind is zero.
  EnemyRecord e{};
  e.x = x;
  e.y = y;
  e.itemKind = itemKind;
  return e;
}

TEST(Items, DropPlacesTheItemAtTheEnemy) {
  TestGame game;
  World& w = game.w();
  DropItem(w, Dying(400, 300, kItemPower));
  const ItemRecord& item = w.run.items[0];
  EXPECT_EQ(item.active, 1);
  EXPECT_EQ(item.kind, kItemPower);
  EXPECT_EQ(item.drawScale, 1);
  EXPECT_EQ(item.vx, -2.0);
  EXPECT_EQ(item.vy, 0.0);
  // The rectangle is 30 by 30, centred on the enemy: 400 ± 15 and 300 ± 15.
  EXPECT_EQ(item.rect.left, 385);
  EXPECT_EQ(item.rect.top, 285);
  EXPECT_EQ(item.rect.right, 415);
  EXPECT_EQ(item.rect.bottom, 315);
}

TEST(Items, NoItemForKindMinusOneAndNoSeventeenth) {
  TestGame game;
  World& w = game.w();
  DropItem(w, Dying(400, 300, kItemNone));
  EXPECT_EQ(w.run.items[0].active, 0);
  // The 17 drops fill all kItemPoolSize slots in order. Slot 15 keeps x = 15, so the seventeenth
  // drop was not placed.
  for (int i = 0; i < 17; ++i) DropItem(w, Dying(i, 300, kItemSpeed));
  EXPECT_EQ(w.run.items[15].x, 15);
  int active = 0;
  for (const ItemRecord& item : w.run.items) active += item.active;
  EXPECT_EQ(active, kItemPoolSize);
  w.run.items[4].active = 0;
  // Once a slot is freed, the next drop takes it even though a higher slot was filled first.
  DropItem(w, Dying(99, 300, kItemLife));
  EXPECT_EQ(w.run.items[4].x, 99);
}

TEST(Items, DriftLeftWithTheirRectangleUntilPastMinusFifty) {
  TestGame game;
  World& w = game.w();
  DropItem(w, Dying(600, 300, kItemSpeed));
  ItemRecord& item = w.run.items[0];
  int frames = 0;
  while (item.active && frames < 1000) {
    MoveItems(w);
    MoveItemRects(w);
    ++frames;
    if (item.active) {
      // ASSERT stops the loop at the first frame where the rectangle's centre and x drift apart.
      ASSERT_EQ((item.rect.left + item.rect.right) / 2, item.x);
    }
  }
  // Starting at 600 and moving -2 per frame, after 325 moves x is -50, which is still inside the
  // half-open bound. Move 326 reaches -52 and the item leaves. Age counts that last move too.
  EXPECT_EQ(frames, 326);
  EXPECT_EQ(item.x, -52);
  EXPECT_EQ(item.age, 326);
}

TEST(Items, BoundsAreHalfOpen) {
  struct Case {
    double x, y;  // position after the move
    bool stays;
  };
  const Case cases[] = {{690, 240, false}, {689.5, 240, true}, {-50, 240, true},
                        {-50.5, 240, false}, {320, -50, true}, {320, 530, false},
                        {320, 529.5, true}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    DropItem(w, Dying(c.x, c.y, kItemSpeed));
    // With vx zeroed, the position after the move is the drop position. Inside means x in [-50,
    // 690) and y in [-50, 530).
    w.run.items[0].vx = 0;
    MoveItems(w);
    EXPECT_EQ(w.run.items[0].active, c.stays ? 1 : 0) << c.x << "," << c.y;
    // Age advances by one even on the move that removes the item.
    EXPECT_EQ(w.run.items[0].age, 1);
  }
}

TEST(Items, DrawnAsABodyAndATurningRingWithTheShake) {
  TestGame game;
  World& w = game.w();
  // Handles 40 to 45 stand for images 0 to 5, so each draw shows which image slot was used.
  for (int i = 0; i < 6; ++i) w.process.assets.itemImages[i] = 40 + i;
  DropItem(w, Dying(300, 200, kItemLife));
  w.run.items[0].age = 150;
  w.run.shake.shakeX = 1;
  w.run.shake.shakeY = -2;
  DrawItems(w);
  ASSERT_EQ(game.p().draws().size(), 2u);
  const DrawCall& body = game.p().draws()[0];
  const DrawCall& ring = game.p().draws()[1];
  EXPECT_EQ(body.handle, 44);
  // The body is never rotated. Only the ring turns with the item's age, and age 150 gives an angle
  // of π/2.
  EXPECT_EQ(body.angle, 0.0);
  EXPECT_EQ(ring.handle, 45);
  EXPECT_DOUBLE_EQ(ring.angle, 30 * kPi / 60);
  for (const DrawCall& call : {body, ring}) {
    // Both draws are shifted by the shake: 300 + 1 = 301 and 200 − 2 = 198.
    EXPECT_EQ(call.x, 301.0f);
    EXPECT_EQ(call.y, 198.0f);
    EXPECT_EQ(call.scale, 1.0);
  }
}

}  // namespace
