// Steps of the frame whose subsystems are not built yet. Each is called in its
// place in the frame order and does nothing; the subsystem that builds it removes
// its lines here. Nothing in this file pretends to work.
#include "app/draw_order.h"
#include "app/world.h"
#include "boss/boss.h"
#include "effect/effects.h"
#include "effect/items.h"
#include "effect/sequences.h"
#include "enemy/enemies.h"
#include "enemy/wave_file.h"
#include "field/field.h"
#include "field/stage_files.h"
#include "front/pause.h"
#include "front/records.h"
#include "player/draw.h"
#include "player/options.h"
#include "player/second_attacks.h"

// ---- effects, sequences, items ----

int FindFreeEffectSlot(const World&) { return -1; }
void UpdateEffects(World&) {}
void DrawEffectKind(World&, int) {}
void StepScreenShake(World&) {}
void StartScreenShake(World&) {}
void DrawBeam(World&, double, double, double, double, int32_t, double) {}
void SpawnEnemyDeathEffect(World&, double, double) {}
void SpawnSparkEffect(World&, double, double) {}
void SpawnBossAuraEffect(World&, double, double, int, int) {}
void SpawnEnemyAppearEffect(World&, double, double, int) {}
void SpawnPlayerAuraEffect(World&, double, double, int) {}
void SpawnChargeParticle(World&, double, double) {}
void SpawnInwardBurst(World&, double, double) {}
void SpawnInwardBurstOffset(World&, double, double) {}
void SpawnSwirlBurst(World&, double, double) {}
void SpawnPlayerHitEffect(World&, const PlayerRecord&) {}
void SpawnGlowEffect(World&, double, double) {}
void SpawnAnchorTrail(World&, double, double, double) {}
void SpawnWhiteFlash(World&) {}
void SpawnBlastEffect(World&, int, double, double) {}
void SpawnFlickerPair(World&, double, double) {}
void SpawnFlickerDot(World&, double, double) {}
void SpawnHitSpark(World&, double, double) {}
void SpawnDustEffect(World&, double, double) {}
void SpawnDebrisEffect(World&, double, double) {}

int FindFreeSequenceSlot(const World&) { return -1; }
void StartEffectSequence(World&, double, double, int, int) {}
void StartLaserSequence(World&, int, double, double, int) {}
void StartChargeSequence(World&, double, double, int) {}
void StartLifeUpSequence(World&, double, double, int) {}
void RunEffectSequences(World&) {}

void DropItem(World&, const EnemyRecord&) {}
void MoveItems(World&) {}
void MoveItemRects(World&) {}
void DrawItems(World&) {}

// ---- enemies ----

int FindFreeEnemySlot(const World&) { return -1; }
void SpawnDueEnemies(World&) {}
void MoveEnemies(World&) {}
void MoveEnemyHitRects(World&) {}
void DamageEnemy(World&, EnemyRecord&) {}
void KillDeadEnemies(World&) {}
void DrawEnemies(World&) {}
void RunAttackKind(World&, EnemyRecord&) {}
double TargetPlayer(const World&, double, double) { return 0.0; }
void LoadWaveTable(World&) {}

// ---- bosses ----

void EnterStageBosses(World&) {}
void StepBossPhases(World&) {}
void MoveBossHitRects(World&) {}
void DamageBoss(World&, int) {}
void StepBossShotGroups(World&) {}
void MoveBossBulletRects(World&) {}
void CheckBossDefeat(World&) {}
void DrawBosses(World&) {}
void DrawBossBullets(World&) {}

// ---- options and the second character's attacks ----

void StepOptions(World&, int) {}
void StepSecondAttacks(World&) {}

