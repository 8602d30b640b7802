// Visual effects: the 512-slot pool, behaviours by kind, drawing by kind, the
// screen shake and the spawners the rest of the game calls.
#pragma once

#include "platform/platform.h"
#include "world/geometry.h"
#include "world/records.h"

struct World;

// Effect kinds. Each has its behaviour (effect/behaviours.cpp) and its one
// layer in the painter's order (game/draw_order.cpp).
enum EffectKind : int32_t {
  kEffectDeathFlash = 0,          // an enemy's death
  kEffectDeathRing = 1,           // an enemy's death; a boss explosion's core
  kEffectSpark = 2,
  kEffectBossAura = 3,
  kEffectEnemyAura = 4,           // an enemy appearing
  kEffectPlayerHit = 5,
  kEffectFirstPlayerAura = 6,
  kEffectSecondPlayerAura = 7,
  kEffectChargeParticle = 8,      // the first character's charge
  kEffectInwardBurst = 9,         // the second character's charge
  kEffectExplosionSpark = 10,
  kEffectGlow = 11,
  kEffectTrail = 12,
  kEffectVerticalLaserGlow = 13,
  kEffectLaserFlash = 14,
  kEffectVerticalLaserBody = 15,
  kEffectHorizontalLaserGlow = 16,
  kEffectHorizontalLaserBody = 17,
  kEffectVerticalLaserHead = 18,
  kEffectWhiteFlash = 19,
  kEffectBlast = 20,
  kEffectFlicker = 21,
  kEffectShortLaserGlow = 22,
  kEffectShortLaserFlash = 23,
  kEffectShortLaserBody = 24,
  kEffectShortLaserHead = 25,
  kEffectSwirl = 26,              // the second character's full charge
  kEffectExplosionRing = 27,
  kEffectChargeRing = 28,         // a boss charging up
  kEffectChargeSpark = 29,
  kEffectHitSpark = 30,
  kEffectLifeUpSparkle = 31,
  kEffectDust = 32,
  kEffectDebris = 33,
  kEffectKindCount = 34,
};
constexpr int kEffectBehaviourTableSize = 60;  // kinds 34-59 have no routine

// One effect as a spawner describes it. Unlisted fields keep these values: a
// still sprite that lives until its behaviour ends it.
struct EffectSpawn {
  EffectKind kind = kEffectDeathFlash;
  int32_t group = 0, frame = 0;      // its picture: image group and frame
  BlendMode blend = kBlendNone;
  int32_t amount = 0;
  double scale = 1;
  int32_t lifetime = -1;             // -1: never ends by age
  double x = 0, y = 0;
  double angle = 0, drawAngle = 0;
  double speed = 0;
  double vx = 0, vy = 0;
  int32_t owner = 0;
  EffectDrawStyle style = kEffectSprite;
  double beamLength = 0, beamThickness = 0;   // beams only
};

// A random angle in -2pi .. 2pi, the spread of every spawner that turns at random.
double RandomTurn(World& world);

int FindFreeEffectSlot(const World& world);
// Updates every effect, then the effect sequences, then the screen shake.
void UpdateEffects(World& world);
void DrawEffectKind(World& world, int kind);
void StepScreenShake(World& world);
void StartScreenShake(World& world);

// Where a point of the play field is drawn this frame: moved by the screen
// shake. Every drawer of the play field places its pictures through it; the
// status band does not shake.
struct DrawPoint {
  float x, y;
};
DrawPoint Shaken(const World& world, double x, double y);
void DrawBeam(World& world, double x, double y, double length, double thickness, int32_t handle,
              double angle);

// The lowest free slot, cleared and filled from the spawn; null when the pool is
// full. The spawners below and the sequences build on it; what is drawn at
// random is set on the effect afterwards, so a full pool draws nothing.
EffectRecord* SpawnEffect(World& world, const EffectSpawn& spawn);

// Spawners.
void SpawnEnemyDeathEffect(World& world, double x, double y);
void SpawnSparkEffect(World& world, double x, double y);
void SpawnBossAuraEffect(World& world, double x, double y, int frame, int boss);
void SpawnEnemyAppearEffect(World& world, double x, double y, int slot);
void SpawnPlayerAuraEffect(World& world, double x, double y, EffectKind kind);
void SpawnChargeParticle(World& world, double x, double y);
void SpawnInwardBurst(World& world, double x, double y);
void SpawnInwardBurstOffset(World& world, double x, double y);
void SpawnSwirlBurst(World& world, double x, double y);
void SpawnPlayerHitEffect(World& world, const PlayerRecord& player);
void SpawnGlowEffect(World& world, double x, double y);
void SpawnAnchorTrail(World& world, double x, double y, double angle);
void SpawnWhiteFlash(World& world);
void SpawnBlastEffect(World& world, int left, double x, double y);
void SpawnFlickerPair(World& world, double x, double y);
void SpawnFlickerDot(World& world, double x, double y);
void SpawnHitSpark(World& world, double x, double y);
void SpawnDustEffect(World& world, double x, double y);
void SpawnDebrisEffect(World& world, double x, double y);
