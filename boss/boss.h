// The boss fight: the two boss slots with their shot groups, entry, phases,
// emitters, damage, defeat and drawing.
#pragma once

#include "world/records.h"

struct World;

constexpr int kBossEntryTableSize = 10;
constexpr int kBossPhaseTableSize = 30;
constexpr int kBossEmitterTableSize = 60;

// Boss phases: a boss's phase field names its timetable (boss/phases.cpp).
enum BossPhaseKind : int32_t {
  kPhaseSweepWithLineVolleys = 0,        // in the table, used by no stage
  kPhaseSweepWithoutFiring = 1,          // in the table, used by no stage
  kPhaseLinesThenOrbitBeamsLead = 2,
  kPhaseLinesThenOrbitBeamsPartner = 3,
  kPhaseAimedShotsAndSpirals = 4,
  kPhaseTrailsSpiralsAndStars = 5,
  kPhaseSpiralOrCometsThenBeamsDown = 6,
  kPhaseSpiralOrCometsThenBeamsUp = 7,
  kPhaseCircuitThenBeamDownOrSaucers = 8,
  kPhaseCircuitThenBeamUpOrFans = 9,
  kPhaseFlowerOrPinwheelThenRain = 10,
  kPhaseFlowerOrTrailsThenFountain = 11,
  kPhaseGiantBeamsThenShotsUp = 12,
  kPhaseCrossingCurvesThenDiscs = 13,
  kPhaseExtraBossRingsAndOrbs = 14,
};

// Boss emitter kinds: a shot group's kind names the emitter that fills it
// (boss/emitters.cpp, boss/emitters_late.cpp).
enum BossEmitterKind : int32_t {
  kEmitLinesLeft = 0,
  kEmitLinesRight = 1,
  kEmitOrbitBeamsLeft = 2,
  kEmitOrbitBeamsRight = 3,
  kEmitAimedShots = 4,
  kEmitClosingSpiral = 5,
  kEmitGlowingAimedShots = 6,
  kEmitTenShotSpiral = 7,
  kEmitLongBeamsDown = 8,
  kEmitLongBeamsUp = 9,
  kEmitFacingStream = 10,
  kEmitFacingSpread = 11,
  kEmitFollowingFlower = 12,
  kEmitFallingBursts = 13,
  kEmitRisingBursts = 14,
  kEmitGiantBeam = 15,
  kEmitShotsUp = 16,
  kEmitBendingShots = 17,
  kEmitBouncingDiscs = 18,
  kEmitShortBeamLeft = 19,
  kEmitFiveWayFan = 20,
  kEmitEightWayStar = 21,
  kEmitCometsDown = 22,
  kEmitCometsUp = 23,
  kEmitShortBeamDown = 24,
  kEmitShortBeamUp = 25,
  kEmitHalfRingFans = 26,
  kEmitSaucers = 27,
  kEmitPinwheel = 28,
  kEmitShortBeamRight = 29,
  kEmitAcceleratingRing = 30,            // no phase starts it
  kEmitTwoAcceleratingRings = 31,
  kEmitHomingOrb = 32,
  kEmitFountain = 33,
};

// Places the stage's bosses (the entry routine of StageIndex).
void EnterStageBosses(World& world);
// The hit points a stage's bosses enter with; 0 for a stage without bosses.
int32_t BossStartingHp(int32_t stage);
void StepBossPhases(World& world);
void MoveBossHitRects(World& world);
void DamageBoss(World& world, int slot);
void StepBossShotGroups(World& world);
void MoveBossBulletRects(World& world);
void CheckBossDefeat(World& world);
void DrawBosses(World& world);
void DrawBossBullets(World& world);

// Lowest idle group (0-3) of the boss, or -1 when all four run.
int FindFreeBossShotGroup(const BossRecord& boss);
// Lowest free bullet slot of the group, or -1 when all 1000 fly.
int FindFreeBossBulletSlot(const BossRecord& boss, int group);
// Starts a volley run by the emitter `kind` for `duration` frames in the lowest
// idle group; with all four groups running the volley is lost.
void StartBossShotGroup(BossRecord& boss, int kind, int duration);
