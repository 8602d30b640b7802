// The effect pool: spawning into the lowest free slot, the per-frame update
// (behaviour, motion, lifetime), drawing one kind at a time, beams and the screen
// shake. A full pool creates nothing: effects are decoration and never worth a
// message.
#include "effect/effects.h"

#include <cmath>

#include "world/random.h"
#include "world/world.h"
#include "effect/behaviours.h"
#include "effect/items.h"
#include "effect/sequences.h"
#include "platform/platform.h"

namespace {

constexpr double kFifthTurn = 2 * kPi / 5;

void Place(EffectRecord& e, double x, double y) {
  e.x = x;
  e.y = y;
}

// Five effects of the second character's inward burst, set out on a ring and
// flying in towards its centre.
void InwardRing(World& world, double x, double y, double turnOffset, double distance) {
  for (int i = 0; i < 5; ++i) {
    EffectRecord* e = SpawnEffect(world, 9, 16, 5, kBlendAdd, 120, 0.7, 20);
    if (e == nullptr) continue;
    double a = kFifthTurn * i + turnOffset;
    e->angle = a;
    e->drawAngle = a;
    Place(*e, x - distance * std::cos(a), y - distance * std::sin(a));
    e->speed = 5;
    e->owner = GetRand(world, 1);
  }
}

int32_t EffectHandle(const World& world, const EffectRecord& e) {
  if (e.imageGroup < 0 || e.imageGroup >= kEffectImageGroups || e.frame < 0 || e.frame > 9) {
    return 0;
  }
  return world.process.assets.effectImages[e.imageGroup * 10 + e.frame];
}

void DrawOneEffect(World& world, const EffectRecord& e) {
  Platform& platform = *world.platform;
  if (e.blend != kBlendNone) platform.SetDrawBlendMode(e.blend, e.blendAmount);
  // Only an unscaled sprite stays pixel-exact; everything else is filtered.
  if (e.scale != 1.0) platform.SetDrawMode(1);
  int32_t handle = EffectHandle(world, e);
  if (e.drawStyle == kEffectBeam) {
    DrawBeam(world, e.x, e.y, e.beamLength, e.beamThickness, handle, e.drawAngle);
  } else {
    const DrawPoint at = Shaken(world, e.x, e.y);
    platform.DrawRotated(at.x, at.y, e.scale, e.drawAngle, handle, true, false);
  }
  if (e.blend != kBlendNone) platform.SetDrawBlendMode(kBlendNone, 0);
  platform.SetDrawMode(0);
}

int ShakeOffset(World& world, int amplitude) {
  return static_cast<int>(RandomBetween(world, -amplitude, amplitude));
}

}  // namespace

double RandomTurn(World& world) { return RandomBetween(world, -2 * kPi, 2 * kPi); }

EffectRecord* SpawnEffect(World& world, int kind, int group, int frame, int blend, int amount,
                          double scale, int lifetime) {
  int slot = FindFreeEffectSlot(world);
  if (slot < 0) return nullptr;
  EffectRecord& e = world.run.effects[slot];
  e = EffectRecord{};
  e.active = 1;
  e.kind = kind;
  e.imageGroup = group;
  e.frame = frame;
  e.blend = blend;
  e.blendAmount = amount;
  e.scale = scale;
  e.lifetime = lifetime;
  return &e;
}

int FindFreeEffectSlot(const World& world) {
  for (int i = 0; i < kEffectPoolSize; ++i) {
    if (world.run.effects[i].active == 0) return i;
  }
  return -1;
}

void UpdateEffects(World& world) {
  for (EffectRecord& e : world.run.effects) {
    if (e.active <= 0) continue;
    RunEffectBehaviour(world, e);
    // A behaviour that ended its effect still lets it move and age this frame.
    e.x += e.vx + std::cos(e.angle) * e.speed;
    e.y += e.vy + std::sin(e.angle) * e.speed;
    if (e.age == e.lifetime) e.active = 0;
    e.age += 1;
  }
  RunEffectSequences(world);
  StepScreenShake(world);
}

void DrawEffectKind(World& world, int kind) {
  for (const EffectRecord& e : world.run.effects) {
    if (e.kind == kind && e.active > 0) DrawOneEffect(world, e);
  }
}

void DrawBeam(World& world, double x, double y, double length, double thickness, int32_t handle,
              double angle) {
  // In single precision throughout, as the quad drawer takes it.
  float fx = static_cast<float>(x);
  float fy = static_cast<float>(y);
  float len = static_cast<float>(length);
  float c = static_cast<float>(std::cos(angle));
  float s = static_cast<float>(std::sin(angle));
  float half = static_cast<float>(thickness) / 2;
  float p = half * c;
  float q = half * s;
  float ex = fx + len * c;
  float ey = fy + len * s;
  world.platform->DrawQuad(fx + q, fy - p, ex + q, ey - p, ex - q, ey + p, fx - q, fy + p, handle,
                           false);
}

void StepScreenShake(World& world) {
  ScreenShake& shake = world.run.shake;
  if (shake.on != 1) return;
  shake.shakeX = ShakeOffset(world, shake.amplitude);
  shake.shakeY = ShakeOffset(world, shake.amplitude);
  shake.count += 1;
  if (shake.count >= shake.duration) {
    shake.on = 0;
    shake.shakeX = 0;
    shake.shakeY = 0;
  }
}

DrawPoint Shaken(const World& world, double x, double y) {
  const ScreenShake& shake = world.run.shake;
  return {static_cast<float>(x + shake.shakeX), static_cast<float>(y + shake.shakeY)};
}

void StartScreenShake(World& world) {
  ScreenShake& shake = world.run.shake;
  shake.on = 1;
  shake.count = 0;
  shake.amplitude = 5;
  shake.duration = 60;
}

// ---- Spawners ----

void SpawnEnemyDeathEffect(World& world, double x, double y) {
  if (EffectRecord* flash = SpawnEffect(world, 0, 0, 0, kBlendAlpha, 200, 0.2, 120)) {
    flash->frame = GetRand(world, 8);
    Place(*flash, x, y);
  }
  for (int i = 0; i < 2; ++i) {
    EffectRecord* ring = SpawnEffect(world, 1, 1, 0, kBlendAdd, 100, 0.5, 120);
    if (ring == nullptr) continue;
    ring->frame = GetRand(world, 8);
    Place(*ring, x, y);
    ring->drawAngle = RandomTurn(world);
  }
}

void SpawnSparkEffect(World& world, double x, double y) {
  if (EffectRecord* e = SpawnEffect(world, 2, 2, 0, kBlendAdd, 100, 1.6, 120)) {
    e->frame = GetRand(world, 8);
    Place(*e, x, y);
  }
}

void SpawnBossAuraEffect(World& world, double x, double y, int frame, int boss) {
  if (EffectRecord* e = SpawnEffect(world, 3, 0, frame, kBlendAdd, 100, 0.8, -1)) {
    Place(*e, x, y);
    e->owner = boss;
  }
}

void SpawnEnemyAppearEffect(World& world, double x, double y, int slot) {
  if (EffectRecord* e = SpawnEffect(world, 4, 4, 0, kBlendAlpha, 80, 0.8, -1)) {
    Place(*e, x, y);
    e->owner = slot;
  }
}

void SpawnPlayerAuraEffect(World& world, double x, double y, int kind) {
  // Kind 6 belongs to the first player, 7 to the second; the kind picks the player.
  if (kind != 6 && kind != 7) return;
  if (EffectRecord* e = SpawnEffect(world, kind, 5, 0, kBlendAdd, 100, 0.8, -1)) {
    Place(*e, x, y);
  }
}

void SpawnChargeParticle(World& world, double x, double y) {
  EffectRecord* e = SpawnEffect(world, 8, 15, 1, kBlendAdd, 0, 1.8, 67);
  if (e == nullptr) return;
  double a = RandomTurn(world);
  e->angle = a;
  e->drawAngle = a;
  Place(*e, x - 90 * std::cos(a), y - 90 * std::sin(a));
  e->owner = GetRand(world, 1);
}

void SpawnInwardBurst(World& world, double x, double y) { InwardRing(world, x, y, 0, 100); }

void SpawnInwardBurstOffset(World& world, double x, double y) {
  InwardRing(world, x, y, kPi / 5, 90);
}

void SpawnSwirlBurst(World& world, double x, double y) {
  for (int i = 0; i < 5; ++i) {
    EffectRecord* e = SpawnEffect(world, 26, 14, 4, kBlendAdd, 100, 0.1, 30);
    if (e == nullptr) continue;
    Place(*e, x, y - 20);
    double a = RandomTurn(world);
    e->angle = a;
    e->drawAngle = a;
    e->owner = GetRand(world, 1);
  }
}

void SpawnPlayerHitEffect(World& world, const PlayerRecord& player) {
  if (EffectRecord* e = SpawnEffect(world, 5, 5, 0, kBlendAlpha, 150, 0.4, 120)) {
    Place(*e, player.x, player.y);
  }
  if (EffectRecord* e = SpawnEffect(world, 5, 5, 0, kBlendAdd, 150, 0.4, 120)) {
    Place(*e, player.x, player.y);
  }
}

void SpawnGlowEffect(World& world, double x, double y) {
  if (EffectRecord* e = SpawnEffect(world, 11, 2, 4, kBlendAdd, 150, 1.0, 30)) {
    Place(*e, x, y);
  }
}

void SpawnAnchorTrail(World& world, double x, double y, double angle) {
  EffectRecord* e = SpawnEffect(world, 12, 15, 3, kBlendAdd, 70, 1.0, 10);
  if (e == nullptr) return;
  Place(*e, x, y);
  e->angle = angle;
  e->drawAngle = angle;
  e->speed = -0.5;
}

void SpawnWhiteFlash(World& world) {
  if (EffectRecord* e = SpawnEffect(world, 19, 15, 9, kBlendAdd, 0, 1.0, 30)) {
    Place(*e, 320, 240);
  }
}

void SpawnBlastEffect(World& world, int left, double x, double y) {
  EffectRecord* e = SpawnEffect(world, 20, 10, 0, kBlendAdd, 200, 0.7, 30);
  if (e == nullptr) return;
  e->frame = GetRand(world, 9);
  Place(*e, x, y);
  e->vx = left != 0 ? -5 : 5;
  e->owner = 1;
}

void SpawnFlickerPair(World& world, double x, double y) {
  if (EffectRecord* e = SpawnEffect(world, 21, 14, 2, kBlendAdd, 50, 1.0, 60)) {
    Place(*e, x, y);
    e->owner = 0;
  }
  if (EffectRecord* e = SpawnEffect(world, 21, 14, 1, kBlendAdd, 200, 1.1, 60)) {
    Place(*e, x, y);
    e->owner = 1;
  }
}

void SpawnFlickerDot(World& world, double x, double y) {
  if (EffectRecord* e = SpawnEffect(world, 21, 9, 0, kBlendAdd, 50, 0.3, 60)) Place(*e, x, y);
}

void SpawnHitSpark(World& world, double x, double y) {
  EffectRecord* e = SpawnEffect(world, 30, 3, 0, kBlendAdd, 255, 0.5, 20);
  if (e == nullptr) return;
  e->frame = GetRand(world, 8);
  double dx = RandomBetween(world, -5, 5);
  double dy = RandomBetween(world, -5, 5);
  Place(*e, x + dx, y + dy);
}

void SpawnDustEffect(World& world, double x, double y) {
  EffectRecord* e = SpawnEffect(world, 32, 14, 5, kBlendAlpha, 0, 1.0, 90);
  if (e == nullptr) return;
  e->blendAmount = 20 + GetRand(world, 10);
  e->scale = RandomBetween(world, 0.8, 1.2);
  double dx = RandomBetween(world, -5, 5);
  double dy = RandomBetween(world, -5, 5);
  Place(*e, x + dx, y + dy);
  double a = RandomTurn(world);
  e->angle = a;
  e->drawAngle = a;
  e->speed = RandomBetween(world, 2, 3);
}

void SpawnDebrisEffect(World& world, double x, double y) {
  for (int i = 0; i < 5; ++i) {
    EffectRecord* e =
        SpawnEffect(world, 33, 16, world.process.stageIndex, kBlendAlpha, 255, 1.0, 300);
    if (e == nullptr) continue;
    double dx = RandomBetween(world, -5, 5);
    double dy = RandomBetween(world, -5, 5);
    Place(*e, x + dx, y + dy);
    e->angle = 0;
    e->speed = RandomBetween(world, 1, 2);
    e->vx = RandomBetween(world, -3, 3);
    e->vy = RandomBetween(world, -2.5, -1.5);
  }
}
