// Visual effects: the 512-slot pool, behaviours by kind, drawing by kind, the
// screen shake and the spawners the rest of the game calls.
#pragma once

#include "platform/platform.h"
#include "world/geometry.h"
#include "world/records.h"

struct World;

constexpr int kEffectKindCount = 34;
constexpr int kEffectBehaviourTableSize = 60;  // kinds 34-59 have no routine

// Draw styles; an effect's blend field holds the platform's blend modes.
constexpr int kEffectSprite = 0;
constexpr int kEffectBeam = 2;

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

// The lowest free slot, cleared and filled with the fields every effect has;
// null when the pool is full. The spawners below and the sequences build on it.
EffectRecord* SpawnEffect(World& world, int kind, int group, int frame, int blend, int amount,
                          double scale, int lifetime);

// Spawners.
void SpawnEnemyDeathEffect(World& world, double x, double y);
void SpawnSparkEffect(World& world, double x, double y);
void SpawnBossAuraEffect(World& world, double x, double y, int frame, int boss);
void SpawnEnemyAppearEffect(World& world, double x, double y, int slot);
void SpawnPlayerAuraEffect(World& world, double x, double y, int kind);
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
