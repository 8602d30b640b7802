// Effect sequences: timed shows (boss explosion, lasers, charge-up, life-up
// sparkle) that spawn ordinary effects on chosen frames of their life.
#pragma once

#include <cstdint>

struct World;

// Sequence kinds: the script each runs (kind 1 has none).
enum EffectSequenceKind : int32_t {
  kSequenceBossExplosion = 0,
  kSequenceLaserToLeft = 2,
  kSequenceLaserToRight = 3,
  kSequenceLongLaserDown = 4,
  kSequenceLongLaserUp = 5,
  kSequenceShortLaserDown = 6,
  kSequenceShortLaserUp = 7,
  kSequenceBossChargeUp = 8,
  kSequenceLifeUpSparkle = 9,
  kSequenceKindCount = 10,
};

int FindFreeSequenceSlot(const World& world);
void StartEffectSequence(World& world, double x, double y, int kind, int owner);
void StartLaserSequence(World& world, int kind, double x, double y, int owner);
void StartChargeSequence(World& world, double x, double y, int boss);
void StartLifeUpSequence(World& world, double x, double y, int player);
// Runs the scripts in their fixed order; called by UpdateEffects.
void RunEffectSequences(World& world);
