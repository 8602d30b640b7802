// The behaviour table of the effect kinds. t is the effect's age as the routine
// sees it (0 on the first call). The blend amount is a whole number: every change
// by a real number is truncated toward zero, which is why some fades stall or
// overshoot; the drawer clamps what it hands to the blend mode.
#include "effect/behaviours.h"

#include <iterator>

#include "world/exact_math.h"
#include "world/random.h"
#include "world/world.h"
#include "effect/effects.h"

namespace {

constexpr double kPiOver5 = kPi / 5;
constexpr double kPiOver30 = kPi / 30;
constexpr double kPiOver60 = kPi / 60;
constexpr double kPiOver120 = kPi / 120;
constexpr double kFifthTurn = 2 * kPi / 5;

void ChangeAmount(EffectRecord& e, double delta) {
  e.blendAmount = static_cast<int32_t>(e.blendAmount + delta);
}

// Fade A: from the fifth frame to the 29th the amount drops by a step that
// itself shrinks by d each frame.
void FadeA(EffectRecord& e, double w0, double d) {
  if (e.age == 0) e.work = w0;
  if (e.age >= 5 && e.age <= 29) {
    ChangeAmount(e, -e.work);
    e.work -= d;
  }
}

void Spin(EffectRecord& e, double step) { e.drawAngle += step; }

void Follow(EffectRecord& e, double vx, double vy) {
  e.vx = vx;
  e.vy = vy;
}

// Owners are indices into their pools; one out of range has nothing to follow.
const BossRecord* OwnerBoss(const World& world, const EffectRecord& e) {
  if (e.owner < 0 || e.owner >= kBossSlotCount) return nullptr;
  return &world.run.bosses[e.owner];
}

const EnemyRecord* OwnerEnemy(const World& world, const EffectRecord& e) {
  if (e.owner < 0 || e.owner >= kEnemyPoolSize) return nullptr;
  return &world.run.enemies[e.owner];
}

void FollowBoss(const World& world, EffectRecord& e) {
  if (const BossRecord* boss = OwnerBoss(world, e)) Follow(e, boss->vx, boss->vy);
}

void EndWithBoss(const World& world, EffectRecord& e) {
  const BossRecord* boss = OwnerBoss(world, e);
  if (boss == nullptr || boss->state == kBossDefeated) e.active = 0;
}

// Laser life: a laser part travels with its boss and goes out with it.
void LaserLife(const World& world, EffectRecord& e) {
  FollowBoss(world, e);
  EndWithBoss(world, e);
}

void FollowPlayer(const World& world, EffectRecord& e, int player) {
  const PlayerRecord& p = world.run.players[player];
  Follow(e, p.vx, p.vy);
}

void EndWithoutCharge(const World& world, EffectRecord& e, int player) {
  if (world.run.players[player].chargeGauge == 0) e.active = 0;
}

// Turning direction by owner: 0 turns one way, 1 the other.
double TurnSign(const EffectRecord& e) { return e.owner == 0 ? 1.0 : -1.0; }

// 6, 7: the aura turns slowly, grows while a charge builds, turns fast when it is full.
void PlayerAura(const World& world, EffectRecord& e, int player) {
  const PlayerRecord& p = world.run.players[player];
  e.work = 360;
  if (p.chargeGauge >= 5 && p.chargeGauge <= 19) {
    e.scale += 0.04;
    e.work = 344;
  }
  if (p.chargeGauge >= 20) {
    e.work = 120;
  } else if (p.chargeGauge == 0) {
    e.scale = 0.8;
  }
  e.drawAngle += kTwoPi / e.work;
  e.x = p.x;
  e.y = p.y;
}

// 13, 16: a glow band that brightens, holds and fades.
void GlowBandAmount(EffectRecord& e) {
  int t = e.age;
  if (t < 10) ChangeAmount(e, 20);
  if (t >= 10 && t < 25) e.blendAmount = 200;
  if (t >= 25 && t < 40) ChangeAmount(e, -5);
}

// 15, 24: a vertical laser body that flickers, then widens and closes.
void VerticalLaserBody(World& world, EffectRecord& e, int fadeStart, int fadeEnd) {
  LaserLife(world, e);
  int t = e.age;
  e.blendAmount = 100 + GetRand(world, 100);
  if (t == 30) {
    e.beamLength = 30;
    e.x -= 15;
  }
  if (t > 30 && t < fadeStart) e.beamLength = 30 + RandomBetween(world, -0.5, 0.5);
  if (t >= fadeStart && t < fadeEnd) {
    e.beamThickness += 10;
    e.beamLength -= 1.5;
    e.x += 0.75;
  }
}

// 18, 25: the glowing head of a vertical laser.
void VerticalLaserHead(World& world, EffectRecord& e, int fadeStart, int fadeEnd) {
  LaserLife(world, e);
  int t = e.age;
  if (t == 30) e.blendAmount = 255;
  if (t > 30 && t < fadeStart) {
    e.blendAmount = 200 + GetRand(world, 55);
    e.scale = RandomBetween(world, 0.35, 0.45);
  }
  if (t >= fadeStart && t < fadeEnd) ChangeAmount(e, -10);
}

// ---- The routines, one per kind ----

void GrowDeathFlash(World&, EffectRecord& e) {
  if (e.age < 15) e.scale += 1.0 / 30;
  FadeA(e, 12.75, 0.25);
}

void GrowDeathRing(World&, EffectRecord& e) {
  if (e.age < 10) e.scale += 0.05;
  FadeA(e, 12.75, 0.25);
}

void ShrinkSpark(World&, EffectRecord& e) {
  if (e.age < 10) {
    e.scale -= 0.15;
    ChangeAmount(e, 15.5);
  }
  FadeA(e, 12.75, 0.25);
}

void TurnBossAura(World& world, EffectRecord& e) {
  Spin(e, kPiOver30);
  if (const BossRecord* boss = OwnerBoss(world, e)) {
    e.x = boss->x;
    e.y = boss->y;
  }
  EndWithBoss(world, e);
}

void TurnEnemyAura(World& world, EffectRecord& e) {
  Spin(e, kPiOver30);
  const EnemyRecord* enemy = OwnerEnemy(world, e);
  if (enemy != nullptr) {
    e.x = enemy->x;
    e.y = enemy->y;
  }
  if (enemy == nullptr || !enemy->active) e.active = 0;
}

void GrowPlayerHit(World&, EffectRecord& e) {
  if (e.age < 10) e.scale += 0.17;
  FadeA(e, 7.5, 0.1);
}

void TurnFirstPlayerAura(World& world, EffectRecord& e) { PlayerAura(world, e, 0); }
void TurnSecondPlayerAura(World& world, EffectRecord& e) { PlayerAura(world, e, 1); }

void GatherChargeParticle(World& world, EffectRecord& e) {
  int t = e.age;
  if (t < 67) e.speed += 0.044;
  if (t < 20) ChangeAmount(e, 2.5);
  if (t >= 20 && t < 67) ChangeAmount(e, -0.625);
  FollowPlayer(world, e, 0);
  EndWithoutCharge(world, e, 0);
  e.angle += TurnSign(e) * kPiOver120;
  e.drawAngle = e.angle;
}

void GatherInwardBurst(World& world, EffectRecord& e) {
  if (e.age >= 10 && e.age <= 19) e.scale -= 0.05;
  FollowPlayer(world, e, 1);
  e.drawAngle = e.angle;
  EndWithoutCharge(world, e, 1);
}

void FlareExplosionSpark(World&, EffectRecord& e) {
  int t = e.age;
  if (t < 10) e.blendAmount = static_cast<int32_t>(e.blendAmount * 1.38);
  if (t >= 10 && t < 25) {
    e.blendAmount = 255;
    e.scale += 1.0 / 30;
  }
  e.scale += 1.0 / 30;
}

void RiseGlow(World& world, EffectRecord& e) {
  int t = e.age;
  if (t < 10) ChangeAmount(e, 5);
  if (t >= 10 && t < 20) {
    ChangeAmount(e, -25);
    e.scale -= 0.1;
  }
  double sway = ExactSin((t % 5) * kFifthTurn);
  e.vx = sway * RandomBetween(world, -5, 5);
  e.vy = RandomBetween(world, -3.5, -2.5);
}

void FadeTrail(World&, EffectRecord& e) {
  if (e.age <= 9) ChangeAmount(e, -7);
}

void NarrowVerticalGlow(World&, EffectRecord& e) {
  GlowBandAmount(e);
  if (e.age <= 39) {
    e.beamLength -= 2.5;
    e.x += 1.25;
  }
}

void FadeLaserFlash(World&, EffectRecord& e) {
  if (e.age >= 20 && e.age <= 29) ChangeAmount(e, -3);
}

void BurnVerticalLaser(World& world, EffectRecord& e) { VerticalLaserBody(world, e, 850, 870); }

void NarrowHorizontalGlow(World&, EffectRecord& e) {
  GlowBandAmount(e);
  if (e.age <= 29) e.beamThickness -= 10.0 / 3;
}

void BurnHorizontalLaser(World& world, EffectRecord& e) {
  LaserLife(world, e);
  int t = e.age;
  e.blendAmount = 100 + GetRand(world, 100);
  if (t == 30) e.beamThickness = 30;
  if (t > 30 && t < 790) e.beamThickness = 30 + RandomBetween(world, -0.5, 0.5);
  if (t >= 790 && t < 810) {
    e.beamLength += 10;
    e.beamThickness -= 1.5;
  }
}

void FlickerVerticalHead(World& world, EffectRecord& e) { VerticalLaserHead(world, e, 850, 870); }

void FlashWhite(World&, EffectRecord& e) {
  if (e.age <= 9) ChangeAmount(e, 25.5);
  if (e.age >= 11 && e.age <= 24) ChangeAmount(e, -10.2);
}

void GrowBlast(World&, EffectRecord& e) {
  if (e.age < 20) e.scale += 0.05;
  if (e.age >= 20 && e.age < 30) ChangeAmount(e, -25.5);
}

void Flicker(World& world, EffectRecord& e) {
  e.blendAmount = static_cast<int32_t>(RandomBetween(world, 150, 250));
}

void NarrowShortGlow(World&, EffectRecord& e) {
  int t = e.age;
  if (t < 5) ChangeAmount(e, 40);
  if (t >= 5 && t < 10) e.blendAmount = 200;
  if (t >= 10 && t < 20) ChangeAmount(e, -5);
  if (t >= 20 && t < 25) {
    e.beamLength -= 50.0 / 3;
    e.x += 25.0 / 3;
  }
}

void BurnShortLaser(World& world, EffectRecord& e) { VerticalLaserBody(world, e, 250, 270); }
void FlickerShortHead(World& world, EffectRecord& e) { VerticalLaserHead(world, e, 250, 270); }

void SwirlSecondPlayer(World& world, EffectRecord& e) {
  e.angle += TurnSign(e) * kPiOver60;
  if (e.age < 20) e.scale += 0.05;
  if (e.age >= 20 && e.age < 30) ChangeAmount(e, -10);
  FollowPlayer(world, e, 1);
  EndWithoutCharge(world, e, 1);
}

void SpreadExplosionRing(World&, EffectRecord& e) {
  if (e.age >= 10 && e.age < 25) {
    e.blendAmount = 255;
    e.scale += 2.0 / 15;
  }
  e.scale += 2.0 / 15;
}

// The charge ring does not end with its boss: it shrinks away by itself.
void ShrinkChargeRing(World& world, EffectRecord& e) {
  if (e.age <= 19) e.scale -= 0.4;
  FollowBoss(world, e);
}

void ShrinkChargeSpark(World& world, EffectRecord& e) {
  if (e.age <= 19) e.scale -= 0.2 / 15;
  FollowBoss(world, e);
  EndWithBoss(world, e);
}

void FadeHitSpark(World&, EffectRecord& e) {
  if (e.age < 10) {
    ChangeAmount(e, 20);
    e.scale += 0.1;
  }
  if (e.age >= 20 && e.age <= 29) ChangeAmount(e, -20);
}

void TwinkleLifeUp(World&, EffectRecord& e) {
  Spin(e, kPiOver5);
  if (e.age >= 10 && e.age <= 19) ChangeAmount(e, -20);
}

void SettleDust(World&, EffectRecord& e) {
  Spin(e, kPiOver5);
  if (e.age >= 30 && e.age <= 89) {
    ChangeAmount(e, -20.0 / 3);
    e.scale -= 1.0 / 60;
  }
}

void FallDebris(World&, EffectRecord& e) {
  Spin(e, kPiOver30);
  e.vy += 0.1;
}

constexpr EffectBehaviour kEffectBehaviourTable[] = {
    GrowDeathFlash,          // 0 enemy death flash
    GrowDeathRing,           // 1 enemy death ring, explosion core
    ShrinkSpark,             // 2 spark
    TurnBossAura,            // 3 boss aura
    TurnEnemyAura,           // 4 enemy aura
    GrowPlayerHit,           // 5 player hit
    TurnFirstPlayerAura,     // 6 first player's aura
    TurnSecondPlayerAura,    // 7 second player's aura
    GatherChargeParticle,    // 8 first player's charge particle
    GatherInwardBurst,       // 9 second player's inward burst
    FlareExplosionSpark,     // 10 explosion spark
    RiseGlow,                // 11 glow
    FadeTrail,               // 12 trail
    NarrowVerticalGlow,      // 13 vertical laser glow
    FadeLaserFlash,          // 14 laser flash
    BurnVerticalLaser,       // 15 vertical laser body
    NarrowHorizontalGlow,    // 16 horizontal laser glow
    BurnHorizontalLaser,     // 17 horizontal laser body
    FlickerVerticalHead,     // 18 vertical laser head
    FlashWhite,              // 19 white flash
    GrowBlast,               // 20 blast
    Flicker,                 // 21 flicker
    NarrowShortGlow,         // 22 short laser glow
    FadeLaserFlash,          // 23 short laser flash (shared with 14)
    BurnShortLaser,          // 24 short laser body
    FlickerShortHead,        // 25 short laser head
    SwirlSecondPlayer,       // 26 second player's swirl
    SpreadExplosionRing,     // 27 explosion ring
    ShrinkChargeRing,        // 28 boss charge ring
    ShrinkChargeSpark,       // 29 boss charge spark
    FadeHitSpark,            // 30 hit spark
    TwinkleLifeUp,           // 31 life-up sparkle
    SettleDust,              // 32 dust
    FallDebris,              // 33 debris
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 34-39 empty
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};  // 40-59 empty
static_assert(std::size(kEffectBehaviourTable) == kEffectBehaviourTableSize);

}  // namespace

void RunEffectBehaviour(World& world, EffectRecord& effect) {
  int kind = effect.kind;
  if (kind < 0 || kind >= kEffectBehaviourTableSize) return;
  if (EffectBehaviour routine = kEffectBehaviourTable[kind]) routine(world, effect);
}
