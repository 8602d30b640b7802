// Effects: the pool, the update order, the spawners' records, the behaviours
// with arithmetic of their own, drawing one kind with its blend and filter,
// beams, and the screen shake.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "effect/effects.h"
#include "world/random.h"
#include "tests/test_support.h"

namespace {

// Overwrites a slot directly rather than going through a spawner, so each test sets exactly the
// fields it needs. The slot is reset to a default record first, so nothing from an earlier use
// leaks in. The default lifetime of 200 outlasts every run of updates that its callers make with
// it.
EffectRecord& Place(World& w, int slot, int kind, int amount, double scale = 1.0,
                    int lifetime = 200) {
  EffectRecord& e = w.run.effects[slot];
  e = EffectRecord{};
  e.active = 1;
  e.kind = kind;
  e.blend = kBlendAdd;
  e.blendAmount = amount;
  e.scale = scale;
  e.lifetime = lifetime;
  return e;
}

// The blend amount after each of the first n updates.
std::vector<int> Amounts(World& w, EffectRecord& e, int n) {
  // Element i holds the amount after the (i+1)th update, which is the update whose behaviour saw
  // age i, so callers can index the result by age.
  std::vector<int> amounts;
  for (int i = 0; i < n; ++i) {
    UpdateEffects(w);
    amounts.push_back(e.blendAmount);
  }
  return amounts;
}

// Counts the slots whose active flag is above zero, whatever their kind.
int Active(const World& w) {
  int n = 0;
  for (const EffectRecord& e : w.run.effects) n += e.active > 0;
  return n;
}

// ---- Pool and update ----

TEST(Effects, SpawnTakesTheLowestFreeSlotAndAFullPoolCreatesNothing) {
  TestGame game;
  World& w = game.w();
  // Fills every slot of the pool, so no free slot is left before the overflow spawn.
  for (int i = 0; i < kEffectPoolSize; ++i) SpawnGlowEffect(w, i, 0);
  EXPECT_EQ(Active(w), kEffectPoolSize);
  EXPECT_EQ(FindFreeEffectSlot(w), -1);
  SpawnGlowEffect(w, 999, 0);  // the 513th
  EXPECT_EQ(Active(w), kEffectPoolSize);
  // Freeing a low slot and a high slot shows which one the next spawn picks: the spark, kind 2,
  // must land in slot 7, the lowest free one, and slot 300 must stay empty.
  w.run.effects[7].active = 0;
  w.run.effects[300].active = 0;
  SpawnSparkEffect(w, 5, 6);
  EXPECT_EQ(w.run.effects[7].kind, 2);
  EXPECT_EQ(w.run.effects[300].active, 0);
}

TEST(Effects, LifetimeCountsUpdatesAndDrawnFrames) {
  struct Case {
    int lifetime;
    int updates;  // updates until the effect is gone
  };
  // A lifetime of L takes L + 1 updates to end and is drawn after L of them. With lifetime 0 the
  // first update already ends the effect, so the draw that follows finds nothing.
  const Case cases[] = {{0, 1}, {1, 2}, {30, 31}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    EffectRecord& e = Place(w, 0, 12, 100, 1.0, c.lifetime);
    int drawn = 0;
    int updates = 0;
    // The cap of 100 updates keeps the loop finite if an effect never ends.
    while (e.active && updates < 100) {
      UpdateEffects(w);
      ++updates;
      // Clearing before each draw limits the count to this frame's draws. A draw is counted only
      // while the effect survived the update before it.
      game.p().ClearRecords();
      DrawEffectKind(w, 12);
      drawn += static_cast<int>(game.p().draws().size());
    }
    EXPECT_EQ(updates, c.updates) << c.lifetime;
    EXPECT_EQ(drawn, c.lifetime) << c.lifetime;
  }
}

TEST(Effects, LifetimeMinusOneNeverEndsByAge) {
  TestGame game;
  World& w = game.w();
  // Lifetime -1 stops expiry by age, while age still counts one per update and reaches 1000 after
  // 1000 updates.
  EffectRecord& e = Place(w, 0, 33, 255, 1.0, -1);
  for (int i = 0; i < 1000; ++i) UpdateEffects(w);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.age, 1000);
}

TEST(Effects, UpdateMovesByVelocityAndPolarMotionAfterTheBehaviour) {
  TestGame game;
  World& w = game.w();
  // Kind 12 fades by 7 per update (70 goes to 63 in the fade table below), so 100 becomes 93 here,
  // which shows the behaviour ran in the same update as the move.
  EffectRecord& e = Place(w, 0, 12, 100);
  e.x = 10;
  e.y = 20;
  e.vx = 1;
  e.vy = -1;
  e.speed = 2;
  // At an angle of π/2 the polar step adds 2 to y and next to nothing to x, so x ends near 11 and
  // y at 20 - 1 + 2 = 21.
  e.angle = kPi / 2;
  UpdateEffects(w);
  EXPECT_DOUBLE_EQ(e.x, 10 + 1 + 2 * std::cos(kPi / 2));
  EXPECT_DOUBLE_EQ(e.y, 20 - 1 + 2 * std::sin(kPi / 2));
  EXPECT_EQ(e.age, 1);
  EXPECT_EQ(e.blendAmount, 93);
}

// ---- Spawners ----

struct SpawnCase {
  // One spawner call and the records of one kind that it creates. A spawner that makes two kinds
  // appears in two rows, and each row checks only its own kind.
  const char* name;
  std::function<void(World&)> spawn;
  int kind, count, group, frame;  // frame -1: random within the group
  int blend, amount;              // blend -1: differs between the effects; amount -1: random
  double scale;                   // -1: random
  int lifetime;
};

TEST(Effects, SpawnersFillTheirRecords) {
  // Some rows get random frames, amounts or scales, so they mark that field -1 and only its range,
  // or nothing, is checked. The player-hit row marks the blend -1 because its two records use
  // different blends.
  const SpawnCase cases[] = {
      {"enemy death flash", [](World& w) { SpawnEnemyDeathEffect(w, 1, 2); }, 0, 1, 0, -1,
       kBlendAlpha, 200, 0.2, 120},
      {"enemy death rings", [](World& w) { SpawnEnemyDeathEffect(w, 1, 2); }, 1, 2, 1, -1,
       kBlendAdd, 100, 0.5, 120},
      {"spark", [](World& w) { SpawnSparkEffect(w, 1, 2); }, 2, 1, 2, -1, kBlendAdd, 100,
       1.6, 120},
      {"boss aura", [](World& w) { SpawnBossAuraEffect(w, 1, 2, 3, 1); }, 3, 1, 0, 3,
       kBlendAdd, 100, 0.8, -1},
      {"enemy appearance", [](World& w) { SpawnEnemyAppearEffect(w, 1, 2, 9); }, 4, 1, 4, 0,
       kBlendAlpha, 80, 0.8, -1},
      {"first aura", [](World& w) { SpawnPlayerAuraEffect(w, 1, 2, kEffectFirstPlayerAura); },
       6, 1, 5, 0, kBlendAdd, 100, 0.8, -1},
      {"second aura", [](World& w) { SpawnPlayerAuraEffect(w, 1, 2, kEffectSecondPlayerAura); },
       7, 1, 5, 0, kBlendAdd, 100, 0.8, -1},
      {"charge particle", [](World& w) { SpawnChargeParticle(w, 1, 2); }, 8, 1, 15, 1,
       kBlendAdd, 0, 1.8, 67},
      {"inward burst", [](World& w) { SpawnInwardBurst(w, 1, 2); }, 9, 5, 16, 5,
       kBlendAdd, 120, 0.7, 20},
      {"inward burst offset", [](World& w) { SpawnInwardBurstOffset(w, 1, 2); }, 9, 5, 16, 5,
       kBlendAdd, 120, 0.7, 20},
      {"swirl", [](World& w) { SpawnSwirlBurst(w, 1, 2); }, 26, 5, 14, 4, kBlendAdd, 100,
       0.1, 30},
      {"glow", [](World& w) { SpawnGlowEffect(w, 1, 2); }, 11, 1, 2, 4, kBlendAdd, 150, 1.0,
       30},
      {"anchor trail", [](World& w) { SpawnAnchorTrail(w, 1, 2, 0.5); }, 12, 1, 15, 3,
       kBlendAdd, 70, 1.0, 10},
      {"white flash", [](World& w) { SpawnWhiteFlash(w); }, 19, 1, 15, 9, kBlendAdd, 0,
       1.0, 30},
      {"blast", [](World& w) { SpawnBlastEffect(w, 1, 1, 2); }, 20, 1, 10, -1, kBlendAdd,
       200, 0.7, 30},
      {"flicker dot", [](World& w) { SpawnFlickerDot(w, 1, 2); }, 21, 1, 9, 0, kBlendAdd,
       50, 0.3, 60},
      {"hit spark", [](World& w) { SpawnHitSpark(w, 1, 2); }, 30, 1, 3, -1, kBlendAdd, 255,
       0.5, 20},
      {"player hit, alpha then additive", [](World& w) { SpawnPlayerHitEffect(w, PlayerRecord{}); },
       5, 2, 5, 0, -1, 150, 0.4, 120},
      {"dust", [](World& w) { SpawnDustEffect(w, 1, 2); }, 32, 1, 14, 5, kBlendAlpha, -1,
       -1, 90},
      {"debris", [](World& w) { SpawnDebrisEffect(w, 1, 2); }, 33, 5, 16, 0, kBlendAlpha,
       255, 1.0, 300},
  };
  for (const SpawnCase& c : cases) {
    TestGame game;
    World& w = game.w();
    // A fixed seed makes each row repeat the same random draws on every run.
    SeedRandom(w, 5);
    c.spawn(w);
    int count = 0;
    // Records of other kinds are skipped, so a spawner that also makes another kind does not upset
    // this row's count.
    for (const EffectRecord& e : w.run.effects) {
      if (!e.active || e.kind != c.kind) continue;
      ++count;
      SCOPED_TRACE(c.name);
      EXPECT_EQ(e.age, 0);
      EXPECT_EQ(e.imageGroup, c.group);
      if (c.frame >= 0) {
        EXPECT_EQ(e.frame, c.frame);
      } else {
        // Random frames stay within the ten frames of one image group.
        EXPECT_GE(e.frame, 0);
        EXPECT_LE(e.frame, 9);
      }
      if (c.blend >= 0) {
        EXPECT_EQ(e.blend, c.blend);
      }
      if (c.amount >= 0) {
        EXPECT_EQ(e.blendAmount, c.amount);
      }
      if (c.scale >= 0) {
        EXPECT_EQ(e.scale, c.scale);
      }
      EXPECT_EQ(e.lifetime, c.lifetime);
      // None of these spawners makes a beam record.
      EXPECT_EQ(e.drawStyle, kEffectSprite);
    }
    EXPECT_EQ(count, c.count) << c.name;
  }
}

TEST(Effects, SpawnersPlaceAndAimTheirEffects) {
  TestGame game;
  World& w = game.w();
  // The particle starts 90 pixels back along its angle from the given point, with its sprite
  // turned to the same angle. Moving along that angle therefore carries it toward the point.
  SpawnChargeParticle(w, 300, 200);
  const EffectRecord& particle = w.run.effects[0];
  EXPECT_EQ(particle.drawAngle, particle.angle);
  EXPECT_NEAR(particle.x, 300 - 90 * std::cos(particle.angle), 1e-9);
  EXPECT_NEAR(particle.y, 200 - 90 * std::sin(particle.angle), 1e-9);
  EXPECT_GE(particle.angle, -2 * kPi);
  EXPECT_LE(particle.angle, 2 * kPi);
  EXPECT_TRUE(particle.owner == 0 || particle.owner == 1);

  // Slot 0 holds the particle, so the five burst records take slots 1 to 5. Each one sits 90
  // pixels back along its angle, and the angles are 2π/5 apart and shifted by π/5, so the first is
  // at π/5 rather than 0.
  SpawnInwardBurstOffset(w, 300, 200);
  for (int i = 0; i < 5; ++i) {
    const EffectRecord& e = w.run.effects[1 + i];
    double a = 2 * kPi / 5 * i + kPi / 5;
    EXPECT_DOUBLE_EQ(e.angle, a);
    EXPECT_NEAR(e.x, 300 - 90 * std::cos(a), 1e-9);
    EXPECT_NEAR(e.y, 200 - 90 * std::sin(a), 1e-9);
    EXPECT_EQ(e.speed, 5);
  }

  // Slots 6 and 7: owner 0 moves right at 5 per update, owner 1 moves left at 5.
  SpawnBlastEffect(w, 0, 10, 10);
  SpawnBlastEffect(w, 1, 10, 10);
  EXPECT_EQ(w.run.effects[6].vx, 5);
  EXPECT_EQ(w.run.effects[7].vx, -5);
  EXPECT_EQ(w.run.effects[7].owner, 1);

  // The pair takes slots 8 and 9 and differs in frame, amount, scale and owner.
  SpawnFlickerPair(w, 40, 50);
  EXPECT_EQ(w.run.effects[8].frame, 2);
  EXPECT_EQ(w.run.effects[8].blendAmount, 50);
  EXPECT_EQ(w.run.effects[8].owner, 0);
  EXPECT_EQ(w.run.effects[9].frame, 1);
  EXPECT_EQ(w.run.effects[9].blendAmount, 200);
  EXPECT_EQ(w.run.effects[9].scale, 1.1);
  EXPECT_EQ(w.run.effects[9].owner, 1);

  // The swirl's first record, in slot 10, starts 20 above the given point; its five records fill
  // slots 10 to 14.
  SpawnSwirlBurst(w, 100, 100);
  EXPECT_EQ(w.run.effects[10].y, 80);

  // Slot 15: the hit spark lands within 5 pixels of the given point.
  SpawnHitSpark(w, 100, 100);
  EXPECT_NEAR(w.run.effects[15].x, 100, 5);
  EXPECT_NEAR(w.run.effects[15].y, 100, 5);

  // The stage index picks the debris frame, so stage 6 gives frame 6. The five pieces take slots
  // 16 to 20, each with a random speed, a random vx and an upward vy.
  w.process.stageIndex = 6;
  SpawnDebrisEffect(w, 100, 100);
  const EffectRecord& piece = w.run.effects[16];
  EXPECT_EQ(piece.frame, 6);
  EXPECT_GE(piece.speed, 1);
  EXPECT_LE(piece.speed, 2);
  EXPECT_GE(piece.vx, -3);
  EXPECT_LE(piece.vx, 3);
  EXPECT_GE(piece.vy, -2.5);
  EXPECT_LE(piece.vy, -1.5);

  // Slot 21 comes after the debris. The dust's amount, scale and speed are random within these
  // ranges, and its sprite angle matches its motion angle.
  SpawnDustEffect(w, 100, 100);
  const EffectRecord& dust = w.run.effects[21];
  EXPECT_GE(dust.blendAmount, 20);
  EXPECT_LE(dust.blendAmount, 30);
  EXPECT_GE(dust.scale, 0.8);
  EXPECT_LE(dust.scale, 1.2);
  EXPECT_GE(dust.speed, 2);
  EXPECT_LE(dust.speed, 3);
  EXPECT_EQ(dust.drawAngle, dust.angle);
}

TEST(Effects, PlayerAuraOfAnotherKindIsNotSpawned) {
  TestGame game;
  // Only the two aura kinds are accepted; passing the player-hit kind creates nothing.
  SpawnPlayerAuraEffect(game.w(), 0, 0, kEffectPlayerHit);
  EXPECT_EQ(Active(game.w()), 0);
}

// ---- Behaviours with arithmetic of their own ----

TEST(EffectBehaviours, FadesTruncateEveryStep) {
  struct Case {
    const char* name;
    int kind;
    int amount;
    std::map<int, int> expected;  // age seen by the routine -> amount after it
  };
  // Each step's change is added to the integer amount and cut to a whole number at once, so the
  // fraction is lost on every update. For example, the death flash loses 12.75 at t = 5 (200
  // becomes 187.25, cut to 187), then 12.5 at t = 6 (174.5, cut to 174). Several kinds run below
  // zero, and the record keeps the negative amount.
  const Case cases[] = {
      // Fade A (12.75, 0.25): nothing before t = 5, then ever smaller steps.
      {"death flash", 0, 200, {{4, 200}, {5, 187}, {6, 174}, {9, 137}, {22, 2}, {29, -48}}},
      // +15.5 for ten frames, truncated each time, while Fade A starts at t = 5.
      {"spark", 2, 100,
       {{0, 115}, {1, 130}, {4, 175}, {5, 177}, {6, 179}, {7, 181}, {8, 184}, {9, 187},
        {10, 175}, {29, -2}}},
      {"player hit", 5, 150, {{4, 150}, {5, 142}, {10, 103}, {29, -17}}},
      {"explosion spark", 10, 10, {{0, 13}, {1, 17}, {9, 202}, {10, 255}, {24, 255}}},
      {"white flash", 19, 0, {{0, 25}, {9, 250}, {10, 250}, {11, 239}, {24, 96}}},
      {"blast", 20, 200, {{19, 200}, {20, 174}, {29, -57}}},
      {"trail", 12, 70, {{0, 63}, {9, 0}, {10, 0}}},
      {"dust", 32, 25, {{29, 25}, {30, 18}, {31, 11}, {33, -2}}},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    EffectRecord& e = Place(w, 0, c.kind, c.amount);
    // Runs one update more than the largest age listed, so there is an entry for every age in the
    // map.
    std::vector<int> amounts = Amounts(w, e, c.expected.rbegin()->first + 1);
    for (const auto& [age, amount] : c.expected) {
      EXPECT_EQ(amounts[static_cast<size_t>(age)], amount) << c.name << " at t = " << age;
    }
  }
}

TEST(EffectBehaviours, ChargeParticleAmountStallsAtZeroOnTheWayDown) {
  TestGame game;
  World& w = game.w();
  // A gauge above zero keeps the particle alive through all 67 updates.
  w.run.players[0].chargeGauge = 30;
  EffectRecord& e = Place(w, 0, 8, 0, 1.8, 67);
  std::vector<int> amounts = Amounts(w, e, 67);
  // +2.5 truncated adds 2; -0.625 truncated takes 1 until zero, where it stays.
  EXPECT_EQ(amounts[19], 40);
  EXPECT_EQ(amounts[20], 39);
  // Forty steps of -1 from 40 at t = 20 reach 0 at t = 59, and the amount then holds at 0 up to t
  // = 66.
  EXPECT_EQ(amounts[59], 0);
  EXPECT_EQ(amounts[66], 0);
  // The speed gains 0.044 on each of the 67 updates, about 2.948 in all.
  EXPECT_NEAR(e.speed, 67 * 0.044, 1e-9);
}

TEST(EffectBehaviours, ScaleRampsOfTheGrowingKinds) {
  struct Case {
    int kind;
    double scale0;
    int frames;
    double scale;
  };
  // Each expected scale is the start plus a rate times the updates it applies for. For kind 1, 0.5
  // + 10 × 0.05 gives 1.0 after thirty updates; kind 32 shrinks from 1.0 to 0 over ninety.
  const Case cases[] = {
      {0, 0.2, 30, 0.2 + 15.0 / 30},
      {1, 0.5, 30, 0.5 + 10 * 0.05},
      {2, 1.6, 30, 1.6 - 10 * 0.15},
      {5, 0.4, 30, 0.4 + 10 * 0.17},
      {10, 0.4, 30, 0.4 + 30.0 / 30 + 15.0 / 30},
      {27, 0.4, 30, 0.4 + 30 * 2.0 / 15 + 15 * 2.0 / 15},
      {30, 0.5, 20, 0.5 + 10 * 0.1},
      {32, 1.0, 90, 1.0 - 60.0 / 60},
  };
  for (const Case& c : cases) {
    TestGame game;
    EffectRecord& e = Place(game.w(), 0, c.kind, 100, c.scale0);
    for (int i = 0; i < c.frames; ++i) UpdateEffects(game.w());
    EXPECT_NEAR(e.scale, c.scale, 1e-9) << "kind " << c.kind;
  }
}

TEST(EffectBehaviours, EnemyAuraEndsInTheFrameItsEnemyGoes) {
  TestGame game;
  World& w = game.w();
  EnemyRecord& enemy = w.run.enemies[3];
  enemy.active = 1;
  enemy.x = 100;
  enemy.y = 200;
  // The last argument ties the circle to enemy slot 3, so the circle copies that enemy's position
  // on each update and turns π/30 per update.
  SpawnEnemyAppearEffect(w, 100, 200, 3);
  EffectRecord& aura = w.run.effects[0];
  enemy.x = 110;
  UpdateEffects(w);
  EXPECT_EQ(aura.x, 110);
  EXPECT_NEAR(aura.drawAngle, kPi / 30, 1e-12);
  // Clearing the enemy's active flag ends the circle in that same update.
  enemy.active = 0;
  UpdateEffects(w);
  EXPECT_EQ(aura.active, 0);
  // A new enemy in the slot does not bring the old circle back.
  enemy.active = 1;
  UpdateEffects(w);
  EXPECT_EQ(aura.active, 0);
}

TEST(EffectBehaviours, PlayerAuraTurnsAndGrowsWithTheCharge) {
  TestGame game;
  World& w = game.w();
  PlayerRecord& p = w.run.players[0];
  p.x = 40;
  p.y = 50;
  SpawnPlayerAuraEffect(w, 0, 0, kEffectFirstPlayerAura);
  EffectRecord& aura = w.run.effects[0];
  // At zero charge the circle stays at scale 0.8 and turns 2π/360 per update. A gauge of 10 makes
  // it grow 0.04 per update, from 0.8 to 1.0 in five updates.
  p.chargeGauge = 0;
  UpdateEffects(w);
  EXPECT_EQ(aura.x, 40);
  EXPECT_EQ(aura.scale, 0.8);
  EXPECT_NEAR(aura.drawAngle, 2 * kPi / 360, 1e-12);
  p.chargeGauge = 10;
  for (int i = 0; i < 5; ++i) UpdateEffects(w);
  EXPECT_NEAR(aura.scale, 0.8 + 5 * 0.04, 1e-9);
  // At a gauge of 25 it turns a full circle in 120 updates, which is π/60 per update.
  p.chargeGauge = 25;
  double angle = aura.drawAngle;
  for (int i = 0; i < 120; ++i) UpdateEffects(w);
  EXPECT_NEAR(aura.drawAngle - angle, 2 * kPi, 1e-9);
  EXPECT_NEAR(aura.scale, 1.0, 1e-9);  // full charge keeps the size
  // An empty gauge puts the size straight back to 0.8 in one update.
  p.chargeGauge = 0;
  UpdateEffects(w);
  EXPECT_EQ(aura.scale, 0.8);
}

TEST(EffectBehaviours, SecondPlayersAuraFollowsTheSecondPlayer) {
  TestGame game;
  World& w = game.w();
  w.run.players[1].x = 300;
  w.run.players[1].y = 330;
  // The kind decides which player the circle follows: the position arguments are 0, 0, yet after
  // one update the circle sits on the second player.
  SpawnPlayerAuraEffect(w, 0, 0, kEffectSecondPlayerAura);
  UpdateEffects(w);
  EXPECT_EQ(w.run.effects[0].x, 300);
  EXPECT_EQ(w.run.effects[0].y, 330);
}

TEST(EffectBehaviours, ChargeEffectsEndWhenTheirPlayersGaugeEmpties) {
  struct Case {
    int kind;
    int player;
  };
  // The kind decides whose gauge and motion the effect follows: kind 8 follows player 0, and kinds
  // 9 and 26 follow player 1.
  const Case cases[] = {{8, 0}, {9, 1}, {26, 1}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    PlayerRecord& p = w.run.players[c.player];
    p.chargeGauge = 12;
    p.vx = 3;
    p.vy = -1;
    EffectRecord& e = Place(w, 0, c.kind, 100, 1.0, 60);
    // While the gauge is above zero, the effect takes the player's velocity on each update.
    UpdateEffects(w);
    EXPECT_EQ(e.vx, 3) << c.kind;
    EXPECT_EQ(e.vy, -1) << c.kind;
    EXPECT_EQ(e.active, 1) << c.kind;
    p.chargeGauge = 0;
    UpdateEffects(w);
    EXPECT_EQ(e.active, 0) << c.kind;
  }
}

TEST(EffectBehaviours, TurningDirectionFollowsTheOwner) {
  struct Case {
    int kind;
    int owner;
    double turn;
  };
  const Case cases[] = {{8, 0, kPi / 120}, {8, 1, -kPi / 120},
                        {26, 0, kPi / 60},  {26, 1, -kPi / 60}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    // Both gauges are above zero, so the effect lives whichever player it belongs to.
    w.run.players[0].chargeGauge = 5;
    w.run.players[1].chargeGauge = 5;
    EffectRecord& e = Place(w, 0, c.kind, 100);
    // Owner 0 turns in the positive direction and owner 1 in the negative; the particle turns
    // π/120 per update and the swirl twice that.
    e.owner = c.owner;
    e.drawAngle = 0.25;
    UpdateEffects(w);
    EXPECT_NEAR(e.angle, c.turn, 1e-12) << c.kind << "/" << c.owner;
    // The particle turns its sprite with it, the swirl keeps its spawn value.
    EXPECT_EQ(e.drawAngle, c.kind == 8 ? e.angle : 0.25);
  }
}

TEST(EffectBehaviours, LaserPartsGoOutWithTheirBossButTheChargeRingDoesNot) {
  struct Case {
    int kind;
    bool endsWithBoss;
  };
  const Case cases[] = {{3, true},  {15, true}, {17, true}, {18, true}, {24, true},
                        {25, true}, {29, true}, {28, false}};
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    // Owner 1 ties the effect to boss slot 1, and the velocity set on the boss shows which kinds
    // follow it.
    BossRecord& boss = w.run.bosses[1];
    boss.state = kBossFighting;
    boss.x = 400;
    boss.y = 100;
    boss.vx = -2;
    boss.vy = 1;
    EffectRecord& e = Place(w, 0, c.kind, 100, 1.0, -1);
    e.owner = 1;
    // Lifetime -1 keeps age from ending the effect, so only the boss's state decides.
    e.age = 500;
    UpdateEffects(w);
    EXPECT_EQ(e.active, 1) << c.kind;
    if (c.kind != 3) {
      EXPECT_EQ(e.vx, -2) << c.kind;  // the aura is pinned, the rest follow
    }
    // Once the boss is defeated, every kind except charge ring 28 ends in the next update.
    boss.state = kBossDefeated;
    UpdateEffects(w);
    EXPECT_EQ(e.active, c.endsWithBoss ? 0 : 1) << c.kind;
  }
}

TEST(EffectBehaviours, VerticalLaserBodySettlesFlickersAndCloses) {
  TestGame game;
  World& w = game.w();
  w.run.bosses[0].state = kBossFighting;
  // Lifetime 900 outlasts the 870 updates run here, so only the behaviour shapes the beam.
  EffectRecord& e = Place(w, 0, 15, 0, 1.0, 900);
  e.drawStyle = kEffectBeam;
  e.x = 100;
  e.beamLength = 2;
  e.beamThickness = 1000;
  // Over the first 31 updates the length grows from 2 to 30 while x moves 15 to the left.
  for (int i = 0; i < 31; ++i) UpdateEffects(w);
  EXPECT_EQ(e.beamLength, 30);
  EXPECT_EQ(e.x, 85);
  // From then up to update 850, the length wavers within half a pixel of 30 and the amount
  // flickers between 100 and 200.
  for (int i = 31; i < 850; ++i) {
    UpdateEffects(w);
    ASSERT_GE(e.beamLength, 29.5);
    ASSERT_LE(e.beamLength, 30.5);
    ASSERT_GE(e.blendAmount, 100);
    ASSERT_LE(e.blendAmount, 200);
  }
  double length = e.beamLength;
  // In the last 20 updates the beam closes: the thickness gains 200, the length loses 30 and x
  // moves back 15.
  for (int i = 850; i < 870; ++i) UpdateEffects(w);
  EXPECT_EQ(e.beamThickness, 1000 + 200);
  EXPECT_NEAR(e.beamLength, length - 30, 1e-9);
  EXPECT_NEAR(e.x, 85 + 15, 1e-9);
}

TEST(EffectBehaviours, GlowBandsNarrowAboutTheirCentre) {
  TestGame game;
  World& w = game.w();
  // The vertical and short glows narrow their length and the horizontal one its thickness. For
  // both vertical ones, x + length / 2 stays at 150, so they shrink about their centre.
  EffectRecord& vertical = Place(w, 0, 13, 10, 1.0, 40);
  vertical.x = 100;
  vertical.beamLength = 100;
  EffectRecord& horizontal = Place(w, 1, 16, 10, 1.0, 40);
  horizontal.beamThickness = 100;
  EffectRecord& shortGlow = Place(w, 2, 22, 10, 1.0, 40);
  shortGlow.x = 100;
  shortGlow.beamLength = 100;
  std::vector<int> amounts;
  for (int i = 0; i < 40; ++i) {
    UpdateEffects(w);
    amounts.push_back(vertical.blendAmount);
  }
  // The amount climbs 20 per update, from 10 to 210 by t = 9, then falls and reaches 125 at t =
  // 39.
  EXPECT_EQ(amounts[9], 210);
  EXPECT_EQ(amounts[10], 200);
  EXPECT_EQ(amounts[39], 125);
  EXPECT_NEAR(vertical.beamLength, 0, 1e-9);
  EXPECT_NEAR(vertical.x + vertical.beamLength / 2, 150, 1e-9);
  EXPECT_NEAR(horizontal.beamThickness, 0, 1e-9);
  // After forty updates the short glow is left at 100 - 5 × 50/3, about 16.7.
  EXPECT_NEAR(shortGlow.beamLength, 100 - 5 * 50.0 / 3, 1e-9);
  EXPECT_NEAR(shortGlow.x + shortGlow.beamLength / 2, 150, 1e-9);
}

TEST(EffectBehaviours, RandomBehavioursStayInTheirRanges) {
  TestGame game;
  World& w = game.w();
  // Lifetime -1 keeps both effects alive for all 200 updates.
  EffectRecord& flicker = Place(w, 0, 21, 50, 1.0, -1);
  EffectRecord& glow = Place(w, 1, 11, 150, 1.0, -1);
  for (int i = 0; i < 200; ++i) {
    UpdateEffects(w);
    ASSERT_GE(flicker.blendAmount, 150);
    ASSERT_LE(flicker.blendAmount, 250);
    ASSERT_GE(glow.vy, -3.5);
    ASSERT_LE(glow.vy, -2.5);
    // The bound is zero whenever i is a multiple of 5, so on every fifth update the glow has no
    // sideways speed.
    ASSERT_LE(std::fabs(glow.vx), 5 * std::fabs(std::sin((i % 5) * 2 * kPi / 5)) + 1e-12);
  }
}

// ---- Drawing ----

TEST(Effects, DrawnWithTheirBlendFilterAndShake) {
  struct Case {
    BlendMode blend;
    double scale;
    int platformBlend;
    int drawMode;
  };
  // The platform blend mirrors the effect's blend. The draw mode is 0 in the unscaled case and 1
  // in both scaled ones.
  const Case cases[] = {
      {kBlendAdd, 1.0, kBlendAdd, 0},
      {kBlendAlpha, 0.999, kBlendAlpha, 1},
      {kBlendNone, 1.5, kBlendNone, 1},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    // The image index is group × 10 + frame, here 3 × 10 + 4 = 34, which the effect below uses.
    w.process.assets.effectImages[3 * 10 + 4] = 77;
    // An amount of 300 is over 255. Slot 6 holds kind 31, which this call for kind 30 must skip.
    EffectRecord& e = Place(w, 5, 30, 300, c.scale);
    e.blend = c.blend;
    e.imageGroup = 3;
    e.frame = 4;
    e.x = 100.5;
    e.y = 200.25;
    e.drawAngle = 1.25;
    Place(w, 6, 31, 100);  // another kind is not drawn
    w.run.shake.shakeX = 2;
    w.run.shake.shakeY = -5;
    DrawEffectKind(w, 30);
    ASSERT_EQ(game.p().draws().size(), 1u);
    const DrawCall& call = game.p().draws()[0];
    EXPECT_EQ(call.handle, 77);
    // The position includes the shake: 100.5 + 2 and 200.25 - 5.
    EXPECT_EQ(call.x, 102.5f);
    EXPECT_EQ(call.y, 195.25f);
    EXPECT_EQ(call.scale, c.scale);
    EXPECT_EQ(call.angle, 1.25);
    EXPECT_EQ(call.blendMode, c.platformBlend);
    // The platform clamps what a behaviour drove past 255.
    EXPECT_EQ(call.blendAmount, 255);
    EXPECT_EQ(call.drawMode, c.drawMode);
    // Afterwards the next drawer finds the blend off and nearest filtering.
    game.p().ClearRecords();
    // A plain image draw straight afterwards shows the state that DrawEffectKind leaves behind.
    game.p().DrawImage(0, 0, 1, true);
    EXPECT_EQ(game.p().draws()[0].blendMode, kBlendNone);
    EXPECT_EQ(game.p().draws()[0].drawMode, 0);
  }
}

TEST(Effects, BeamsAreQuadsAcrossTheirLineWithoutShake) {
  struct Case {
    double length, thickness, angle;
    float quad[8];
  };
  // The effect sits at (10, 320) with the shake set to 4, yet the quads start at x = 10, so beams
  // ignore the shake. At angle 0 with thickness 300, the band spans y = 320 ± 150.
  const Case cases[] = {
      // Thickness -300 covers the same band as 300, flipped.
      {100, 300, 0, {10, 170, 110, 170, 110, 470, 10, 470}},
      {100, -300, 0, {10, 470, 110, 470, 110, 170, 10, 170}},
      // Negative length reaches back from the origin.
      {-1000, 2, 0, {10, 319, -990, 319, -990, 321, 10, 321}},
  };
  for (const Case& c : cases) {
    TestGame game;
    World& w = game.w();
    w.run.shake.shakeX = 4;
    EffectRecord& e = Place(w, 0, 17, 100);
    e.drawStyle = kEffectBeam;
    e.x = 10;
    e.y = 320;
    e.beamLength = c.length;
    e.beamThickness = c.thickness;
    e.drawAngle = c.angle;
    DrawEffectKind(w, 17);
    ASSERT_EQ(game.p().draws().size(), 1u);
    const DrawCall& call = game.p().draws()[0];
    EXPECT_EQ(call.op, DrawOp::kQuad);
    EXPECT_FALSE(call.trans);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(call.quad[i], c.quad[i]) << i;
  }
}

TEST(Effects, BeamAtRightAnglesRunsDownTheScreen) {
  TestGame game;
  // Origin (100, 50), length 200 and thickness 20 at angle π/2: the band's width lies along x, at
  // 100 ± 10, and its length along y, from 50 to 250.
  DrawBeam(game.w(), 100, 50, 200, 20, 5, kPi / 2);
  const DrawCall& call = game.p().draws()[0];
  // Start corners on either side of the origin, end corners 200 pixels below.
  EXPECT_NEAR(call.quad[0], 110, 1e-4);
  EXPECT_NEAR(call.quad[1], 50, 1e-4);
  EXPECT_NEAR(call.quad[2], 110, 1e-4);
  EXPECT_NEAR(call.quad[3], 250, 1e-4);
  EXPECT_NEAR(call.quad[4], 90, 1e-4);
  EXPECT_NEAR(call.quad[5], 250, 1e-4);
  EXPECT_NEAR(call.quad[6], 90, 1e-4);
  EXPECT_NEAR(call.quad[7], 50, 1e-4);
}

// ---- Screen shake ----

// The last step draws offsets like any other and then rests them at zero; the
// seeds are chosen so that this last draw is not zero, which a twin world that
// keeps shaking one frame longer shows.
TEST(ScreenShake, RunsSixtyFramesThenRestsAtZero) {
  // Each seed gives its own sequence of offsets, and the checks must hold for every one of them.
  for (uint64_t seed : {2u, 3u, 4u}) {
    TestGame game;
    TestGame twin;
    World& w = game.w();
    SeedRandom(w, seed);
    SeedRandom(twin.w(), seed);
    StartScreenShake(w);
    StartScreenShake(twin.w());
    // The twin runs one step longer, so its 60th step still draws offsets from the same random
    // state.
    twin.w().run.shake.duration += 1;
    bool moved = false;
    for (int i = 0; i < 59; ++i) {
      StepScreenShake(w);
      StepScreenShake(twin.w());
      ASSERT_EQ(w.run.shake.on, 1);
      moved = moved || w.run.shake.shakeX != 0 || w.run.shake.shakeY != 0;
    }
    EXPECT_TRUE(moved);
    // The 60th step turns the shake off and leaves both offsets at zero.
    StepScreenShake(w);
    StepScreenShake(twin.w());
    ASSERT_TRUE(twin.w().run.shake.shakeX != 0 || twin.w().run.shake.shakeY != 0) << seed;
    EXPECT_EQ(w.run.shake.on, 0);
    EXPECT_EQ(w.run.shake.shakeX, 0) << seed;
    EXPECT_EQ(w.run.shake.shakeY, 0) << seed;
    // A step taken while the shake is off does not advance the count, which stays at 60.
    StepScreenShake(w);
    EXPECT_EQ(w.run.shake.count, 60);
  }
}

TEST(ScreenShake, OffsetsAreTruncatedSoZeroComesUpTwiceAsOften) {
  TestGame game;
  World& w = game.w();
  SeedRandom(w, 1234);
  std::map<int, int> seen;
  // Each round restarts the shake and takes only the 59 steps whose offsets stand, skipping the
  // 60th, which rests at zero. 2000 rounds × 59 steps × 2 axes give the 236,000 offsets.
  for (int round = 0; round < 2000; ++round) {
    StartScreenShake(w);
    for (int i = 0; i < 59; ++i) {
      StepScreenShake(w);
      seen[w.run.shake.shakeX] += 1;
      seen[w.run.shake.shakeY] += 1;
    }
  }
  // 236,000 offsets: each of -4 .. 4 but 0 takes 1000/10001 of the draws, 0
  // twice that, and -5 and 5 only the end values 0 and 10000.
  EXPECT_EQ(seen.begin()->first, -5);
  EXPECT_EQ(seen.rbegin()->first, 5);
  for (int v = -4; v <= 4; ++v) {
    if (v == 0) continue;
    EXPECT_NEAR(seen[v], 23600, 1000) << v;
  }
  EXPECT_NEAR(seen[0], 47200, 1500);
  EXPECT_LT(seen[-5], 100);
  EXPECT_LT(seen[5], 100);
}

}  // namespace
