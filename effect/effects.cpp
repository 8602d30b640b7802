// The effect pool: spawning into the lowest free slot, the per-frame update
// (behaviour, motion, lifetime), drawing one kind at a time, beams and the screen
// shake. A full pool creates nothing: effects are decoration and never worth a
// message.
#include "effect/effects.h"

#include "world/exact_math.h"
#include "world/random.h"
#include "world/world.h"
#include "effect/behaviours.h"
#include "effect/items.h"
#include "effect/sequences.h"
#include "platform/platform.h"

namespace {

// A fifth of a full turn, about 1.2566 radians or 72 degrees, so five effects spaced by it close
// the circle evenly.
constexpr double kFifthTurn = 2 * kPi / 5;

// Sets the position after spawning, for spawners whose position depends on random values drawn
// once a slot is known to exist.
void Place(EffectRecord& e, double x, double y) {
  e.x = x;
  e.y = y;
}

// Five effects of the second character's inward burst, set out on a ring and
// flying in towards its centre.
void InwardRing(World& world, double x, double y, double turnOffset, double distance) {
  // Each effect starts distance pixels back along its own angle and moves forward along it at
  // speed 5. For SpawnInwardBurst that is 100 pixels at 5 a frame, which reaches the centre in 20
  // frames, matching the lifetime of 20.
  for (int i = 0; i < 5; ++i) {
    const double a = kFifthTurn * i + turnOffset;
    EffectRecord* e = SpawnEffect(
        world, {.kind = kEffectInwardBurst, .group = 16, .frame = 5, .blend = kBlendAdd,
                .amount = 120, .scale = 0.7, .lifetime = 20, .x = x - distance * ExactCos(a),
                .y = y - distance * ExactSin(a), .angle = a, .drawAngle = a, .speed = 5});
    // The random owner is drawn only when a slot was found.
    if (e != nullptr) e->owner = GetRand(world, 1);
  }
}

// Images sit ten frames to a group, so the index is group * 10 + frame: group 15, frame 6 reads
// entry 156. A group or frame outside the table gives handle 0 rather than reading past it.
int32_t EffectHandle(const World& world, const EffectRecord& e) {
  if (e.imageGroup < 0 || e.imageGroup >= kEffectImageGroups || e.frame < 0 || e.frame > 9) {
    return 0;
  }
  return world.process.assets.effectImages[e.imageGroup * 10 + e.frame];
}

// Blend and draw modes are global platform state. Each one set here is put back afterwards (blend
// only when it was changed, draw mode always to 0), so the next drawer starts from plain,
// unfiltered drawing.
void DrawOneEffect(World& world, const EffectRecord& e) {
  Platform& platform = *world.platform;
  if (e.blend != kBlendNone) platform.SetDrawBlendMode(e.blend, e.blendAmount);
  // Only an unscaled sprite stays pixel-exact; everything else is filtered.
  if (e.scale != 1.0) platform.SetDrawMode(1);
  int32_t handle = EffectHandle(world, e);
  // Beams go to the quad drawer with their own length, thickness and angle; scale is not applied
  // to them.
  if (e.drawStyle == kEffectBeam) {
    DrawBeam(world, e.x, e.y, e.beamLength, e.beamThickness, handle, e.drawAngle);
  } else {
    const DrawPoint at = Shaken(world, e.x, e.y);
    platform.DrawRotated(at.x, at.y, e.scale, e.drawAngle, handle, true, false);
  }
  if (e.blend != kBlendNone) platform.SetDrawBlendMode(kBlendNone, 0);
  platform.SetDrawMode(0);
}

// The random value is truncated toward zero, so 4.7 becomes 4 and -4.7 becomes -4; the offset
// never exceeds the amplitude in either direction.
int ShakeOffset(World& world, int amplitude) {
  return static_cast<int>(RandomBetween(world, -amplitude, amplitude));
}

}  // namespace

double RandomTurn(World& world) { return RandomBetween(world, -2 * kPi, 2 * kPi); }

// The slot is found first; when the pool is full nothing is written and null is returned, so
// callers must check before touching the result.
EffectRecord* SpawnEffect(World& world, const EffectSpawn& spawn) {
  int slot = FindFreeEffectSlot(world);
  if (slot < 0) return nullptr;
  EffectRecord& e = world.run.effects[slot];
  // Resetting the whole record means fields that EffectSpawn does not carry, such as age, start
  // from their defaults instead of keeping values from the slot's previous effect.
  e = EffectRecord{};
  e.active = 1;
  e.kind = spawn.kind;
  e.imageGroup = spawn.group;
  e.frame = spawn.frame;
  e.blend = spawn.blend;
  e.blendAmount = spawn.amount;
  e.drawStyle = spawn.style;
  e.scale = spawn.scale;
  e.lifetime = spawn.lifetime;
  e.x = spawn.x;
  e.y = spawn.y;
  e.angle = spawn.angle;
  e.drawAngle = spawn.drawAngle;
  e.speed = spawn.speed;
  e.vx = spawn.vx;
  e.vy = spawn.vy;
  e.owner = spawn.owner;
  e.beamLength = spawn.beamLength;
  e.beamThickness = spawn.beamThickness;
  return &e;
}

// A negative result means the pool is full; SpawnEffect relies on that.
int FindFreeEffectSlot(const World& world) {
  return LowestFreeSlot(world.run.effects);
}

// For each active effect the order is: behaviour, then motion, then the lifetime check, then
// ageing. Slots are visited in index order.
void UpdateEffects(World& world) {
  for (EffectRecord& e : world.run.effects) {
    if (e.active <= 0) continue;
    RunEffectBehaviour(world, e);
    // A behaviour that ended its effect still lets it move and age this frame.
    e.x += e.vx + ExactCos(e.angle) * e.speed;
    e.y += e.vy + ExactSin(e.angle) * e.speed;
    // The test uses equality, which is what lets a lifetime of -1 mean endless. Because it runs
    // before the increment, an effect with lifetime 30 still moves on the frame its age reads 30
    // and is inactive from the next frame on.
    if (e.age == e.lifetime) e.active = 0;
    e.age += 1;
  }
  // Sequences run after the effect loop, so effects they spawn this frame are first moved and aged
  // on the next frame.
  RunEffectSequences(world);
  StepScreenShake(world);
}

// Only effects of one kind are drawn, in slot order. The caller controls layering by the order in
// which it calls this for each kind.
void DrawEffectKind(World& world, int kind) {
  for (const EffectRecord& e : world.run.effects) {
    if (e.kind == kind && e.active > 0) DrawOneEffect(world, e);
  }
}

// The quad runs from (x, y) for length along angle, with thickness split evenly across it. At
// angle 0 from (0, 0) with length 100 and thickness 2, c = 1 and s = 0 give p = 1 and q = 0, so
// the corners are (0, -1), (100, -1), (100, 1), (0, 1). A negative length extends the quad
// backwards along the angle.
void DrawBeam(World& world, double x, double y, double length, double thickness, int32_t handle,
              double angle) {
  // In single precision throughout, as the quad drawer takes it.
  float fx = static_cast<float>(x);
  float fy = static_cast<float>(y);
  float len = static_cast<float>(length);
  float c = static_cast<float>(ExactCos(angle));
  float s = static_cast<float>(ExactSin(angle));
  float half = static_cast<float>(thickness) / 2;
  float p = half * c;
  float q = half * s;
  float ex = fx + len * c;
  float ey = fy + len * s;
  world.platform->DrawQuad(fx + q, fy - p, ex + q, ey - p, ex - q, ey + p, fx - q, fy + p, handle,
                           false);
}

// While the shake is on, each frame draws a fresh offset on both axes. Once count reaches
// duration, the shake switches off and the offsets go back to zero, so drawing is no longer
// shifted.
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

// Returns the point moved by the current offsets, which are zero whenever no shake is running.
DrawPoint Shaken(const World& world, double x, double y) {
  const ScreenShake& shake = world.run.shake;
  return {static_cast<float>(x + shake.shakeX), static_cast<float>(y + shake.shakeY)};
}

// A call while a shake is running restarts its count, extending it by a full 60 frames. With
// amplitude 5, each frame's offsets lie within 5 pixels on each axis.
void StartScreenShake(World& world) {
  ScreenShake& shake = world.run.shake;
  shake.on = 1;
  shake.count = 0;
  shake.amplitude = 5;
  shake.duration = 60;
}

// ---- Spawners ----

void SpawnEnemyDeathEffect(World& world, double x, double y) {
  // The flash's frame is chosen at random only once a slot exists.
  if (EffectRecord* flash =
          SpawnEffect(world, {.kind = kEffectDeathFlash, .group = 0, .blend = kBlendAlpha,
                              .amount = 200, .scale = 0.2, .lifetime = 120, .x = x, .y = y})) {
    flash->frame = GetRand(world, 8);
  }
  // Two rings, each with its own random frame and drawing angle. A full pool skips a ring without
  // stopping the loop.
  for (int i = 0; i < 2; ++i) {
    EffectRecord* ring =
        SpawnEffect(world, {.kind = kEffectDeathRing, .group = 1, .blend = kBlendAdd,
                            .amount = 100, .scale = 0.5, .lifetime = 120, .x = x, .y = y});
    if (ring == nullptr) continue;
    ring->frame = GetRand(world, 8);
    ring->drawAngle = RandomTurn(world);
  }
}

void SpawnSparkEffect(World& world, double x, double y) {
  if (EffectRecord* e =
          SpawnEffect(world, {.kind = kEffectSpark, .group = 2, .blend = kBlendAdd, .amount = 100,
                              .scale = 1.6, .lifetime = 120, .x = x, .y = y})) {
    e->frame = GetRand(world, 8);
  }
}

// No lifetime is given, so it stays -1 and only its behaviour can end it. The same holds for the
// enemy and player auras below.
void SpawnBossAuraEffect(World& world, double x, double y, int frame, int boss) {
  SpawnEffect(world, {.kind = kEffectBossAura, .group = 0, .frame = frame, .blend = kBlendAdd,
                      .amount = 100, .scale = 0.8, .x = x, .y = y, .owner = boss});
}

void SpawnEnemyAppearEffect(World& world, double x, double y, int slot) {
  SpawnEffect(world, {.kind = kEffectEnemyAura, .group = 4, .blend = kBlendAlpha, .amount = 80,
                      .scale = 0.8, .x = x, .y = y, .owner = slot});
}

void SpawnPlayerAuraEffect(World& world, double x, double y, EffectKind kind) {
  // The kind picks the player: the first character's aura or the second's.
  if (kind != kEffectFirstPlayerAura && kind != kEffectSecondPlayerAura) return;
  SpawnEffect(world, {.kind = kind, .group = 5, .blend = kBlendAdd, .amount = 100, .scale = 0.8,
                      .x = x, .y = y});
}

// The particle starts 90 pixels out on a random ray from (x, y) and faces along that ray; angle 0
// places it at (x - 90, y).
void SpawnChargeParticle(World& world, double x, double y) {
  EffectRecord* e = SpawnEffect(world, {.kind = kEffectChargeParticle, .group = 15, .frame = 1,
                                        .blend = kBlendAdd, .scale = 1.8, .lifetime = 67});
  if (e == nullptr) return;
  double a = RandomTurn(world);
  e->angle = a;
  e->drawAngle = a;
  Place(*e, x - 90 * ExactCos(a), y - 90 * ExactSin(a));
  e->owner = GetRand(world, 1);
}

// Ring of radius 100 with its first effect at angle 0.
void SpawnInwardBurst(World& world, double x, double y) { InwardRing(world, x, y, 0, 100); }

void SpawnInwardBurstOffset(World& world, double x, double y) {
  // Rotated by pi/5, half a fifth-turn, so its five effects fall between those of the unrotated
  // ring, at radius 90.
  InwardRing(world, x, y, kPi / 5, 90);
}

// Five effects start on the same point, 20 pixels above (x, y). Each faces a random direction with
// speed 0 at spawn.
void SpawnSwirlBurst(World& world, double x, double y) {
  for (int i = 0; i < 5; ++i) {
    EffectRecord* e =
        SpawnEffect(world, {.kind = kEffectSwirl, .group = 14, .frame = 4, .blend = kBlendAdd,
                            .amount = 100, .scale = 0.1, .lifetime = 30, .x = x, .y = y - 20});
    if (e == nullptr) continue;
    double a = RandomTurn(world);
    e->angle = a;
    e->drawAngle = a;
    e->owner = GetRand(world, 1);
  }
}

// Two copies over each other, one alpha-blended and one additive.
void SpawnPlayerHitEffect(World& world, const PlayerRecord& player) {
  // The alpha copy is spawned first, so when free slots are in order it takes the lower slot and
  // is drawn beneath the additive one.
  for (const BlendMode blend : {kBlendAlpha, kBlendAdd}) {
    SpawnEffect(world, {.kind = kEffectPlayerHit, .group = 5, .blend = blend, .amount = 150,
                        .scale = 0.4, .lifetime = 120, .x = player.x, .y = player.y});
  }
}

void SpawnGlowEffect(World& world, double x, double y) {
  SpawnEffect(world, {.kind = kEffectGlow, .group = 2, .frame = 4, .blend = kBlendAdd,
                      .amount = 150, .lifetime = 30, .x = x, .y = y});
}

// The negative speed moves it backwards along its angle, half a pixel a frame, about 5 pixels over
// its 10-frame life.
void SpawnAnchorTrail(World& world, double x, double y, double angle) {
  SpawnEffect(world, {.kind = kEffectTrail, .group = 15, .frame = 3, .blend = kBlendAdd,
                      .amount = 70, .lifetime = 10, .x = x, .y = y, .angle = angle,
                      .drawAngle = angle, .speed = -0.5});
}

// A fixed point on the field rather than one taken from any actor.
void SpawnWhiteFlash(World& world) {
  SpawnEffect(world, {.kind = kEffectWhiteFlash, .group = 15, .frame = 9, .blend = kBlendAdd,
                      .lifetime = 30, .x = 320, .y = 240});
}

// Any non-zero left sends the blast at 5 pixels a frame to the left; zero sends it to the right.
void SpawnBlastEffect(World& world, int left, double x, double y) {
  EffectRecord* e =
      SpawnEffect(world, {.kind = kEffectBlast, .group = 10, .blend = kBlendAdd, .amount = 200,
                          .scale = 0.7, .lifetime = 30, .x = x, .y = y,
                          .vx = left != 0 ? -5.0 : 5.0, .owner = 1});
  if (e != nullptr) e->frame = GetRand(world, 9);
}

// Two layers at one point: owner 0 is faint at normal size, and owner 1 is bright and a tenth
// larger.
void SpawnFlickerPair(World& world, double x, double y) {
  SpawnEffect(world, {.kind = kEffectFlicker, .group = 14, .frame = 2, .blend = kBlendAdd,
                      .amount = 50, .lifetime = 60, .x = x, .y = y, .owner = 0});
  SpawnEffect(world, {.kind = kEffectFlicker, .group = 14, .frame = 1, .blend = kBlendAdd,
                      .amount = 200, .scale = 1.1, .lifetime = 60, .x = x, .y = y, .owner = 1});
}

void SpawnFlickerDot(World& world, double x, double y) {
  SpawnEffect(world, {.kind = kEffectFlicker, .group = 9, .blend = kBlendAdd, .amount = 50,
                      .scale = 0.3, .lifetime = 60, .x = x, .y = y});
}

void SpawnHitSpark(World& world, double x, double y) {
  // Spawned at the origin and moved afterwards, so the jitter is drawn only when a slot exists. It
  // lands up to 5 pixels from (x, y) on each axis.
  EffectRecord* e = SpawnEffect(world, {.kind = kEffectHitSpark, .group = 3, .blend = kBlendAdd,
                                        .amount = 255, .scale = 0.5, .lifetime = 20});
  if (e == nullptr) return;
  e->frame = GetRand(world, 8);
  double dx = RandomBetween(world, -5, 5);
  double dy = RandomBetween(world, -5, 5);
  Place(*e, x + dx, y + dy);
}

void SpawnDustEffect(World& world, double x, double y) {
  EffectRecord* e = SpawnEffect(world, {.kind = kEffectDust, .group = 14, .frame = 5,
                                        .blend = kBlendAlpha, .lifetime = 90});
  if (e == nullptr) return;
  // Its translucency and size vary per piece: the blend amount starts at 20 plus a random part,
  // and the scale lies between 0.8 and 1.2.
  e->blendAmount = 20 + GetRand(world, 10);
  e->scale = RandomBetween(world, 0.8, 1.2);
  double dx = RandomBetween(world, -5, 5);
  double dy = RandomBetween(world, -5, 5);
  Place(*e, x + dx, y + dy);
  double a = RandomTurn(world);
  e->angle = a;
  e->drawAngle = a;
  // It spreads outward from the spawn point along its random angle at 2 to 3 pixels a frame.
  e->speed = RandomBetween(world, 2, 3);
}

// The stage's own debris: the frame is the stage number.
void SpawnDebrisEffect(World& world, double x, double y) {
  // Five pieces, each thrown with a random vx of -3 to 3 and a vy of -2.5 to -1.5 (negative y, up,
  // since positive reach points down). The angle stays 0, so the speed of 1 to 2 adds that much
  // rightward drift each frame on top of vx.
  for (int i = 0; i < 5; ++i) {
    EffectRecord* e =
        SpawnEffect(world, {.kind = kEffectDebris, .group = 16, .frame = world.process.stageIndex,
                            .blend = kBlendAlpha, .amount = 255, .lifetime = 300});
    if (e == nullptr) continue;
    double dx = RandomBetween(world, -5, 5);
    double dy = RandomBetween(world, -5, 5);
    Place(*e, x + dx, y + dy);
    e->speed = RandomBetween(world, 1, 2);
    e->vx = RandomBetween(world, -3, 3);
    e->vy = RandomBetween(world, -2.5, -1.5);
  }
}
